#pragma once
// Rays through the screen: from a camera through a screen point (reference-
// canvas units, origin bottom-left, see pointer_input.h), for picking what a
// tap lands on.

#include "platform/engine/math.h"

namespace td {

class Camera;

struct Ray {
    Vec3 origin{0.0f};
    Vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    Vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// From the camera's near plane through `screenPoint`, on a screen of the
// pointer readings' size.
Ray ScreenPointToRay(const Camera& camera, Vec2 screenPoint);

}  // namespace td
