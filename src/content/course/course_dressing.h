#pragma once
// Dressing a level's course for the eye, under its root object: the painted
// lines, kerbs and finish line as one mesh, tyre walls behind the barriers
// on the outside of the sharper bends (one instanced library mesh), and
// gates over the course that show its checkpoints and finish from afar.
// None of it carries a collider.

#include "content/levels/level_data.h"
#include "platform/engine/math.h"

namespace td {

class GameObject;
class Scene;

namespace course {

// Lines, kerbs, the finish line ("CourseMarkings") and the tyre walls
// ("TyreWalls", a section per child).
void DressCourse(Scene& scene, GameObject& root, const levels::LevelData& level);

// Two posts outside the barriers and a banner over the course, across the
// direction of travel at `at`, under `parent` at `local` (its foot on the
// ground there). The banner glows in `banner`'s colour when `glows`.
GameObject& Gate(Scene& scene, GameObject& parent, const char* name, const levels::LevelData& level,
                 levels::GroundPoint at, Vec3 local, Color banner, bool glows);

}  // namespace course
}  // namespace td
