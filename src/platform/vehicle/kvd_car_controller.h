#pragma once
// KVD_CarControllerV3: puts a CarSimulation on the object's Rigidbody. Each
// physics step (FixedUpdate, before the world steps) it reads the body,
// casts the wheels' rays, sub-steps the car and hands the new velocities back
// to the body; the world then moves it and resolves hits with walls.
//
// Game rules ride on every car through CarGameRules (drift scoring, hit
// counting): the package calls them, in the order documented there.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/physics/contact_handler.h"
#include "platform/physics/physics_types.h"
#include "platform/vehicle/car_simulation.h"

namespace td {

class KVD_CarControllerV3;
class Rigidbody;

// Installed once by the game; every car of every scene calls it.
class CarGameRules {
  public:
    virtual ~CarGameRules() = default;
    // Every physics step after the simulation and after the package has set
    // driftingNow and driftAngle from the rear right wheel.
    virtual void DriftVariables(KVD_CarControllerV3&) {}
    // First on every collision of the car; the package's own handling
    // (damage, impact events) runs after it.
    virtual void OnCarCollision(KVD_CarControllerV3&, const Collision&) {}
};

// What the package reports of a collision, after the game has seen it.
struct CarImpact {
    Vec3 point{0.0f};
    float strength = 0.0f;  // impulse, N s
    bool sparks = false;    // hard enough to throw sparks
};

enum class IndicatorState { Off = 0, Right = 1, Left = 2, All = 3 };

class KVD_CarControllerV3 : public Component, public IContactHandler {
  public:
    KVD_CarControllerV3();
    ~KVD_CarControllerV3() override;

    static void SetGameRules(CarGameRules* rules);  // null removes them
    static CarGameRules* gameRules();

    // The car to simulate: a description given here wins, else the catalog's
    // `carNumber`. A refused description leaves the car without simulation
    // and logs why.
    bool SetDescription(const CarDescription& car);
    const CarDescription* description() const;
    CarSimulation* simulation() { return sim_.get(); }
    const CarSimulation* simulation() const { return sim_.get(); }

    // ---- inputs (players, autopilot, scenarios) ----------------------------
    int carNumber = 1;
    bool canControl = true;
    float gasInput = 0.0f;
    float brakeInput = 0.0f;
    float steerInput = 0.0f;
    bool handbrakeInput = false;
    bool headlightsOn = false;
    IndicatorState indicatorsOn = IndicatorState::Off;

    // ---- read by the game --------------------------------------------------
    bool driftingNow = false;
    float driftAngle = 0.0f;
    float damage = 0.0f;
    bool repairNow = false;
    // Drift and hit scoring state; the package declares it, the game's rules
    // write it.
    float driftCount = 0.0f;
    float edgeDriftCount = 0.0f;
    float driftTime = 0.0f;
    float totalDrift = 0.0f;
    float totalEdgeDrift = 0.0f;
    bool isEdgeDrift = false;
    float driftMultiply = 1.0f;
    bool driftRecorded = false;
    bool canHit = true;

    float speed() const;  // km/h, signed along the heading
    float engineRPM() const;
    float maxEngineRPM() const;
    int currentGear() const;  // 0 = first
    int direction() const;    // 1 forward, -1 reverse
    bool NGear() const;
    bool changingGear() const;
    bool ABSAct() const;
    bool ESPAct() const;
    bool handbrakeOn() const { return handbrakeInput; }
    float fuelTank() const;
    float engineHeat() const;
    // Sideways slip of the rear wheels (radians, + sliding to the car's
    // right, 0 in the air): the drift scoring and scenarios read these.
    float rearRightSidewaysSlip() const { return wheel(WheelPosition::RearRight).sidewaysSlip; }
    float rearLeftSidewaysSlip() const { return wheel(WheelPosition::RearLeft).sidewaysSlip; }
    float rearRightForwardSlip() const { return wheel(WheelPosition::RearRight).forwardSlip; }
    const WheelState& wheel(WheelPosition p) const;
    const std::array<WheelState, 4>& wheels() const;

    // ---- operations ----------------------------------------------------------
    // Rights the car where it stands when it is slow (below 10 km/h):
    // upright, heading kept, lifted clear of the ground, at rest.
    void ResetCar();
    void ResetPlayerCar() { ResetCar(); }
    void EnableHitAgain() { canHit = true; }
    // Package part of the scoring step: drift state of the rear right wheel,
    // then the game's rules.
    void DriftVariables();
    void AddImpactListener(std::function<void(const CarImpact&)> listener);

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) override;

  private:
    bool EnsureReady();
    void PlaceUpright(Vec3 position, Quat rotation);
    void RecoverFromBadState(const char* what);

    std::unique_ptr<CarSimulation> sim_;
    bool ownDescription_ = false;
    bool refused_ = false;
    Rigidbody* body_ = nullptr;
    ChassisState lastGood_;
    bool hasLastGood_ = false;
    float overturnedSeconds_ = 0.0f;
    std::vector<std::function<void(const CarImpact&)>> impactListeners_;
};

}  // namespace td
