#pragma once
// The settings page of the menu, built in code: the music and sound
// switches, the three control types with their selection frame, the volume
// bar with its two steps, and a back button. The page starts hidden; the
// caller shows it and gives the back button its action.

#include <string_view>

namespace td {

class Button;
class GameControlSettings;
class GameObject;
class Scene;

struct SettingsPage {
    GameObject& root;  // the whole page, hidden
    GameControlSettings& settings;
    Button& backButton;  // no action: the caller binds it
};

// Volume steps of the bar's two buttons.
inline constexpr float kVolumeStep = 0.1f;

// Builds the page under `canvas` (a root canvas of the scene).
SettingsPage BuildSettingsPage(Scene& scene, GameObject& canvas,
                               std::string_view name = "SettingsPage");

}  // namespace td
