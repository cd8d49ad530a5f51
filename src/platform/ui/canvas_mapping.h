#pragma once
// How the 1280x720 reference canvas sits in the window: scaled uniformly to
// fit and centred, so text keeps its shape and a layout never leaves the
// screen. The renderer draws through it and the pointer input maps back
// through it; both use this one definition.

#include "platform/engine/math.h"

namespace td {

struct CanvasMapping {
    float scale = 1.0f;  // window pixels per canvas unit
    Vec2 offset{0.0f};   // window pixels from the top-left to the canvas' top-left

    // For a window of the given size in pixels.
    static CanvasMapping ForWindow(float width, float height);

    // Window pixels (origin top-left, y down) to canvas units (origin
    // bottom-left, y up).
    Vec2 WindowToCanvas(Vec2 window) const;
    Vec2 CanvasToWindow(Vec2 canvas) const;
};

}  // namespace td
