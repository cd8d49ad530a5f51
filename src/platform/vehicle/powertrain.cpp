/*
 * Models a car's engine torque and its automatic choice of gear. EngineModel scales a fixed torque
 * shape to the rated power once, at construction, and then answers from engine speed alone.
 * Gearbox keeps a gear, a direction and two timers; Update has to be called for the timers to run
 * out, and Ratio gives no drive until the change timer has.
 */
#include "platform/vehicle/powertrain.h"

#include <algorithm>
#include <cmath>

namespace td {

EngineModel::EngineModel(const CarDescription& car)
    : idleRpm_(car.idleRpm), maxRpm_(car.maxRpm), peakRpm_(car.peakTorqueRpm) {
    // Scale the curve so its power peak is the rated power.
    float bestPower = 0.0f;
    for (int i = 0; i <= 128; ++i) {
        const float rpm = idleRpm_ + (maxRpm_ - idleRpm_) * static_cast<float>(i) / 128.0f;
        bestPower = std::max(bestPower, Shape(rpm) * rpm * 2.0f * kPi / 60.0f);
    }
    // bestPower is the highest power in watts for a peak torque of 1 N m, so dividing the rated
    // watts by it gives the real peak torque.
    peakTorque_ = car.powerKw * 1000.0f / bestPower;
}

float EngineModel::Shape(float rpm) const {
    // Two parabola halves: 0.6 of the peak at idle, 1 at the peak, 0.72 at the limiter.
    if (rpm <= peakRpm_) {
        const float t = std::clamp((peakRpm_ - rpm) / (peakRpm_ - idleRpm_), 0.0f, 1.5f);
        return 1.0f - 0.4f * t * t;
    }
    const float t = std::clamp((rpm - peakRpm_) / (maxRpm_ - peakRpm_), 0.0f, 1.0f);
    return 1.0f - 0.28f * t * t;
}

float EngineModel::FullTorque(float rpm) const {
    if (rpm >= maxRpm_) return 0.0f;
    return peakTorque_ * Shape(std::max(rpm, idleRpm_));
}

float EngineModel::EngineBraking(float rpm) const {
    return -0.12f * peakTorque_ * std::clamp(rpm / maxRpm_, 0.0f, 1.0f);
}

Gearbox::Gearbox(const CarDescription& car, float finalDrive)
    : ratios_(car.gearRatios),
      reverseRatio_(car.reverseRatio),
      finalDrive_(finalDrive),
      shiftTime_(car.shiftTime) {}

float Gearbox::Ratio() const {
    if (changingGear()) return 0.0f;
    return direction_ > 0 ? ratios_[gear_] * finalDrive_ : -reverseRatio_ * finalDrive_;
}

void Gearbox::Update(float rpm, float maxRpm, float idleRpm, float dt) {
    changeTimer_ = std::max(0.0f, changeTimer_ - dt);
    holdTimer_ = std::max(0.0f, holdTimer_ - dt);
    // The timers run down before this return because a change into reverse needs them too; reverse
    // has a single ratio and never shifts.
    if (direction_ < 0 || changingGear() || holdTimer_ > 0.0f) return;
    const int top = gearCount() - 1;
    auto shift = [&](int to) {
        gear_ = to;
        changeTimer_ = shiftTime_;
        holdTimer_ = shiftTime_ + 0.5f;
    };
    if (gear_ < top && rpm > 0.93f * maxRpm) {
        shift(gear_ + 1);
    } else if (gear_ > 0) {
        // Down only when the lower gear keeps the engine clear of the limiter.
        const float lowerRpm = rpm * ratios_[gear_ - 1] / ratios_[gear_];
        // With ratios 3 and 2 and a limiter at 7000, 3000 rpm in second would become 4500, under
        // 5040, so it shifts down; 3400 would become 5100 and stays.
        if (lowerRpm < 0.72f * maxRpm && rpm < std::max(0.5f * maxRpm, idleRpm * 2.0f))
            shift(gear_ - 1);
    }
}

void Gearbox::SetDirection(int direction) {
    // Without this, repeated calls would restart the change pause and Ratio would stay 0.
    if (direction == direction_) return;
    direction_ = direction;
    gear_ = 0;
    changeTimer_ = shiftTime_;
    holdTimer_ = shiftTime_;
}

void Gearbox::Reset() {
    gear_ = 0;
    direction_ = 1;
    changeTimer_ = 0.0f;
    holdTimer_ = 0.0f;
}

}  // namespace td
