#pragma once
// TrafficCone: a light cone that a car knocks over. A car's flat nose would
// push a cone along upright in front of it; a cone that is hit is instead
// kicked ahead of the car, off the ground a little, and tipped over away
// from the hit, then left to the physics world.

#include "platform/engine/component.h"
#include "platform/physics/contact_handler.h"

namespace td {

class Rigidbody;

class TrafficCone : public Component, public IContactHandler {
  public:
    float minHitKmh = 5.0f;  // slower touches only nudge it
    int knocks = 0;          // times it was knocked over

    void Awake() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    Ref<Rigidbody> body_;
};

}  // namespace td
