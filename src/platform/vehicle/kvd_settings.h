#pragma once
// Package settings that last for the running application: the speed unit of
// the dashboard and the on-screen control type. Not saved: every launch starts
// with the configured values.

namespace td {

enum class SpeedUnit { KMH = 0, MPH = 1 };
// Touch buttons, tilt, steering wheel; the fourth type is not offered.
enum class MobileController { TouchScreen = 0, Gyro = 1, SteeringWheel = 2, Joystick = 3 };

struct KVD_Settings {
    SpeedUnit speedUnit = SpeedUnit::KMH;
    MobileController mobileController = MobileController::TouchScreen;

    static KVD_Settings& Instance();
    static constexpr float kMilesPerKilometre = 0.62f;
};

}  // namespace td
