#pragma once
// The game scene's four scenery themes, each a hidden root object the level
// flow shows for its levels: two airports (runway and taxiway with their
// markings and lamps, a terminal with stands or a row of hangars, parked
// airliners, the tower, masts and service trucks) and two deserts (dunes,
// rocks, cacti, bushes and mesas round the horizon). Pieces are library
// meshes drawn instanced; none has a collider, and none stands on the
// courses the layout keeps clear.

#include "content/scenes/scenery_layout.h"

namespace td {

class GameObject;
class Scene;

GameObject& BuildAirportTheme(Scene& scene, const char* name, int variant, SceneryLayout layout);
GameObject& BuildDesertTheme(Scene& scene, const char* name, int variant, SceneryLayout layout);

}  // namespace td
