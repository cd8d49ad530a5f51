#pragma once
// GarageFreeView: the garage's free view, on the showroom. While it is on, a
// drag turns the turntable with the shown car (touch aiming: the
// turntable's InputControllerMobile and RotationController) and the orbit
// camera holds still; off, drags circle the camera again. C or the pad's Y
// (North) switches it while the garage camera is on; the free view ends
// when the garage camera goes off.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class Camera;
class InputControllerMobile;
class MyCamera;
class RotationController;

class GarageFreeView : public Component {
  public:
    bool freeView = false;
    Ref<MyCamera> orbitCamera;
    Ref<InputControllerMobile> aiming;
    Ref<RotationController> turntable;

    void ToggleFreeView() { SetFreeView(!freeView); }
    void SetFreeView(bool on);
    void Update() override;
};

}  // namespace td
