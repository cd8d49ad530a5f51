#pragma once
// The look the framework's popups share with the other popups over the menu
// and the level (fuel, bonuses): a rounded card with a gold rim and a deep
// shadow, button faces with an icon beside the caption, a round close button.
// Each popup keeps its own layout; these only dress what it built.

#include "platform/engine/math.h"
#include "platform/ui/icon.h"

namespace td {
class Button;
class GameObject;
class Image;
class Scene;
}  // namespace td

namespace td::popup_style {

// A popup's card centred on `parent`: the rim "PopUp", `size` big (the
// panel that slides in), and in it the body "Panel" 6 units smaller each
// side, which the content goes on.
struct RimmedCard {
    GameObject* edge;
    GameObject* panel;
};
RimmedCard AddRimmedCard(Scene& scene, GameObject& parent, Vec2 size);

// The popup's rim (the edge image the body sits in).
void Rim(Image& edge);
// The body inside the rim, `inset` units smaller each side.
void Body(Image& panel, float inset);
// A plain card with no rim (a page's panel).
void Card(Image& panel);
// A button face in `color`; its caption gets a shadow, and `icon` (unless
// None) goes at its left with the caption moved over.
void Face(Button& button, Color color, IconKind icon = IconKind::None);
// The round red close button: its caption gives way to a cross.
void CloseFace(Button& button);
// Keys and pad on a popup (on its root object): the focus starts on
// `first`, Escape / B presses `close` once it is there to be pressed, as a
// player's tap would.
void AddKeys(GameObject& root, Button& first, Button& close);

}  // namespace td::popup_style
