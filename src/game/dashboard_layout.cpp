#include "game/dashboard_layout.h"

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
    return ui::AddText(scene, name, parent, rect, text, size, color, bold, alignment);
}

Button& MakeButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                   Color color, std::string_view caption, int captionSize) {
    Button& button = ui::AddButton(scene, name, parent, rect, color);
    GameObject& g = button.gameObject();
    const Color lip{color.r * 0.62f, color.g * 0.62f, color.b * 0.62f, color.a};
    Fill(scene, "Lip", g, RectDef{{0, 0}, {1, 0}, {0.5f, 0.0f}, {0, 0}, {0, 8}}, lip);
    Label(scene, "Caption", g, RectDef{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 4}, {0, -8}}, caption,
          captionSize, kWhite, true);
    return button;
}

}  // namespace td::dashboard_layout
