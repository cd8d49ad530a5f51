#pragma once
// The game scene's four scenery themes, each a hidden root object the level
// flow shows for its levels: two airport aprons (runway and taxiway
// markings, terminal, hangars, parked planes, a tower) and two deserts
// (dunes, rocks, cacti, mesas). They stand left of the courses, which all
// start at the origin heading +z and wind off to the right.

namespace td {

class GameObject;
class Scene;

GameObject& BuildAirportTheme(Scene& scene, const char* name, int variant);
GameObject& BuildDesertTheme(Scene& scene, const char* name, int variant);

}  // namespace td
