#pragma once
// The game scene "InGameAirPort" (registered under that name): the level
// objects from the given level files, the level flow, the car templates,
// camera, dashboard, result page, skies and scenery themes. When any file
// does not read, the scene is left empty but for the error in the log, so
// no play starts on half a level.

#include <vector>

#include "content/levels/shipped_levels.h"

namespace td {

class Scene;

void BuildGameScene(Scene& scene, const std::vector<levels::ShippedLevelFile>& levelFiles);

}  // namespace td
