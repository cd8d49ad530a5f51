/*
 * Each late update sets the emissive glow of the mesh on its own object, choosing between two
 * values by the brake input of the car found through its parents.
 */
#include "content/brake_lights.h"

#include "platform/engine/game_object.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/reflection.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {

void BrakeLights::LateUpdate() {
    auto* body = GetComponent<MeshRenderer>();
    const auto* car = gameObject().GetComponentInParent<KVD_CarController>();
    if (!body) return;
    // Without a car the tail glow stays; input equal to the threshold is not braking.
    const bool braking = car && car->brakeInput > threshold;
    body->emissive = braking ? brakeGlow : tailGlow;
}

TD_REGISTER_COMPONENT(BrakeLights) {
    type.Field("tailGlow", &BrakeLights::tailGlow);
    type.Field("brakeGlow", &BrakeLights::brakeGlow);
    type.Field("threshold", &BrakeLights::threshold);
}

}  // namespace td
