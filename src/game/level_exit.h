#pragma once
// The ways out of a level. Each asks for a scene load, which takes effect at
// the end of the frame, and answers false (with an error logged) when the
// scene it needs is not built, so that the caller can keep the level in a
// state the player can go on from.

#include <string_view>

#include "menu/loading/scene_list.h"

namespace td {

// Loads "Loading" with `destination` as its next scene (Loading::LoadThrough),
// or the destination directly in a build without the loading scene.
bool LoadThroughLoading(std::string_view destination);

// Reloads the active scene by its name, directly.
bool ReloadActiveScene();

}  // namespace td
