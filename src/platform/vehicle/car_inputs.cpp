/*
 * Bounds one set of driver inputs, returning a new copy.
 */
#include "platform/vehicle/car_inputs.h"

#include <algorithm>
#include <cmath>

namespace td {
namespace {
float Clean(float v, float lo, float hi) {
    // std::clamp would let NaN through; an infinity also gives 0, not hi.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : 0.0f;
}
}  // namespace

CarInputs CarInputs::Sanitized() const {
    CarInputs out;
    out.throttle = Clean(throttle, 0.0f, 1.0f);
    out.brake = Clean(brake, 0.0f, 1.0f);
    out.steer = Clean(steer, -1.0f, 1.0f);
    out.handbrake = handbrake;
    return out;
}

}  // namespace td
