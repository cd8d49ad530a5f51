#include "platform/vehicle/tyre_model.h"

#include <algorithm>
#include <cmath>

namespace td {

TyreModel::TyreModel(float peakSlipAngle, float peakSlipRatio, float slideGrip)
    : peakSlipAngle_(peakSlipAngle), peakSlipRatio_(peakSlipRatio) {
    // sin(C * atan(B x)) tends to sin(C pi/2) far out and peaks where
    // B x = tan(pi / 2C); pick C for the slide level and B for a peak at 1.
    const float slide = std::clamp(slideGrip, 0.3f, 0.999f);
    shapeC_ = 2.0f * (kPi - std::asin(slide)) / kPi;
    shapeB_ = std::tan(kPi / (2.0f * shapeC_));
}

float TyreModel::Curve(float slip) const {
    return std::sin(shapeC_ * std::atan(shapeB_ * slip));
}

TyreForce TyreModel::Force(float slipAngle, float slipRatio, float friction) const {
    TyreForce out;
    const float sx = slipRatio / peakSlipRatio_;
    const float sy = std::tan(std::clamp(slipAngle, -1.5f, 1.5f)) / std::tan(peakSlipAngle_);
    const float s = std::sqrt(sx * sx + sy * sy);
    out.combinedSlip = s;
    if (s < 1e-6f) {
        // Linear region: force over slip tends to the initial slope.
        const float k = friction * InitialSlope();
        out.longitudinal = k * sx;
        out.lateral = -k * sy;
        return out;
    }
    const float total = friction * Curve(s);
    out.longitudinal = total * sx / s;
    out.lateral = -total * sy / s;
    return out;
}

}  // namespace td
