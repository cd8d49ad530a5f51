#pragma once
// Engine and automatic gearbox of one car. Both are small state machines fed
// once per sub-step by the car simulation; neither touches the physics world.

#include <vector>

#include "platform/vehicle/car_description.h"

namespace td {

class EngineModel {
  public:
    explicit EngineModel(const CarDescription& car);

    // Torque in N m at full throttle for an engine speed; zero at and above
    // the limiter.
    float FullTorque(float rpm) const;
    float peakTorque() const { return peakTorque_; }
    float idleRpm() const { return idleRpm_; }
    float maxRpm() const { return maxRpm_; }
    // Drag of a closed throttle, N m (negative), growing with engine speed.
    float EngineBraking(float rpm) const;

  private:
    float Shape(float rpm) const;  // 0..1, 1 at the torque peak

    float idleRpm_;
    float maxRpm_;
    float peakRpm_;
    float peakTorque_ = 0.0f;
};

// Automatic gearbox: shifts on engine speed, with a pause without drive while
// changing; reverse is engaged by the simulation when the car stands and the
// driver holds the brake.
class Gearbox {
  public:
    explicit Gearbox(const CarDescription& car, float finalDrive);

    int gear() const { return gear_; }            // 0 = first
    int direction() const { return direction_; }  // 1 forward, -1 reverse
    bool changingGear() const { return changeTimer_ > 0.0f; }
    int gearCount() const { return static_cast<int>(ratios_.size()); }
    // Wheel turns to engine turns of the engaged gear, final drive included;
    // zero while changing.
    float Ratio() const;
    float RatioOf(int gear) const { return ratios_[gear] * finalDrive_; }
    float finalDrive() const { return finalDrive_; }

    // Decides shifts from the engine speed the wheels would give in gear.
    void Update(float rpm, float maxRpm, float idleRpm, float dt);
    void SetDirection(int direction);
    void Reset();

  private:
    std::vector<float> ratios_;
    float reverseRatio_;
    float finalDrive_;
    float shiftTime_;
    int gear_ = 0;
    int direction_ = 1;
    float changeTimer_ = 0.0f;
    float holdTimer_ = 0.0f;  // no shift straight after a shift: no hunting
};

}  // namespace td
