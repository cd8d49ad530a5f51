#pragma once
// CarSimulation: the driving physics of one car, free of any physics engine.
// Each 0.02 s physics step it asks the ground under each wheel once, then runs
// kSubSteps sub-steps of suspension, tyres, wheel spin, drivetrain and chassis
// motion, so the stiff tyre forces stay stable at the game's 50 Hz. The
// caller hands the chassis state in and takes the new velocities back out.
//
// Sections: ground probe · chassis state · the simulation (inputs, outputs).
// A steady step allocates nothing.

#include <array>
#include <optional>

#include "platform/vehicle/car_description.h"
#include "platform/vehicle/car_inputs.h"
#include "platform/vehicle/powertrain.h"
#include "platform/vehicle/tyre_model.h"
#include "platform/vehicle/wheel_state.h"

namespace td {

// ---- ground probe -----------------------------------------------------------

struct GroundHit {
    Vec3 point{0.0f};
    Vec3 normal{0.0f, 1.0f, 0.0f};
    float distance = 0.0f;
};

class GroundProbe {
  public:
    virtual ~GroundProbe() = default;
    // Nearest solid surface along the ray, excluding the car itself.
    virtual std::optional<GroundHit> Cast(Vec3 origin, Vec3 direction, float length) const = 0;
};

// ---- chassis state ----------------------------------------------------------

// World pose and velocities of the chassis at its centre of mass.
struct ChassisState {
    Vec3 position{0.0f};
    Quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    Vec3 velocity{0.0f};
    Vec3 angularVelocity{0.0f};

    bool IsFinite() const;
};

// ---- the simulation -----------------------------------------------------------

class CarSimulation {
  public:
    static constexpr int kSubSteps = 5;
    static constexpr float kGravity = 9.81f;
    static constexpr float kDriftDamping = 3.0f;  // 1/s on the drift angle's rate
    // A held drift (on the gas, after the tail has come out) settles towards
    // an angle the driver chooses: the throttle swings it from the narrowest
    // to the car's maxDriftAngle, counter-steer brings it back, steering
    // into the turn swings it wider, past 90 degrees at full lock and gas.
    static constexpr float kDriftNarrowest = 0.2f;    // radians
    static constexpr float kDriftIntoTurn = 0.95f;    // radians more at full lock into the turn
    static constexpr float kDriftHoldSpring = 30.0f;  // 1/s^2
    static constexpr float kDriftHoldDamping = 8.0f;  // 1/s, with kDriftDamping near critical
    static constexpr float kDriftStraighten = 6.0f;   // 1/s^2 towards straight, off the gas
    static constexpr float kDriftSteerLock = 15.0f;   // degrees either side of the travel
    static constexpr float kDriftLock = 65.0f;        // degrees of lock in a held drift

    // The description must have passed ValidateCarDescription.
    explicit CarSimulation(const CarDescription& car);

    // Advances the chassis by dt. driftAngle is the counter-steer request fed
    // back by the controller (rear slip x 0.75), in radians.
    void Step(ChassisState& chassis, const CarInputs& inputs, const GroundProbe& ground, float dt,
              float driftAngle);
    // Wheels still, first gear, steering centred; tanks and heat kept.
    void ResetMotion();

    const CarDescription& description() const { return car_; }
    const std::array<WheelState, 4>& wheels() const { return wheels_; }
    const WheelState& wheel(WheelPosition p) const { return wheels_[static_cast<int>(p)]; }
    // Wheel centres at rest in the car's frame (x right, y up, z forward).
    Vec3 WheelRestPosition(int wheel) const;
    float groundClearance() const { return GroundClearance(car_); }

    float speedKmh() const { return speedKmh_; }  // signed along the car's heading
    float rpm() const { return rpm_; }
    const Gearbox& gearbox() const { return gearbox_; }
    const EngineModel& engine() const { return engine_; }
    bool neutral() const { return neutral_; }
    bool absActive() const { return absActive_; }
    bool espActive() const { return espActive_; }
    // In a held drift: the tail came out past 0.22 rad at speed and the
    // driver stays on the gas (or the handbrake); ends when the car
    // straightens, spins round or the gas is let go.
    bool drifting() const { return drifting_; }
    float steerAngle() const { return wheels_[0].steerAngle; }  // degrees
    float fuel() const { return fuel_; }
    float engineHeat() const { return engineHeat_; }
    void SetFuel(float litres) { fuel_ = litres; }
    void SetEngineHeat(float heat) { engineHeat_ = heat; }

    float mass() const { return car_.massKg; }
    Vec3 inertia() const { return inertia_; }  // principal moments, car frame

  private:
    struct WheelSetup {
        Vec3 mount;  // top of the suspension travel, car frame
        bool front;
        bool driven;
    };
    struct Probe {
        bool hit = false;
        Vec3 point{0.0f};
        Vec3 normal{0.0f, 1.0f, 0.0f};
    };

    void ChooseDirection(const CarInputs& in, float forwardSpeed);
    float SteerAngleFor(float steerInput, float speed, float driftAngle, float beta,
                        bool handbrake) const;
    void UpdateDrift(const CarInputs& in, float beta, float planarSpeed, bool spun);
    float EngineTorque(float throttle, float drivenOmega, float dt);
    void SubStep(ChassisState& s, const CarInputs& in, float drive, float brake, float h);
    Vec3 DriftAssist(const ChassisState& s, const glm::mat3& R, float h);
    void FinishStep(const ChassisState& s, const CarInputs& in, float dt);

    CarDescription car_;
    TyreModel tyre_;
    EngineModel engine_;
    Gearbox gearbox_;
    std::array<WheelSetup, 4> setup_{};
    std::array<Probe, 4> probes_{};
    std::array<WheelState, 4> wheels_{};
    std::array<float, 4> spinAngle_{};
    Vec3 inertia_{1.0f};
    float springRate_ = 0.0f;  // N/m per corner
    float damperRate_ = 0.0f;  // N s/m per corner
    float wheelInertia_ = 1.0f;
    float dragCoefficient_ = 0.0f;  // N per (m/s)^2
    float steerInput_ = 0.0f;       // smoothed
    float rpm_ = 0.0f;
    float speedKmh_ = 0.0f;
    bool neutral_ = true;
    bool absActive_ = false;
    bool espActive_ = false;
    float espYaw_ = 0.0f;  // correcting brake request of this step, + brakes right
    bool drifting_ = false;
    float holdTarget_ = 0.0f;  // drift angle a held drift settles to, radians
    float holdGain_ = 0.0f;    // 0..1, how firmly the held drift follows holdTarget_
    float straighten_ = 0.0f;  // 0..1, off the gas: how firmly the slide straightens
    float lastDriftAngle_ = 0.0f;
    bool hasDriftAngle_ = false;
    float fuel_ = 0.0f;
    float engineHeat_ = 20.0f;
};

}  // namespace td
