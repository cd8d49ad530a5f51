/*
 * Gives the interface builder's plain elements the dashboard's look. The functions stack: plates
 * and cards start as a Fill and then get corners, gradient and shadow, and an icon button is a
 * captioned button with an image added. Objects are made under the parent passed in, and the
 * references returned let the caller style or bind them further.
 */
#include "game/dashboard_layout.h"

#include <algorithm>
#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace td::dashboard_layout {

GameObject& Element(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect) {
    return ui::AddElement(scene, name, parent, rect);
}

Image& Fill(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
            Color color, bool catchesPointers) {
    Image& image = ui::AddImage(scene, name, parent, rect, color);
    image.raycastTarget = catchesPointers;
    return image;
}

GameObject& Shade(Scene& scene, std::string_view name, GameObject& parent) {
    return Fill(scene, name, parent, Stretch(), kShade, true).gameObject();
}

GameObject& Panel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                  Color color) {
    Image& plate = Fill(scene, name, parent, rect, color, true);
    plate.cornerRadius = kPlateRadius;
    plate.outlineWidth = 1.5f;
    plate.outlineColor = {1.0f, 1.0f, 1.0f, 0.12f};
    plate.gradient = true;
    // The gradient's second colour is 30 percent darker and slightly more opaque: an alpha of 0.72
    // becomes 0.792.
    plate.gradientColor = {color.r * 0.7f, color.g * 0.7f, color.b * 0.7f, color.a * 1.1f};
    return plate.gameObject();
}

Plate EdgedPanel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                 Color body, Color edgeColor, float edge) {
    // The edge is the panel's rim, the body a card inside it, both rounded
    // about the same centre.
    Image& rim = Fill(scene, name, parent, rect, edgeColor, true);
    // A quarter of the shorter side, at most 26, so small cards don't turn into pills: 220x60
    // gives 15, while 640x320 gives 80 and is cut to 26. This reads sizeDelta as the size, so
    // `rect` needs a fixed size and not stretched anchors.
    const float radius =
        std::min(kCardRadius, 0.25f * std::min(rect.sizeDelta.x, rect.sizeDelta.y));
    rim.cornerRadius = radius;
    rim.shadowSize = 16.0f;
    rim.shadowOffset = {0.0f, -8.0f};
    rim.shadowColor = {0.0f, 0.0f, 0.0f, 0.45f};
    // Anchored to all four sides of the rim and smaller by twice the edge: an edge of 4 takes 8
    // off the width and height, leaving 4 visible on each side.
    const RectDef inner{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2.0f * edge, -2.0f * edge}};
    Image& card = Fill(scene, "Body", rim.gameObject(), inner, body);
    // Less by the edge so that both curves share a centre: 26 with an edge of 4 gives 22. An edge
    // wider than the radius gives square corners instead of a negative radius.
    card.cornerRadius = std::max(0.0f, radius - edge);
    card.gradient = true;
    card.gradientColor = ui::Shade(body, 0.8f);
    return Plate{rim.gameObject(), card.gameObject()};
}

Text& Label(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
            std::string_view text, int size, Color color, bool bold, TextAnchor alignment) {
    return ui::AddText(scene, name, parent, rect, text, size, color, bold, alignment);
}

Button& MakeButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                   Color color, std::string_view caption, int captionSize) {
    Button& button = ui::AddPanelButton(scene, name, parent, rect, ui::ButtonFace(color));
    GameObject& g = button.gameObject();
    // Eight units lower than the face and raised by 2, which leaves 2 free above and 6 below, so
    // the caption sits clear of the bottom edge.
    Text& label = Label(scene, "Caption", g, RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 2}, {0, -8}},
                        caption, captionSize, kWhite, true);
    label.shadowColor = kCaptionShadow;
    return button;
}

Button& MakeIconButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                       Color color, IconKind icon, std::string_view caption, int captionSize) {
    Button& button = MakeButton(scene, name, parent, rect, color, caption, captionSize);
    GameObject& g = button.gameObject();
    // The icon leaves 28 units of the button's height free and stops growing at 48: a button 76
    // high gets 48, one 60 high gets 32. The height must be above 28 for the side to be positive.
    const float side = std::min(rect.sizeDelta.y - 28.0f, 48.0f);
    // Half the side is added to the margin of 18, so an icon of 48 is placed at x 42 and a smaller
    // one moves left with its size.
    Image& mark = ui::AddIcon(scene, "Icon", g, At({0, 0.5f}, {18 + 0.5f * side, 2}, {side, side}),
                              icon, kWhite);
    mark.shadowSize = 2.0f;
    mark.shadowOffset = {1.5f, -2.0f};
    return button;
}

Image& Icon(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
            IconKind icon, Color color) {
    Image& mark = ui::AddIcon(scene, name, parent, rect, icon, color);
    mark.shadowSize = 2.0f;
    mark.shadowOffset = {1.5f, -2.0f};
    return mark;
}

}  // namespace td::dashboard_layout
