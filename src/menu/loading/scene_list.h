#pragma once
// The scenes of the game and how the game moves between them.
//
// Build positions: the boot scene at 0 and "Menu" at 1 are fixed (the boot
// opens position 1, and the framework waits for it); "Loading" and the game
// scene follow. Every change to "Menu" or to the game scene goes through
// "Loading" (Loading::LoadThrough); the boot's first load, a restart of the
// running level and the framework's own pages load directly.

#include <string>
#include <string_view>
#include <vector>

namespace td {

inline constexpr const char* kMenuScene = "Menu";
inline constexpr const char* kLoadingScene = "Loading";
inline constexpr const char* kGameScene = "InGameAirPort";
inline constexpr int kMenuBuildPosition = 1;

// The build list of the game with `bootScene` at position 0.
std::vector<std::string> GameBuildList(std::string bootScene);

// The scene that stands in for "Menu" while the build has no menu scene
// (process-wide, set by the content that provides it; empty: none).
void SetMenuStandIn(std::string sceneName);
const std::string& MenuStandIn();

// "Menu" when the build has it, else the stand-in (empty when neither).
std::string MenuOrStandIn();

}  // namespace td
