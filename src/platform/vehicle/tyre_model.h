#pragma once
// TyreModel: force of one tyre from its slip, Pacejka-like. Slip angle and slip
// ratio are normalised by their peaks and combined into one slip, so the force
// of a wheel that brakes or spins is taken out of its cornering grip (the
// friction circle): a locked or spinning rear wheel lets the tail come round.

#include "platform/engine/math.h"

namespace td {

struct TyreForce {
    float longitudinal = 0.0f;  // N along the wheel's heading, + pushes forward
    float lateral = 0.0f;       // N along the wheel's right, + pushes right
    float combinedSlip = 0.0f;  // 1 at the peak of the curve, above is sliding
};

class TyreModel {
  public:
    // slideGrip: share of the peak left in a full slide (0.3..1).
    TyreModel(float peakSlipAngle = 0.14f, float peakSlipRatio = 0.12f, float slideGrip = 0.78f);

    // Normalised curve: 0 at 0, 1 at slip 1, falling to slideGrip far beyond.
    float Curve(float slip) const;
    // Slope of the curve at zero slip; linear stiffness of the tyre.
    float InitialSlope() const { return shapeC_ * shapeB_; }

    // slipAngle in radians (+ when the contact patch slides right), slipRatio
    // (+ when the wheel turns faster than the road), friction = mu * load.
    TyreForce Force(float slipAngle, float slipRatio, float friction) const;

    float peakSlipAngle() const { return peakSlipAngle_; }
    float peakSlipRatio() const { return peakSlipRatio_; }

  private:
    float peakSlipAngle_;
    float peakSlipRatio_;
    float shapeB_;
    float shapeC_;
};

}  // namespace td
