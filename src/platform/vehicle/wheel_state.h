#pragma once
// Public state of one wheel after a physics step: what the renderer needs for
// the wheel mesh, skid marks and smoke, and what the scoring reads.

#include "platform/engine/math.h"

namespace td {

enum class WheelPosition { FrontLeft = 0, FrontRight = 1, RearLeft = 2, RearRight = 3 };

struct WheelState {
    bool grounded = false;
    Vec3 contactPoint{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    // Slip angle in radians, + when the contact patch slides to the car's
    // right: 0 for a rolling wheel, above 0.25 in a slide. 0 in the air.
    float sidewaysSlip = 0.0f;
    // Slip ratio: + spinning, - locking (-1 fully locked). 0 in the air.
    float forwardSlip = 0.0f;
    float radius = 0.3f;
    Vec3 worldPosition{0.0f};                    // wheel centre
    Quat worldRotation{1.0f, 0.0f, 0.0f, 0.0f};  // steer and spin included
    float load = 0.0f;                           // N on the ground
    float compression = 0.0f;                    // metres of suspension travel used
    float angularVelocity = 0.0f;                // rad/s about the axle, + rolling forward
    float steerAngle = 0.0f;                     // degrees, + to the right
};

}  // namespace td
