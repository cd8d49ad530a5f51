#pragma once
// CarBumper: how a car's body answers a hard knock against the level (a
// wall, a barrier, a parked car). Bullet stops the body dead along the
// contact; a car should bounce back a little instead, so that a head-on
// hit throws it off the wall rather than pinning it there. It gives back a
// share of the closing speed along the contact normal; grazing touches and
// hits between moving bodies are left to the physics world.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/physics/contact_handler.h"

namespace td {

class Rigidbody;

class CarBumper : public Component, public IContactHandler {
  public:
    float bounce = 0.15f;         // share of the closing speed given back
    float minClosingKmh = 15.0f;  // softer touches do not bounce

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    Ref<Rigidbody> body_;
    Vec3 before_{0.0f};  // velocity going into the physics step
};

}  // namespace td
