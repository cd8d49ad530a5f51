#pragma once
// DriverInput: the player's controls mapped onto a car's inputs. Keyboard
// (arrows or WASD, Space handbrake, R reset) and gamepad always work; the
// on-screen controls follow the settings' control type: buttons steer in
// touch mode, the tilt or wheel value steers in the other two.

namespace td {

class KVD_CarController;

class DriverInput {
  public:
    static void Apply(KVD_CarController& car);
    // Steering from the tilt sensor or the on-screen wheel, -1..1; written
    // by the desktop layer or a scene's wheel control. Kept by the current
    // engine (0 in a new one); dropped with no engine.
    static void SetAnalogSteer(float steer);
};

}  // namespace td
