#pragma once
// What a driver can ask of a car. Players, the autopilot and tests all drive
// through this and nothing else.

namespace td {

struct CarInputs {
    float throttle = 0.0f;  // 0..1
    float brake = 0.0f;     // 0..1; held at a standstill it selects reverse
    float steer = 0.0f;     // -1 full left .. 1 full right
    bool handbrake = false;

    // Clamps to the ranges above; a non-finite value reads as released, so a
    // broken input device can never push NaN into the simulation.
    CarInputs Sanitized() const;
};

}  // namespace td
