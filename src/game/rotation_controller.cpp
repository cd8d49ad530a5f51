/*
 * Each frame adds the current aim and sway to a target angle for yaw and pitch, moves the shown
 * angles part of the way towards it, limits them, and rebuilds the rotation from the one stored at
 * start. Aim, Holdbreath and Stun only store values that the next Update uses. An aim stays in
 * force until it is replaced, so Aim(0, 0) is needed to stop the turn.
 */
#include "game/rotation_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/game_object.h"
#include "platform/engine/random.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/rigidbody.h"

namespace td {

void RotationController::Start() {
    if (auto* body = GetComponent<Rigidbody>()) body->constraints |= kFreezeRotation;
    originalRotation = transform().localRotation;
}

float RotationController::ClampX(float angle) const {
    if (angle < clamXMin) angle = clamXMin;
    if (angle > clamXMax) angle = clamXMax;
    // The bounds are put in order because std::clamp requires the lower one first. With clamXMin
    // at -45 and clamXMax at 45, an angle of 50 has already become 45 here.
    return std::clamp(angle, std::min(minimumX, maximumX), std::max(minimumX, maximumX));
}

float RotationController::ClampY(float angle) const {
    if (angle < clamYMin) angle = -360.0f;
    if (angle > clamYMax) angle = 360.0f;
    return std::clamp(angle, std::min(minimumY, maximumY), std::max(minimumY, maximumY));
}

void RotationController::Update() {
    const float scale = Time::timeScale();
    stunY -= stunY / 20.0f;
    if (Noise) {
        const float t = Time::time();
        const float r = static_cast<float>(Random::Range(-10, 10));
        const float r2 = static_cast<float>(Random::Range(-10, 10));
        // Moves a hundredth of the way to a random goal each frame, so the sway wanders instead of
        // jumping. The random factor is at most 10 in size, which keeps the goal within twice
        // `noiseX`.
        noisedeltaX += scale * ((noiseX * std::cos(t) * r / 5.0f - noisedeltaX) / 100.0f);
        noisedeltaY += scale * ((noiseY * std::sin(t) * r2 / 5.0f - noisedeltaY) / 100.0f);
    } else {
        noisedeltaX = noisedeltaY = 0.0f;
    }
    rotationXtemp +=
        mouseDirection.x * sensitivityX * sensitivityXMult + noisedeltaX * breathHolderVal;
    rotationYtemp +=
        mouseDirection.y * sensitivityY * sensitivityYMult + noisedeltaY * breathHolderVal;
    // A smoothing of zero frames (or less) would divide by it: the turn then
    // follows the aim at once.
    const float delay = delayMouse > 0.0f ? delayMouse : 1.0f;
    // With a delay of 3, a third of the gap closes per frame: towards 9 the angle goes 3, 5, 6.33.
    // A time scale of 0 holds it still.
    rotationX += (rotationXtemp - rotationX) / delay * scale;
    rotationY += (rotationYtemp - rotationY) / delay * scale;
    // A full turn looks the same as 0. Both values restart together; a target left near 360 would
    // send the angle round again.
    if (rotationX >= 360.0f || rotationX <= -360.0f) rotationX = rotationXtemp = 0.0f;
    rotationX = ClampX(rotationX);
    rotationY = ClampY(rotationY);
    // Holding the target too keeps aim pushed past the limit from piling up.
    rotationYtemp = ClampY(rotationYtemp);

    GameObject* target = ObjectToRotate.get();
    Transform& turned = target ? target->transform() : transform();
    // Yaw is applied outside pitch, so pitch tilts about the already turned sideways axis. The
    // kick is added only here, after the limits, so it can pass them and fades without moving the
    // aimed pitch.
    turned.localRotation = originalRotation * glm::angleAxis(rotationX * kDeg2Rad, Vec3(0, 1, 0)) *
                           glm::angleAxis((rotationY + stunY) * kDeg2Rad, Vec3(-1, 0, 0));
    // Used by the next frame's sway. Holding to 0 takes it from 1 to 0.9, then 0.81.
    breathHolderVal += (breathHolderValtarget - breathHolderVal) / 10.0f;
}

TD_REGISTER_COMPONENT(RotationController) {
    type.Field("mouseDirection", &RotationController::mouseDirection);
    type.Field("ObjectToRotate", &RotationController::ObjectToRotate);
    type.Field("sensitivityXMult", &RotationController::sensitivityXMult);
    type.Field("sensitivityYMult", &RotationController::sensitivityYMult);
    type.Field("sensitivityX", &RotationController::sensitivityX);
    type.Field("sensitivityY", &RotationController::sensitivityY);
    type.Field("minimumX", &RotationController::minimumX);
    type.Field("maximumX", &RotationController::maximumX);
    type.Field("minimumY", &RotationController::minimumY);
    type.Field("maximumY", &RotationController::maximumY);
    type.Field("delayMouse", &RotationController::delayMouse);
    type.Field("noiseX", &RotationController::noiseX);
    type.Field("noiseY", &RotationController::noiseY);
    type.Field("Noise", &RotationController::Noise);
    type.Field("rotationX", &RotationController::rotationX);
    type.Field("rotationY", &RotationController::rotationY);
    type.Field("rotationXtemp", &RotationController::rotationXtemp);
    type.Field("rotationYtemp", &RotationController::rotationYtemp);
    type.Field("originalRotation", &RotationController::originalRotation);
    type.Field("noisedeltaX", &RotationController::noisedeltaX);
    type.Field("noisedeltaY", &RotationController::noisedeltaY);
    type.Field("stunY", &RotationController::stunY);
    type.Field("breathHolderValtarget", &RotationController::breathHolderValtarget);
    type.Field("breathHolderVal", &RotationController::breathHolderVal);
    type.Field("clamXMin", &RotationController::clamXMin);
    type.Field("clamXMax", &RotationController::clamXMax);
    type.Field("clamYMin", &RotationController::clamYMin);
    type.Field("clamYMax", &RotationController::clamYMax);
    type.Method("Aim", &RotationController::Aim);
    type.Method("Holdbreath", &RotationController::Holdbreath);
    type.Method("Stun", &RotationController::Stun);
}

}  // namespace td
