#pragma once
// Building an interface in code: an element placed under a parent on the
// reference canvas, and the same carrying a text, an image or a button.
// Scenes, pages and popups build their interface with these, so each keeps
// only its own layout and palette.

#include <string_view>

#include "platform/engine/math.h"
#include "platform/ui/icon.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_style.h"

namespace td {

class Button;
class GameObject;
class Image;
class Scene;

namespace ui {

// Anchored at one point of the parent (0..1 each way), centred on `at`.
RectDef At(Vec2 anchor, Vec2 at, Vec2 size);
// Anchored at the parent's centre, centred on `at`.
RectDef Centered(Vec2 at, Vec2 size);
// The parent's whole rectangle.
RectDef Stretch();

GameObject& AddElement(Scene& scene, std::string_view name, GameObject& parent,
                       const RectDef& rect);
// A rectangle of colour (a panel, a backdrop); children may go on its object.
Image& AddImage(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                Color color);
Text& AddText(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
              std::string_view text, int size, Color color, bool bold = false,
              TextAnchor alignment = TextAnchor::MiddleCenter);
// A button on an image in `color`; its caption and bindings are the caller's.
Button& AddButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                  Color color);

// A text sized and weighted by its role in the type scale.
Text& AddLabel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
               std::string_view text, TextRole role, Color color,
               TextAnchor alignment = TextAnchor::MiddleCenter);
// A panel drawn in `style` (rounded, outlined, shadowed as it says).
Image& AddPanel(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                const PanelStyle& style);
// Gives an existing image the panel look of `style`, colour included.
void ApplyPanelStyle(Image& image, const PanelStyle& style);
// An icon in `color`, drawn at the size of the rectangle's shorter side;
// it lets pointers through to what lies under it (its button).
Image& AddIcon(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
               IconKind icon, Color color);
// A button on a panel drawn in `style`; its caption and bindings are the caller's.
Button& AddPanelButton(Scene& scene, std::string_view name, GameObject& parent, const RectDef& rect,
                       const PanelStyle& style);

}  // namespace ui
}  // namespace td
