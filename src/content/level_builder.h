#pragma once
// Builds one level of the game scene from its file's data: a root object
// "Level<N>" with its LevelManager (time limit, start point, targets, sky,
// the course line a reset puts the car back on), the ground under the course
// in tiles, barriers along both edges tagged "Edge" and the course's
// dressing (painted lines, kerbs, tyre walls: course/course_dressing.h), the
// checkpoints under their glowing gates, the finish with its gate and its
// burst of confetti, a chain of flags or traffic cars on their paths, and
// the tutorial's edge arrow. The checkpoint, finish and flag triggers sit on
// layer 8, which traffic cars' front rays ignore and their layer does not
// meet, so traffic drives through them. The root is left hidden: the level
// flow shows the selected level.

#include "content/levels/level_data.h"

namespace td {

class GameObject;
class Scene;

inline constexpr int kLevelTriggerLayer = 8;
// Traffic cars' layer: it does not meet the trigger layer, so a car passes a
// checkpoint without its trigger events holding it.
inline constexpr int kTrafficLayer = 9;
// Ground tiles are at most this long: a ray cast a metre down misses a very
// large box in the physics world.
inline constexpr float kMaxGroundTile = 300.0f;

GameObject& BuildLevel(Scene& scene, const levels::LevelData& level);

}  // namespace td
