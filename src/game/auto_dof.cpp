/*
 * Eases a camera's focal length towards the distance of what lies straight ahead, once per physics
 * step. Awake looks up the transform and the effect that the other methods rely on; without an
 * effect they do nothing.
 */
#include "game/auto_dof.h"

#include "platform/engine/depth_of_field.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/physics.h"

namespace td {

void AutoDOF::Awake() {
    cam = &transform();
    dof = GetComponent<DepthOfField>();
    if (!dof) Debug::LogWarning("AutoDOF: no DepthOfField on '" + gameObject().name + "'");
}

void AutoDOF::Start() {
    // An effect the scene switched off keeps this off too.
    if (DepthOfField* effect = dof.get(); effect && !effect->enabled()) SetEnabled(false);
}

void AutoDOF::OnEnable() {
    if (DepthOfField* effect = dof.get()) effect->SetEnabled(true);
}

void AutoDOF::OnDisable() {
    if (DepthOfField* effect = dof.get()) effect->SetEnabled(false);
}

void AutoDOF::FixedUpdate() {
    DepthOfField* effect = dof.get();
    Transform* from = cam.get();
    if (!effect || !from) return;
    // When the ray hits nothing the focal length stays as it was. Each step closes a share of the
    // gap: with a 0.02 s step and a delay of 1, a length of 10 moves to 10.2 for a hit at 20.
    if (const auto hit = Physics::Raycast(from->position(), from->forward()))
        effect->focalLength = Lerp(effect->focalLength, hit->distance, Time::deltaTime() * delay);
}

TD_REGISTER_COMPONENT(AutoDOF) {
    type.Field("delay", &AutoDOF::delay);
    type.Field("cam", &AutoDOF::cam);
    type.Field("dof", &AutoDOF::dof);
}

}  // namespace td
