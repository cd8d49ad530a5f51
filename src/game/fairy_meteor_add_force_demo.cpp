/*
 * Looks up its object's rigid body in Awake and applies one force to it in Start.
 */
#include "game/fairy_meteor_add_force_demo.h"

#include "platform/engine/reflection.h"
#include "platform/physics/rigidbody.h"

namespace td {

void FairyMeteorAddForceDemo::Awake() {
    rb = GetComponent<Rigidbody>();
}

void FairyMeteorAddForceDemo::Start() {
    // With direction (0, 0, 2) and strength 5 the force is (0, 0, 10); without a body nothing
    // happens.
    if (Rigidbody* body = rb.get()) body->AddForce(direction * static_cast<float>(strength));
}

TD_REGISTER_COMPONENT(FairyMeteorAddForceDemo) {
    type.Field("strength", &FairyMeteorAddForceDemo::strength);
    type.Field("direction", &FairyMeteorAddForceDemo::direction);
    type.Field("rb", &FairyMeteorAddForceDemo::rb);
}

}  // namespace td
