#pragma once
// PathFollower: moves its object along a WaypointPath at `speed` (m/s),
// facing the way it goes, `height` above the path's points (a traffic car's
// ride height over a path drawn on the road). Pause holds it until Resume; nothing resumes it by
// itself. A kinematic Rigidbody on the object is moved through the physics
// world so it still pushes what it meets.

#include "platform/engine/component.h"

namespace td {

class WaypointPath;

class PathFollower : public Component {
  public:
    Ref<WaypointPath> path;
    float speed = 8.0f;
    float height = 0.0f;  // metres above the path
    float distanceTravelled = 0.0f;
    bool isPaused = false;

    void Pause() { isPaused = true; }
    void Resume() { isPaused = false; }
    void FixedUpdate() override;
};

}  // namespace td
