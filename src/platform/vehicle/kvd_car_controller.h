#pragma once
// KVD_CarController: the vehicle package's car. It puts a CarSimulation on the
// object's Rigidbody. Each physics step (FixedUpdate, before the world steps)
// it reads the body, casts the wheels' rays, sub-steps the car and hands the
// new velocities back to the body; the world then moves it and resolves hits
// with walls.
//
// A game extends the car by deriving from it (the game's
// KVD_CarControllerV3 adds drift and hit scoring) and overriding the two
// events below; the package knows nothing of what is done there.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"
#include "platform/engine/wheel_tracks.h"
#include "platform/physics/contact_handler.h"
#include "platform/physics/physics_types.h"
#include "platform/vehicle/car_simulation.h"

namespace td {

class Rigidbody;
class WaypointPath;

// What the package reports of a collision, after the game has seen it.
struct CarImpact {
    Vec3 point{0.0f};
    float strength = 0.0f;  // impulse, N s
    bool sparks = false;    // hard enough to throw sparks
};

enum class IndicatorState { Off = 0, Right = 1, Left = 2, All = 3 };

class KVD_CarController : public Component, public IContactHandler {
  public:
    KVD_CarController();
    ~KVD_CarController() override;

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

    // ---- state of the car ---------------------------------------------------
    // Set every physics step from the rear right wheel (UpdateDriftState);
    // driftAngle feeds the counter-steer help of the next step.
    bool driftingNow = false;
    float driftAngle = 0.0f;
    float damage = 0.0f;
    bool repairNow = false;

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
    // Puts the car back at any speed, behind a short fade (resetFade), at
    // the pose ResetPose() chooses, upright and at rest. The inputs are
    // ignored until the fade is over.
    void ResetCar();
    static constexpr float kResetFadeSeconds = 0.25f;  // out, and as long back in
    // 0 normally; rises to 1 while a reset fades out, falls back while it fades in.
    float resetFade() const;
    bool resetting() const { return resetSeconds_ >= 0.0f; }
    Ref<WaypointPath> resetPath;  // the course line; empty: reset in place
    // Drift state of the rear right wheel: drifting while its sideways slip
    // is above 0.25 (0 in the air); the counter-steer angle is 0.75 of the
    // slip above 10 km/h.
    void UpdateDriftState();
    void AddImpactListener(std::function<void(const CarImpact&)> listener);
    // A listener that goes with `owner`: never called once it is destroyed.
    void AddImpactListener(Component& owner, std::function<void(const CarImpact&)> listener);

    void Awake() override;
    void FixedUpdate() override;
    void OnCollisionEnter(const Collision& collision) final;

    // Where a reset puts the car: a point on the ground and the direction to
    // face. The package's choice is the nearest point of `resetPath`, facing
    // along it, or, without one, where the car stands with its heading kept;
    // a game overrides it to choose by its own rules (a level's checkpoints).
    struct ResetPoseChoice {
        Vec3 position{0.0f};
        Vec3 forward{0.0f, 0.0f, 1.0f};
    };
    virtual ResetPoseChoice ResetPose() const;

  protected:
    // ---- events for the game that extends the car ------------------------------
    // Every physics step the car simulated, after the drift state of the step.
    virtual void OnCarStep() {}
    // First on every collision of the car; the package's own handling
    // (damage, impact listeners) follows.
    virtual void OnCarCollision(const Collision& /*collision*/) {}

  private:
    bool EnsureReady();
    void PlaceUpright(Vec3 position, Quat rotation);
    void PlaceForReset();
    void RecoverFromBadState(const char* what);
    // Copies the wheels into the object's WheelTracks, for the renderer.
    void PublishWheelTracks();

    std::unique_ptr<CarSimulation> sim_;
    bool ownDescription_ = false;
    bool refused_ = false;
    Ref<Rigidbody> body_;
    Ref<WheelTracks> tracks_;
    ChassisState lastGood_;
    bool hasLastGood_ = false;
    float overturnedSeconds_ = 0.0f;
    float resetSeconds_ = -1.0f;  // into the reset's fade; -1 when none
    bool resetPlaced_ = false;
    struct ImpactListener {
        std::function<void(const CarImpact&)> call;
        Ref<Component> owner;
        bool owned;  // false: no owner, always called
    };
    std::vector<ImpactListener> impactListeners_;
};

}  // namespace td
