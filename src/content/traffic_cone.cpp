/*
 * On a hard enough hit by a moving, non-kinematic body, this replaces the cone's velocity and spin
 * with ones worked out from the hitter's ground speed.
 */
#include "content/traffic_cone.h"

#include <algorithm>

#include "platform/engine/reflection.h"
#include "platform/physics/rigidbody.h"

namespace td {

void TrafficCone::Awake() {
    body_ = GetComponent<Rigidbody>();
}

void TrafficCone::OnCollisionEnter(const Collision& collision) {
    if (!body_ || !collision.rigidbody || collision.rigidbody->isKinematic) return;
    Vec3 hit = collision.rigidbody->velocity();
    hit.y = 0.0f;
    const float speed = glm::length(hit);
    // Returning here also keeps a standing body's zero speed out of the division below while
    // minHitKmh is above 0.
    if (speed * 3.6f < minHitKmh) return;
    const Vec3 away = hit / speed;
    // Hit at 10 m/s, the cone leaves at 13 along the ground and 3 upward.
    body_->SetVelocity(away * (speed * 1.3f) + Vec3(0.0f, std::min(speed * 0.3f, 3.0f), 0.0f));
    // Top first, away from the hit: about the axis across the hit.
    body_->SetAngularVelocity(glm::cross(Vec3(0.0f, 1.0f, 0.0f), away) * std::min(speed, 15.0f));
    ++knocks;
}

TD_REGISTER_COMPONENT(TrafficCone) {
    type.Field("minHitKmh", &TrafficCone::minHitKmh);
    type.Field("knocks", &TrafficCone::knocks);
}

}  // namespace td
