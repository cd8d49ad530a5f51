/*
 * Gives a car back part of its speed after it hits something that is not a moving dynamic body.
 * FixedUpdate keeps the velocity from before the contact, since by the time of OnCollisionEnter
 * the body's own velocity may already have lost it.
 */
#include "platform/vehicle/car_bumper.h"

#include "platform/engine/reflection.h"
#include "platform/physics/physics_types.h"
#include "platform/physics/rigidbody.h"

namespace td {

void CarBumper::Awake() {
    body_ = GetComponent<Rigidbody>();
}

void CarBumper::FixedUpdate() {
    if (const Rigidbody* body = body_.get()) before_ = body->velocity();
}

void CarBumper::OnCollisionEnter(const Collision& collision) {
    Rigidbody* body = body_.get();
    if (!body || body->isKinematic) return;
    if (collision.rigidbody && !collision.rigidbody->isKinematic) return;
    const float len = glm::length(collision.normal);
    if (len < 1e-4f) return;
    const Vec3 n = collision.normal / len;  // towards this car
    const float closing = -glm::dot(before_, n);
    if (closing * 3.6f < minClosingKmh) return;
    Vec3 v = body->velocity();
    const float away = glm::dot(v, n);
    const float wanted = bounce * closing;
    // Tops up only what is missing: closing at 10 m/s with bounce 0.15 wants 1.5 m/s away.
    if (away < wanted) body->SetVelocity(v + n * (wanted - away));
}

TD_REGISTER_COMPONENT(CarBumper) {
    type.Field("bounce", &CarBumper::bounce);
    type.Field("minClosingKmh", &CarBumper::minClosingKmh);
}

}  // namespace td
