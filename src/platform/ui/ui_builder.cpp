/*
 * Builds interface objects in layers. Each element starts in AddElement, which creates an object
 * under the parent's transform and gives it a rectangle; the other builders then put an Image,
 * Text or Button on that same object. Panels and icons are images with more fields set, and a
 * label is a text whose size and weight come from its role. Nothing is remembered between calls:
 * the builders return a reference to what they made, so the caller can go on setting it up.
 */
#include "platform/ui/ui_builder.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace td::ui {

RectDef At(Vec2 anchor, Vec2 at, Vec2 size) {
    // The same point serves as both anchors, so the element keeps the given `size` instead of
    // stretching with its parent.
    return RectDef{anchor, anchor, {0.5f, 0.5f}, at, size};
}

RectDef Centered(Vec2 at, Vec2 size) {
    return At({0.5f, 0.5f}, at, size);
}

RectDef Stretch() {
    // Anchors on opposite corners with zero offset and zero size make the rectangle follow the
    // parent's.
    return RectDef{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

GameObject& AddElement(Scene& scene, std::string_view name, GameObject& parent,
                       const RectDef& rect) {
    GameObject& g = scene.CreateObject(std::string(name), &parent.transform());
    g.AddComponent<RectTransform>().Set(rect);
    return g;
}

Image& AddImage(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                Color color) {
    Image& image = AddElement(scene, name, parent, rect).AddComponent<Image>();
    image.color = color;
    return image;
}

Text& AddText(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
              std::string_view text, int size, Color color, bool bold, TextAnchor alignment) {
    Text& t = AddElement(scene, name, parent, rect).AddComponent<Text>();
    t.text = std::string(text);
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.alignment = alignment;
    return t;
}

Button& AddButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                  Color color) {
    // The image goes on first and the button joins it on the same object; AddPanelButton relies on
    // that pairing.
    GameObject& g = AddImage(scene, name, parent, rect, color).gameObject();
    return g.AddComponent<Button>();
}

Text& AddLabel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
               std::string_view text, TextRole role, Color color, TextAnchor alignment) {
    return AddText(scene, name, parent, rect, text, FontSize(role), color, IsBold(role), alignment);
}

// Writes the look only: `icon` and `raycastTarget` stay as they were, so an image can be restyled
// without changing how it takes pointers.
void ApplyPanelStyle(Image& image, const PanelStyle& style) {
    image.color = style.color;
    image.cornerRadius = style.cornerRadius;
    image.outlineWidth = style.outlineWidth;
    image.outlineColor = style.outlineColor;
    image.shadowSize = style.shadowSize;
    image.shadowOffset = style.shadowOffset;
    image.shadowColor = style.shadowColor;
    image.gradient = style.gradient;
    image.gradientColor = style.gradientColor;
}

Image& AddPanel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                const PanelStyle& style) {
    Image& image = AddImage(scene, name, parent, rect, style.color);
    ApplyPanelStyle(image, style);
    return image;
}

Image& AddIcon(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
               IconKind icon, Color color) {
    Image& image = AddImage(scene, name, parent, rect, color);
    image.icon = icon;
    image.raycastTarget = false;
    return image;
}

Button& AddPanelButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                       const PanelStyle& style) {
    Button& button = AddButton(scene, name, parent, rect, style.color);
    // Dereferenced without a null check because AddButton has just put an Image on this object.
    ApplyPanelStyle(*button.gameObject().GetComponent<Image>(), style);
    return button;
}

}  // namespace td::ui
