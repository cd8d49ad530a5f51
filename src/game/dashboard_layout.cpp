#include "game/dashboard_layout.h"

#include <string>

#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace td::dashboard_layout {

RectDef At(Vec2 anchor, Vec2 at, Vec2 size) {
    return RectDef{anchor, anchor, {0.5f, 0.5f}, at, size};
}

RectDef Centered(Vec2 at, Vec2 size) {
    return At({0.5f, 0.5f}, at, size);
}

RectDef Stretch() {
    return RectDef{{0.0f, 0.0f}, {1.0f, 1.0f}, {0.5f, 0.5f}, {0.0f, 0.0f}, {0.0f, 0.0f}};
}

GameObject& Element(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect) {
    GameObject& g = scene.CreateObject(std::string(name), &parent.transform());
    g.AddComponent<RectTransform>().Set(rect);
    return g;
}

Image& Fill(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
            Color color, bool catchesPointers) {
    Image& image = Element(scene, name, parent, rect).AddComponent<Image>();
    image.color = color;
    image.raycastTarget = catchesPointers;
    return image;
}

GameObject& Panel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                  Color color) {
    return Fill(scene, name, parent, rect, color, true).gameObject();
}

Plate EdgedPanel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                 Color body, Color edgeColor, float edge) {
    GameObject& root = Panel(scene, name, parent, rect, edgeColor);
    const RectDef inner{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-2.0f * edge, -2.0f * edge}};
    return Plate{root, Fill(scene, "Body", root, inner, body).gameObject()};
}

Text& Label(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
            std::string_view text, int size, Color color, bool bold, TextAnchor alignment) {
    Text& t = Element(scene, name, parent, rect).AddComponent<Text>();
    t.text = std::string(text);
    t.fontSize = size;
    t.color = color;
    t.bold = bold;
    t.alignment = alignment;
    return t;
}

Button& MakeButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                   Color color, std::string_view caption, int captionSize) {
    GameObject& g = Element(scene, name, parent, rect);
    g.AddComponent<Image>().color = color;
    Button& button = g.AddComponent<Button>();
    const Color lip{color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, color.a};
    Fill(scene, "Lip", g, RectDef{{0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 0}, {0, 8}}, lip);
    Label(scene, "Caption", g, RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, -8}}, caption,
          captionSize, kWhite, true);
    return button;
}

}  // namespace td::dashboard_layout
