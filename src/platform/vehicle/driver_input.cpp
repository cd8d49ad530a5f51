/*
 * Merges keyboard, gamepad and on-screen controls into one set of car inputs. Apply reads the
 * sources afresh on each call and overwrites the car's input fields, so a value set elsewhere
 * lasts only until the next call. Analog steering arrives separately through SetAnalogSteer and
 * waits in an engine service until Apply reads it.
 */
#include "platform/vehicle/driver_input.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/input.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/kvd_settings.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td {
namespace {
// The tilt or wheel value of this run; a service, so each engine starts
// centred.
struct AnalogSteer {
    float value = 0.0f;
};
float Key(KeyCode a, KeyCode b) {
    return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f;
}
}  // namespace

void DriverInput::SetAnalogSteer(float steer) {
    // A NaN would pass straight through clamp and reach the car, so a non-finite value becomes
    // centred steering.
    if (AnalogSteer* analog = Engine::CurrentService<AnalogSteer>())
        analog->value = std::isfinite(steer) ? std::clamp(steer, -1.0f, 1.0f) : 0.0f;
}

void DriverInput::Apply(KVD_CarController& car) {
    const float padSteer = Input::GetGamepadAxis(GamepadAxis::LeftX);
    const float padGas = Input::GetGamepadAxis(GamepadAxis::RightTrigger);
    const float padBrake = Input::GetGamepadAxis(GamepadAxis::LeftTrigger);

    // The strongest source wins, so a half-pulled trigger cannot weaken a held key.
    float gas = std::max(
        {Key(KeyCode::Up, KeyCode::W), padGas, KVD_UIController::InputOf(ButtonType::gas)});
    float brake = std::max(
        {Key(KeyCode::Down, KeyCode::S), padBrake, KVD_UIController::InputOf(ButtonType::brake)});
    // Steering sources add up instead: left and right keys cancel out, and a key plus a stick at
    // 0.5 makes 1.5, cut to 1 below.
    float steer = Key(KeyCode::Right, KeyCode::D) - Key(KeyCode::Left, KeyCode::A) + padSteer;
    if (KVD_Settings::Instance().mobileController == MobileController::TouchScreen)
        steer += KVD_UIController::InputOf(ButtonType::rightBtn) -
                 KVD_UIController::InputOf(ButtonType::leftBtn);
    else
        steer += Engine::Current().Service<AnalogSteer>().value;
    const bool handbrake = Input::GetKey(KeyCode::Space) ||
                           Input::GetGamepadButton(GamepadButton::South) ||
                           KVD_UIController::InputOf(ButtonType::handBrake) > 0.0f;

    car.gasInput = std::clamp(gas, 0.0f, 1.0f);
    car.brakeInput = std::clamp(brake, 0.0f, 1.0f);
    car.steerInput = std::clamp(steer, -1.0f, 1.0f);
    car.handbrakeInput = handbrake;
    if (Input::GetKeyDown(KeyCode::R)) car.ResetCar();
}

}  // namespace td
