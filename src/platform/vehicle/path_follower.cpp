/*
 * Advances a distance along a path each physics step and places the object there, through the
 * Rigidbody if it is kinematic and through the transform otherwise.
 */
#include "platform/vehicle/path_follower.h"

#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {

void PathFollower::FixedUpdate() {
    // The distance stands still too while paused, so Resume carries on from the same point.
    if (!path || path->SegmentCount() == 0 || isPaused) return;
    distanceTravelled += speed * Time::fixedDeltaTime();
    Vec3 dir(0.0f, 0.0f, 1.0f);
    const Vec3 p = path->PointAt(distanceTravelled, &dir) + Vec3(0.0f, height, 0.0f);
    // Yaw only: a direction of (1, 0, 0) turns the object 90 degrees about the vertical axis, and
    // dir.y is ignored, so the object stays level on slopes.
    const Quat facing = glm::angleAxis(std::atan2(dir.x, dir.z), Vec3(0.0f, 1.0f, 0.0f));
    if (auto* body = GetComponent<Rigidbody>(); body && body->isKinematic) {
        body->MovePosition(p);
        body->MoveRotation(facing);
    } else {
        transform().SetPosition(p);
        transform().SetRotation(facing);
    }
}

TD_REGISTER_COMPONENT(PathFollower) {
    type.Field("path", &PathFollower::path);
    type.Field("speed", &PathFollower::speed);
    type.Field("height", &PathFollower::height);
    type.Field("distanceTravelled", &PathFollower::distanceTravelled);
    type.Field("isPaused", &PathFollower::isPaused);
    type.Method("Pause", &PathFollower::Pause);
    type.Method("Resume", &PathFollower::Resume);
}

}  // namespace td
