/*
 * Turns finger drags on the screen into aim movement. Each Update reads the touchAim area and
 * hands the scaled drag to the RotationController found in Awake; LateUpdate then redraws that
 * area. The other areas are registered with the same layout but do not steer the aim.
 */
#include "game/input_controller_mobile.h"

#include "game/rotation_controller.h"
#include "platform/engine/application.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"

namespace td {

void InputControllerMobile::Awake() {
    RController = GetComponent<RotationController>();
}

void InputControllerMobile::Start() {
    Application::SetTargetFrameRate(60);
}

void InputControllerMobile::Update() {
    // Both areas are read each frame even without a RotationController; the result of touchShoot
    // is dropped.
    const Vec2 d = touchAim.OnDragDirection(true);
    (void)touchShoot.OnDragDirectionMultiTouch(true);
    // The vertical part changes sign: a drag of (10, 4) with TouchSensMult 0.5 becomes Aim(5, -2).
    if (RotationController* aim = RController.get())
        aim->Aim(d.x * TouchSensMult, -d.y * TouchSensMult);
}

// The interface pass's refresh, run once the frame's updates are done.
void InputControllerMobile::LateUpdate() {
    touchAim.Draw();
}

namespace {

// One shared description for the five touch areas, so a field added here is registered for all of
// them at once.
void TouchArea(RecordBuilder<InputControllerMobile, TouchScreenVal> area) {
    using V = TouchScreenVal;
    area.Field("Position", &V::Position)
        .Field("ButtonArea", &V::ButtonArea)
        .Field("AreaTouch", &V::AreaTouch)
        .Field("controllerPositionTemp", &V::controllerPositionTemp)
        .Field("controllerPositionNext", &V::controllerPositionNext)
        .Field("ImgBG", &V::ImgBG)
        .Field("ImgButton", &V::ImgButton)
        .Field("valx", &V::valx)
        .Field("valy", &V::valy)
        .Field("currentTouchId", &V::currentTouchId)
        .Field("previousTouchId", &V::previousTouchId)
        .Field("tempFingerId", &V::tempFingerId)
        .Field("IsPressed", &V::IsPressed)
        .Field("buttonPosition", &V::buttonPosition)
        .Field("buttonPositionInitial", &V::buttonPositionInitial)
        .Method("OnDragDirection", &V::OnDragDirection)
        .Method("OnDragDirectionMultiTouch", &V::OnDragDirectionMultiTouch)
        .Method("Draw", &V::Draw);
}

}  // namespace

TD_REGISTER_COMPONENT(InputControllerMobile) {
    type.Field("RController", &InputControllerMobile::RController);
    type.Field("ImgButton", &InputControllerMobile::ImgButton);
    type.Field("TouchSensMult", &InputControllerMobile::TouchSensMult);
    // Each record has its own name, which keeps the equally named fields of the five areas apart.
    TouchArea(type.Record("touchAim", &InputControllerMobile::touchAim));
    TouchArea(type.Record("touchShoot", &InputControllerMobile::touchShoot));
    TouchArea(type.Record("touchZoom", &InputControllerMobile::touchZoom));
    TouchArea(type.Record("touchJump", &InputControllerMobile::touchJump));
    TouchArea(type.Record("touchSwitch", &InputControllerMobile::touchSwitch));
}

}  // namespace td
