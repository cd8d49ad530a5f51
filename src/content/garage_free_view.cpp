#include "content/garage_free_view.h"

#include "game/input_controller_mobile.h"
#include "game/my_camera.h"
#include "game/rotation_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/reflection.h"

namespace td {

void GarageFreeView::SetFreeView(bool on) {
    freeView = on;
    if (MyCamera* orbit = orbitCamera.get()) {
        orbit->Rotation.SetInput(!on);
        orbit->Rotation.idleRotation = !on;
    }
    if (InputControllerMobile* touch = aiming.get()) touch->SetEnabled(on);
    // The aim is given every frame while aiming; without it the last one
    // would keep the turntable turning.
    if (RotationController* table = turntable.get()) table->Aim(0.0f, 0.0f);
}

void GarageFreeView::Update() {
    MyCamera* orbit = orbitCamera.get();
    const Camera* camera = orbit ? orbit->gameObject().GetComponent<Camera>() : nullptr;
    if (!camera || !camera->isActiveAndEnabled()) {
        // Leaving the garage ends the free view: the next visit orbits again.
        if (freeView) SetFreeView(false);
        return;
    }
    if (Input::GetKeyDown(KeyCode::C) || Input::GetGamepadButtonDown(GamepadButton::North))
        ToggleFreeView();
}

TD_REGISTER_COMPONENT(GarageFreeView) {
    type.Field("freeView", &GarageFreeView::freeView);
    type.Field("orbitCamera", &GarageFreeView::orbitCamera);
    type.Field("aiming", &GarageFreeView::aiming);
    type.Field("turntable", &GarageFreeView::turntable);
    type.Method("ToggleFreeView", &GarageFreeView::ToggleFreeView);
    type.Method("SetFreeView", &GarageFreeView::SetFreeView);
}

}  // namespace td
