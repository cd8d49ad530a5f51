/*
 * Fits the reference canvas into a window and converts points both ways, flipping y each time.
 */
#include "platform/ui/canvas_mapping.h"

#include <algorithm>

#include "platform/ui/rect_transform.h"

namespace td {

CanvasMapping CanvasMapping::ForWindow(float width, float height) {
    constexpr float w = RectTransform::kReferenceWidth, h = RectTransform::kReferenceHeight;
    CanvasMapping m;
    // A 1920x1200 window gives ratios 1.5 and 1.667; the smaller fits, leaving 60 pixels above and
    // below. The floor keeps WindowToCanvas from dividing by zero when the window has no size.
    m.scale = std::max(1e-3f, std::min(width / w, height / h));
    m.offset = {0.5f * (width - w * m.scale), 0.5f * (height - h * m.scale)};
    return m;
}

Vec2 CanvasMapping::WindowToCanvas(Vec2 window) const {
    const Vec2 top = (window - offset) / scale;
    return {top.x, RectTransform::kReferenceHeight - top.y};
}

Vec2 CanvasMapping::CanvasToWindow(Vec2 canvas) const {
    return offset + Vec2(canvas.x, RectTransform::kReferenceHeight - canvas.y) * scale;
}

}  // namespace td
