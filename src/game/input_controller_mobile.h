#pragma once
// InputControllerMobile: touch aiming. Every frame a drag on the screen
// (touchAim, the pointer anywhere) aims the RotationController on the same
// object; touchShoot's finger drag is read and left unused; the aim area is
// refreshed after each frame. It asks the application for 60 frames a
// second when it starts.

#include <string>

#include "game/touch_screen_val.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class RotationController;

class InputControllerMobile : public Component {
  public:
    Ref<RotationController> RController;
    TouchScreenVal touchAim;
    TouchScreenVal touchShoot;
    TouchScreenVal touchZoom;
    TouchScreenVal touchJump;
    TouchScreenVal touchSwitch;
    std::string ImgButton;
    float TouchSensMult = 0.05f;

    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
};

}  // namespace td
