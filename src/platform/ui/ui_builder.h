#pragma once
// Building an interface in code: an element placed under a parent on the
// reference canvas, and the same carrying a text, an image or a button.
// Scenes, pages and popups build their interface with these, so each keeps
// only its own layout and palette.

#include <string_view>

#include "platform/engine/math.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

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

}  // namespace ui
}  // namespace td
