/*
 * Steers the car by a dragged on-screen wheel. A press stores the pointer, its x and the current
 * steer. In steering wheel mode Update turns the drag into a steer from -1 to 1, or lets it run
 * back to centre, then sends it to DriverInput and rotates the picture. drove_ remembers that
 * DriverInput holds a value from here, which has to be centred on leaving the mode or disabling.
 */
#include "platform/vehicle/steering_wheel_control.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/ui/event_system.h"
#include "platform/ui/image.h"
#include "platform/ui/ui_builder.h"
#include "platform/vehicle/driver_input.h"
#include "platform/vehicle/kvd_settings.h"

namespace td {

void SteeringWheelControl::OnPointerDown(const PointerEvent& event) {
    held_ = true;
    pointerId_ = event.pointerId;
    downX_ = event.position.x;
    // The drag adds to the steer at the press, so catching the wheel on its way back does not make
    // it jump.
    steerAtDown_ = steer;
}

void SteeringWheelControl::OnPointerUp(const PointerEvent& event) {
    if (held_ && event.pointerId == pointerId_) held_ = false;
}

void SteeringWheelControl::Update() {
    const bool wheelMode =
        KVD_Settings::Instance().mobileController == MobileController::SteeringWheel;
    GameObject* w = wheel.get();
    if (w && w->activeSelf() != wheelMode) w->SetActive(wheelMode);
    if (!wheelMode) {
        held_ = false;
        steer = 0.0f;
        // Leave the driver input centred for the mode that follows.
        if (drove_) DriverInput::SetAnalogSteer(0.0f);
        // Cleared after one centring, so later frames leave DriverInput to the mode in use.
        drove_ = false;
        return;
    }

    const EventSystem* events = Engine::Current().GetSystem<EventSystem>();
    // Asking the event system as well ends the hold when the pointer is up but no release arrived
    // here.
    if (held_ && events && events->IsPointerDown(pointerId_)) {
        const float dx = events->pointerPosition(pointerId_).x - downX_;
        const float range = std::max(dragRange, 1.0f);
        // With dragRange 200, a press at steer 0.25 and a drag of 100 to the right give 0.75.
        steer = std::clamp(steerAtDown_ + dx / range, -1.0f, 1.0f);
    } else {
        held_ = false;
        const float back = returnPerSecond * Time::unscaledDeltaTime();
        // Steps towards 0 from either side and lands on it exactly: with back at 0.2, 0.5 goes to
        // 0.3, 0.1, then 0.
        steer = std::fabs(steer) <= back ? 0.0f : steer - std::copysign(back, steer);
    }
    DriverInput::SetAnalogSteer(steer);
    drove_ = true;
    if (w) w->transform().SetLocalEulerAngles(Vec3(0.0f, 0.0f, -steer * maxAngle));
}

void SteeringWheelControl::OnDisable() {
    held_ = false;
    steer = 0.0f;
    if (drove_) DriverInput::SetAnalogSteer(0.0f);
    drove_ = false;
    // Peek: on a scene's teardown the wheel may go first.
    if (GameObject* w = wheel.Peek()) w->transform().SetLocalEulerAngles(Vec3(0.0f));
}

SteeringWheelControl& BuildSteeringWheel(Scene& scene, GameObject& parent, const RectDef& rect) {
    GameObject& root = ui::AddElement(scene, "SteeringWheel", parent, rect);
    auto& control = root.AddComponent<SteeringWheelControl>();
    const Vec2 size = rect.sizeDelta;
    const Color rim{0.12f, 0.13f, 0.16f, 0.85f};
    const Color spoke{0.30f, 0.32f, 0.38f, 0.9f};
    const Color mark{0.98f, 0.72f, 0.12f, 1.0f};
    Image& wheel = ui::AddImage(scene, "Wheel", root, ui::Stretch(), rim);
    GameObject& w = wheel.gameObject();
    ui::AddImage(scene, "Inner", w, ui::Centered({0, 0}, size * 0.72f), {0.0f, 0.0f, 0.0f, 0.25f});
    ui::AddImage(scene, "Spoke", w, ui::Centered({0, 0}, {size.x * 0.9f, size.y * 0.12f}), spoke);
    ui::AddImage(scene, "Column", w,
                 ui::Centered({0, -size.y * 0.22f}, {size.x * 0.12f, size.y * 0.44f}), spoke);
    ui::AddImage(scene, "Hub", w, ui::Centered({0, 0}, size * 0.28f), rim);
    ui::AddImage(scene, "TopMark", w,
                 ui::Centered({0, size.y * 0.43f}, {size.x * 0.1f, size.y * 0.14f}), mark);
    // Only the picture is switched off. The control sits on the root, so its Update can still show
    // the wheel once the mode is chosen.
    w.SetActive(false);
    control.wheel = w;
    return control;
}

TD_REGISTER_COMPONENT(SteeringWheelControl) {
    using W = SteeringWheelControl;
    type.Field("wheel", &W::wheel);
    type.Field("dragRange", &W::dragRange);
    type.Field("maxAngle", &W::maxAngle);
    type.Field("returnPerSecond", &W::returnPerSecond);
    type.Field("steer", &W::steer);
    type.Property("held", &W::held);
}

}  // namespace td
