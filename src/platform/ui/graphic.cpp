/*
 * Holds the small out-of-line methods of Graphic and Image and registers the fields of Graphic,
 * Text and Image with the reflection system.
 */
#include <algorithm>

#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace td {

// Looked up at each call rather than stored; null when the object has no RectTransform.
RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

// Types other than Filled ignore fillAmount and count as full.
float Image::visibleFill() const {
    if (type != ImageType::Filled) return 1.0f;
    // NaN would otherwise reach the renderer's geometry.
    if (!(fillAmount == fillAmount)) return 0.0f;
    // 1.3 becomes 1 and -0.2 becomes 0. Clamp would hand a NaN back unchanged, which is why it is
    // caught first.
    return std::clamp(fillAmount, 0.0f, 1.0f);
}

// Text and Image name Graphic as their base, so color and raycastTarget are listed only here.
TD_REGISTER_COMPONENT(Graphic) {
    type.Field("color", &Graphic::color);
    type.Field("raycastTarget", &Graphic::raycastTarget);
}

TD_REGISTER_COMPONENT(Text) {
    type.Base<Graphic>();
    type.Field("text", &Text::text);
    type.Field("fontSize", &Text::fontSize);
    type.Field("alignment", &Text::alignment);
    type.Field("bold", &Text::bold);
    type.Field("shadowColor", &Text::shadowColor);
}

TD_REGISTER_COMPONENT(Image) {
    type.Base<Graphic>();
    type.Field("sprite", &Image::sprite);
    type.Field("texture", &Image::texture);
    type.Field("type", &Image::type);
    type.Field("fillMethod", &Image::fillMethod);
    type.Field("fillAmount", &Image::fillAmount);
    type.Field("fillFromEnd", &Image::fillFromEnd);
    type.Field("icon", &Image::icon);
    type.Field("cornerRadius", &Image::cornerRadius);
    type.Field("outlineWidth", &Image::outlineWidth);
    type.Field("outlineColor", &Image::outlineColor);
    type.Field("shadowSize", &Image::shadowSize);
    type.Field("shadowOffset", &Image::shadowOffset);
    type.Field("shadowColor", &Image::shadowColor);
    type.Field("gradient", &Image::gradient);
    type.Field("gradientColor", &Image::gradientColor);
}

}  // namespace td
