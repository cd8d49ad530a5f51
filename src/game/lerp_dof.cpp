/*
 * Eases a depth-of-field effect's focal length towards a target each frame, then either swaps the
 * two ends and goes back or switches itself off.
 */
#include "game/lerp_dof.h"

#include <utility>

#include "platform/engine/depth_of_field.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"

namespace td {

void lerpDOF::Awake() {
    dof = GetComponent<DepthOfField>();
    if (!dof) {
        Debug::LogWarning("lerpDOF: no DepthOfField on '" + gameObject().name + "'");
        return;
    }
    // Zero stands for unset, so the effect's own focal length becomes the end a ping-pong returns
    // to.
    if (startFL == 0.0f) startFL = dof->focalLength;
}

void lerpDOF::Update() {
    DepthOfField* effect = dof.get();
    if (!effect) return;
    effect->focalLength = Lerp(effect->focalLength, lerpTo, Time::smoothDeltaTime() * damping);
    const float fl = effect->focalLength;
    // Each step covers a fraction of the remaining distance, hence the tolerance: with lerpTo 50
    // and Optimizer 0.5, arrival means strictly between 49.5 and 50.5.
    if (fl <= lerpTo - Optimizer || fl >= lerpTo + Optimizer) return;
    if (PingPong)
        std::swap(startFL, lerpTo);
    else
        SetEnabled(false);
}

TD_REGISTER_COMPONENT(lerpDOF) {
    type.Field("startFL", &lerpDOF::startFL);
    type.Field("lerpTo", &lerpDOF::lerpTo);
    type.Field("damping", &lerpDOF::damping);
    type.Field("Optimizer", &lerpDOF::Optimizer);
    type.Field("PingPong", &lerpDOF::PingPong);
    type.Field("dof", &lerpDOF::dof);
}

}  // namespace td
