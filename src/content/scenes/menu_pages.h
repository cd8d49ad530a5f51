#pragma once
// The pages of the menu scene, laid out on its canvas: each builder makes one
// page (hidden unless it says otherwise), wires its buttons to the menu and
// fills the menu's references to what it holds.

#include <array>
#include <string>

#include "platform/engine/math.h"

namespace td {

class Button;
class Component;
class GameObject;
class MenuManager;
class Scene;
class Text;

namespace menu_pages {

inline constexpr Color kBackdrop{0.05f, 0.06f, 0.1f, 0.0f};  // the 3D scene shows through
inline constexpr Color kBar{0.06f, 0.08f, 0.13f, 0.86f};
inline constexpr Color kPanel{0.12f, 0.16f, 0.26f, 0.94f};
inline constexpr Color kAccent{0.98f, 0.62f, 0.16f, 1.0f};
inline constexpr Color kGold{0.98f, 0.8f, 0.25f, 1.0f};
inline constexpr Color kGreen{0.22f, 0.7f, 0.32f, 1.0f};
inline constexpr Color kBlue{0.2f, 0.42f, 0.8f, 1.0f};
inline constexpr Color kGrey{0.3f, 0.33f, 0.42f, 1.0f};
inline constexpr Color kRed{0.85f, 0.25f, 0.22f, 1.0f};
inline constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color kDim{0.72f, 0.75f, 0.82f, 1.0f};

// A button with a caption, bound to `method` of `target`.
Button& CaptionButton(Scene& scene, const char* name, GameObject& parent, Vec2 at, Vec2 size,
                      Color color, const char* caption, Component& target, const char* method,
                      int textSize = 30);

// Makes `button` where the keys' focus starts while its page shows.
void FocusFirst(GameObject& canvas, Button& button);

// A coin balance label ("coins" icon and the number); returns the number.
Text& CoinsLabel(Scene& scene, GameObject& parent, Vec2 anchor, Vec2 at);

GameObject& BuildIntroPage(Scene& scene, GameObject& canvas, MenuManager& menu);
GameObject& BuildTutorialPage(Scene& scene, GameObject& canvas, MenuManager& menu);
GameObject& BuildMainMenuPage(Scene& scene, GameObject& canvas, MenuManager& menu);
GameObject& BuildLevelSelectionPage(Scene& scene, GameObject& canvas, MenuManager& menu);

// One car's panel of the garage: its name and four bars, 0..1 each.
struct SpecValues {
    std::string name;
    float speed, acceleration, handling, drift;
};
GameObject& BuildGaragePage(Scene& scene, GameObject& canvas, MenuManager& menu,
                            const std::array<SpecValues, 20>& cars);

}  // namespace menu_pages
}  // namespace td
