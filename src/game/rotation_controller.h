#pragma once
// RotationController: turns an object (its own, or ObjectToRotate) by an aim
// given each frame (Aim), smoothed over `delayMouse` frames, held to clamp
// bounds, with optional sway (`Noise`) scaled by a breath-hold factor and a
// pitch kick (`Stun`) that dies away by a twentieth a frame. The clamp
// bounds must be set wherever it is placed: at 0 they hold the turn at 0.

#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace td {

class RotationController : public Component {
  public:
    Vec2 mouseDirection{0.0f};
    Ref<GameObject> ObjectToRotate;  // optional; empty turns this object
    float sensitivityXMult = 1.0f;
    float sensitivityYMult = 1.0f;
    float sensitivityX = 15.0f;
    float sensitivityY = 15.0f;
    float minimumX = -360.0f;
    float maximumX = 360.0f;
    float minimumY = -60.0f;
    float maximumY = 60.0f;
    float delayMouse = 3.0f;
    float noiseX = 0.1f;
    float noiseY = 0.1f;
    bool Noise = false;
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationXtemp = 0.0f;
    float rotationYtemp = 0.0f;
    Quat originalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    float noisedeltaX = 0.0f;
    float noisedeltaY = 0.0f;
    float stunY = 0.0f;
    float breathHolderValtarget = 1.0f;
    float breathHolderVal = 1.0f;
    float clamXMin = 0.0f;
    float clamXMax = 0.0f;
    float clamYMin = 0.0f;
    float clamYMax = 0.0f;

    void Aim(float x, float y) { mouseDirection = Vec2(x, y); }
    void Holdbreath(float v) { breathHolderValtarget = v; }
    void Stun(float v) { stunY = v; }

    void Start() override;
    void Update() override;

    float ClampX(float angle) const;
    float ClampY(float angle) const;
};

}  // namespace td
