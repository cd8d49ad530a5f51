#pragma once
// Package settings of one run: the speed unit of the dashboard and the
// on-screen control type. Not saved: every engine starts with the defaults
// below (a service of the engine).

namespace td {

enum class SpeedUnit { KMH = 0, MPH = 1 };
// Touch buttons, tilt, steering wheel; the fourth type is not offered.
enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

struct KVD_Settings {
    SpeedUnit speedUnit = SpeedUnit::KMH;
    MobileController mobileController = MobileController::TouchScreen;

    // The current engine's settings. With no engine, defaults that are reset
    // on every call: what is set there is dropped.
    static KVD_Settings& Instance();
    static constexpr float kMilesPerKilometre = 0.62f;
};

}  // namespace td
