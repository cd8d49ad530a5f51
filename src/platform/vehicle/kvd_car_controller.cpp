/*
 * Couples a car simulation to a physics body. Each fixed step reads the body's pose and
 * velocities, lets the simulation change them, and writes only the velocities back, so the physics
 * engine does the moving. Wheel states and hits are then copied to WheelTracks, where other
 * components can read them without the controller. EnsureReady builds the simulation and sets up
 * the body on demand, and it must succeed before stepping or placing the car. Resets run as a
 * timed sequence inside FixedUpdate.
 */
#include "platform/vehicle/kvd_car_controller.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

// Stands in for the wheels while there is no simulation, so the accessors can return a reference
// in either case.
const std::array<WheelState, 4> kNoWheels{};

// The wheels' rays in the real world: solid colliders only, never the car.
class WorldGroundProbe : public GroundProbe {
  public:
    explicit WorldGroundProbe(const Rigidbody* self) : self_(self) {}
    std::optional<GroundHit> Cast(Vec3 origin, Vec3 direction, float length) const override {
        auto hit = Physics::Raycast(origin, direction, length, kAllLayers,
                                    QueryTriggerInteraction::Ignore);
        // A hit on the car itself would hide the road behind it, so the ray is cast again for all
        // hits. The first one on another body is taken, which makes the order of that list matter.
        if (hit && hit->rigidbody == self_) {
            // Rare (the ray starts inside the body); the slow path is fine.
            hit.reset();
            for (const RaycastHit& h : Physics::RaycastAll(origin, direction, length, kAllLayers,
                                                           QueryTriggerInteraction::Ignore)) {
                if (h.rigidbody != self_) {
                    hit = h;
                    break;
                }
            }
        }
        if (!hit) return std::nullopt;
        return GroundHit{hit->point, hit->normal, hit->distance};
    }

  private:
    const Rigidbody* self_;
};

}  // namespace

KVD_CarController::KVD_CarController() = default;
KVD_CarController::~KVD_CarController() = default;

// A refused description also drops the previous simulation, and refused_ keeps EnsureReady from
// quietly falling back to the catalog car. A later valid call lifts the refusal.
bool KVD_CarController::SetDescription(const CarDescription& car) {
    if (auto error = ValidateCarDescription(car)) {
        Debug::LogError("KVD_CarController: car description refused: " + *error);
        sim_.reset();
        refused_ = true;
        return false;
    }
    sim_ = std::make_unique<CarSimulation>(car);
    carNumber = car.number;
    ownDescription_ = true;
    refused_ = false;
    // The new car may have another mass, and EnsureReady writes the mass only while body_ is
    // empty.
    body_ = nullptr;  // re-applies the body settings
    return true;
}

const CarDescription* KVD_CarController::description() const {
    return sim_ ? &sim_->description() : nullptr;
}

// Called from Awake, each fixed step and ResetCar, so it is cheap once both parts exist. An
// unknown car number sets refused_, which logs the error once instead of on each step. A missing
// body is not remembered that way: it is looked up again on the next call.
bool KVD_CarController::EnsureReady() {
    if (!sim_ && !refused_) {
        const CarDescription* car = CarCatalog::Find(carNumber);
        if (!car) {
            Debug::LogError("KVD_CarController: no car number " + std::to_string(carNumber) +
                            " on '" + gameObject().name + "'");
            refused_ = true;
            return false;
        }
        sim_ = std::make_unique<CarSimulation>(*car);
    }
    if (!sim_) return false;
    if (!body_) {
        body_ = GetComponent<Rigidbody>();
        if (!body_) return false;
        // The simulation carries gravity, drag and the chassis inertia
        // itself; the body only moves the car and takes the knocks.
        body_->mass = sim_->mass();
        body_->useGravity = false;
        body_->drag = 0.0f;
        body_->angularDrag = 0.0f;
        body_->SetCenterOfMass(Vec3(0.0f));
    }
    return true;
}

// Publishes even if EnsureReady fails, so readers find the tracks marked as not simulated from the
// start.
void KVD_CarController::Awake() {
    WheelTracks* tracks = GetComponent<WheelTracks>();
    tracks_ = tracks ? tracks : &gameObject().AddComponent<WheelTracks>();
    EnsureReady();
    PublishWheelTracks();
}

void KVD_CarController::PublishWheelTracks() {
    WheelTracks* tracks = tracks_.get();
    if (!tracks) return;
    tracks->simulated = sim_ != nullptr;
    // A body 1.8 wide gives tyres of 0.234.
    if (const CarDescription* d = description()) tracks->tyreWidth = 0.13f * d->bodySize.x;
    const std::array<WheelState, 4>& states = wheels();
    for (size_t i = 0; i < states.size(); ++i) {
        const WheelState& w = states[i];
        WheelTrack& t = tracks->wheels[i];
        t.grounded = w.grounded;
        t.contactPoint = w.contactPoint;
        t.normal = w.normal;
        t.sidewaysSlip = w.sidewaysSlip;
        t.radius = w.radius;
        t.worldPosition = w.worldPosition;
        t.worldRotation = w.worldRotation;
    }
}

void KVD_CarController::FixedUpdate() {
    if (!EnsureReady() || body_->isKinematic) return;
    // A one-shot request: the flag is cleared as it is taken, so damage is wiped once and not on
    // each step.
    if (repairNow) {
        repairNow = false;
        damage = 0.0f;
        ResetCar();
    }
    ChassisState s;
    s.position = transform().position();
    s.rotation = transform().rotation();
    s.velocity = body_->velocity();
    s.angularVelocity = body_->angularVelocity();
    // Checked before the step, so a broken body state never enters the simulation, and again after
    // it, so a broken result never reaches the body.
    if (!s.IsFinite()) {
        RecoverFromBadState("the car's body");
        return;
    }

    // The reset has two halves of kResetFadeSeconds each: the car is moved at the end of the
    // first, and the sequence ends after the second, with -1 marking that none is running.
    if (resetting()) {
        resetSeconds_ += Time::fixedDeltaTime();
        if (!resetPlaced_ && resetSeconds_ >= kResetFadeSeconds) {
            // The step must end here: s was read before the move, and going on would write the old
            // velocities over the ones just zeroed.
            PlaceForReset();
            resetPlaced_ = true;
            return;
        }
        if (resetSeconds_ >= 2.0f * kResetFadeSeconds) resetSeconds_ = -1.0f;
    }
    CarInputs in;
    // Without control, or during a reset, the car is still simulated but with default inputs.
    if (canControl && !resetting()) {
        in.throttle = gasInput;
        in.brake = brakeInput;
        in.steer = steerInput;
        in.handbrake = handbrakeInput;
    }
    const float dt = Time::fixedDeltaTime();
    // The drift angle passed in comes from the previous step; UpdateDriftState renews it below
    // from the new slip.
    sim_->Step(s, in, WorldGroundProbe(body_.get()), dt, driftAngle);
    if (!s.IsFinite()) {
        RecoverFromBadState("the car simulation");
        return;
    }
    // Stored only after the finite check, because RecoverFromBadState relies on this pose being
    // usable.
    lastGood_ = s;
    hasLastGood_ = true;
    body_->SetVelocity(s.velocity);
    body_->SetAngularVelocity(s.angularVelocity);

    // An overturned car that has come to rest rights itself after a moment.
    const Vec3 up = s.rotation * Vec3(0.0f, 1.0f, 0.0f);
    // An up.y below 0.3 means a tilt of more than about 72 degrees. One step outside these limits
    // restarts the two-second count.
    const bool stuck = up.y < 0.3f && glm::length(s.velocity) < 2.0f;
    overturnedSeconds_ = stuck ? overturnedSeconds_ + dt : 0.0f;
    if (overturnedSeconds_ > 2.0f) ResetCar();

    UpdateDriftState();
    PublishWheelTracks();
    OnCarStep();
}

// Only the rear right wheel decides, and in the air its slip counts as zero. A slip of 0.3 sets
// driftingNow and, above 10 km/h, a drift angle of 0.225.
void KVD_CarController::UpdateDriftState() {
    const WheelState& rr = wheel(WheelPosition::RearRight);
    const float slip = rr.grounded ? rr.sidewaysSlip : 0.0f;
    driftingNow = std::abs(slip) > 0.25f;
    driftAngle = std::abs(speed()) > 10.0f ? slip * 0.75f : 0.0f;
}

void KVD_CarController::OnCollisionEnter(const Collision& collision) {
    OnCarCollision(collision);
    CarImpact impact;
    impact.point = collision.point;
    impact.strength = glm::length(collision.impulse);
    // Impulse over mass gives the speed change. An impulse of 5000 on 1000 kg is 5 m/s: it adds 4
    // to damage, as the first 1 m/s is free, and it sparks, being above 2.
    const float mass = sim_ ? sim_->mass() : 1000.0f;
    // Damage grows with the speed change of the hit, in m/s.
    damage += std::max(0.0f, impact.strength / mass - 1.0f);
    impact.sparks = impact.strength / mass > 2.0f;
    if (WheelTracks* tracks = tracks_.get()) {
        // Readers such as the camera detect a hit by comparing this count with the last one they
        // saw.
        ++tracks->impactCount;
        tracks->impactPoint = impact.point;
        tracks->impactSpeed = impact.strength / mass;
        tracks->impactSparks = impact.sparks;
    }
    // By index: a listener may add listeners.
    for (size_t i = 0; i < impactListeners_.size(); ++i) {
        const ImpactListener& l = impactListeners_[i];
        // Entries whose owner is gone are skipped and stay in the list, so indices hold during the
        // loop.
        if (l.owned && l.owner == nullptr) continue;
        // Called through a copy, since a listener that adds another may reallocate the vector and
        // destroy the function while it runs. The added one is also called for this same hit,
        // because the size is read again each round.
        std::function<void(const CarImpact&)> call = l.call;
        call(impact);
    }
}

// Has no owner to check, so whatever the listener captures must stay valid for as long as the car
// can report hits.
void KVD_CarController::AddImpactListener(std::function<void(const CarImpact&)> listener) {
    impactListeners_.push_back({std::move(listener), {}, false});
}

void KVD_CarController::AddImpactListener(Component& owner,
                                          std::function<void(const CarImpact&)> listener) {
    impactListeners_.push_back({std::move(listener), Ref<Component>(owner), true});
}

// Only starts the clock; FixedUpdate moves the car later. A call during a running reset does
// nothing, so repeated requests cannot prolong it.
void KVD_CarController::ResetCar() {
    if (!EnsureReady() || resetting()) return;
    resetSeconds_ = 0.0f;
    resetPlaced_ = false;
}

// Rises to 1 at the moment the car is moved, then falls again: half of kResetFadeSeconds gives
// 0.5, and so does one and a half.
float KVD_CarController::resetFade() const {
    if (!resetting()) return 0.0f;
    const float t = resetSeconds_ / kResetFadeSeconds;
    return std::clamp(t < 1.0f ? t : 2.0f - t, 0.0f, 1.0f);
}

// With a usable path, the car goes to the nearest point on it and PointAt is handed the forward
// vector to fill; otherwise it keeps its own place and heading.
KVD_CarController::ResetPoseChoice KVD_CarController::ResetPose() const {
    ResetPoseChoice pose;
    pose.position = transform().position();
    pose.forward = transform().rotation() * Vec3(0.0f, 0.0f, 1.0f);
    if (resetPath && resetPath->SegmentCount() > 0)
        pose.position =
            resetPath->PointAt(resetPath->NearestDistance(pose.position), &pose.forward);
    return pose;
}

void KVD_CarController::PlaceForReset() {
    const ResetPoseChoice pose = ResetPose();
    // Only the heading survives, which removes roll and pitch: a forward of (1, 0, 0) becomes a 90
    // degree turn about the Y axis.
    PlaceUpright(pose.position, glm::angleAxis(std::atan2(pose.forward.x, pose.forward.z),
                                               Vec3(0.0f, 1.0f, 0.0f)));
}

// Needs both sim_ and body_, which its callers get by running after EnsureReady. Ground at height
// 0 with a clearance of 0.2 puts the car at 0.5.
void KVD_CarController::PlaceUpright(Vec3 position, Quat rotation) {
    // Lift the body so the wheels drop onto the ground rather than into it.
    auto ground = Physics::Raycast(position + Vec3(0.0f, 2.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f),
                                   20.0f, kAllLayers, QueryTriggerInteraction::Ignore);
    // Starting 2 above the target, the ray can strike the car itself; its roof is no ground, so
    // the plain lift of 1 applies.
    if (ground && ground->rigidbody == body_) ground.reset();
    if (ground)
        position.y = ground->point.y + sim_->groundClearance() + 0.3f;
    else
        position.y += 1.0f;
    // Transform and body are both set, so code reading either one sees the new pose at once.
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    body_->MovePosition(position);
    body_->MoveRotation(rotation);
    body_->SetVelocity(Vec3(0.0f));
    body_->SetAngularVelocity(Vec3(0.0f));
    // The simulation keeps motion of its own, which would otherwise carry over into the new place.
    sim_->ResetMotion();
    driftAngle = 0.0f;
    driftingNow = false;
    overturnedSeconds_ = 0.0f;
}

// The current pose may itself be broken, so the car returns to the last good one, turned upright,
// or to the world origin if no step has succeeded yet.
void KVD_CarController::RecoverFromBadState(const char* what) {
    Debug::LogError(std::string("KVD_CarController: non-finite state from ") + what + " on '" +
                    gameObject().name + "'; car reset");
    Vec3 position = hasLastGood_ ? lastGood_.position : Vec3(0.0f);
    Quat rotation = hasLastGood_ ? lastGood_.rotation : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 fwd = rotation * Vec3(0.0f, 0.0f, 1.0f);
    rotation = glm::angleAxis(std::atan2(fwd.x, fwd.z), Vec3(0.0f, 1.0f, 0.0f));
    PlaceUpright(position, rotation);
}

// From here on, each getter has a fallback for a car without a simulation: zeros and false for
// most, 1 for the direction and true for neutral.
float KVD_CarController::speed() const {
    return sim_ ? sim_->speedKmh() : 0.0f;
}
float KVD_CarController::engineRPM() const {
    return sim_ ? sim_->rpm() : 0.0f;
}
float KVD_CarController::maxEngineRPM() const {
    return sim_ ? sim_->description().maxRpm : 0.0f;
}
int KVD_CarController::currentGear() const {
    return sim_ ? sim_->gearbox().gear() : 0;
}
int KVD_CarController::direction() const {
    return sim_ ? sim_->gearbox().direction() : 1;
}
bool KVD_CarController::NGear() const {
    return !sim_ || sim_->neutral();
}
bool KVD_CarController::changingGear() const {
    return sim_ && sim_->gearbox().changingGear();
}
bool KVD_CarController::ABSAct() const {
    return sim_ && sim_->absActive();
}
bool KVD_CarController::ESPAct() const {
    return sim_ && sim_->espActive();
}
float KVD_CarController::fuelTank() const {
    return sim_ ? sim_->fuel() : 0.0f;
}
float KVD_CarController::engineHeat() const {
    return sim_ ? sim_->engineHeat() : 0.0f;
}
const WheelState& KVD_CarController::wheel(WheelPosition p) const {
    return sim_ ? sim_->wheel(p) : kNoWheels[static_cast<int>(p)];
}
const std::array<WheelState, 4>& KVD_CarController::wheels() const {
    return sim_ ? sim_->wheels() : kNoWheels;
}

TD_REGISTER_COMPONENT(KVD_CarController) {
    type.Field("carNumber", &KVD_CarController::carNumber);
    type.Field("canControl", &KVD_CarController::canControl);
    type.Field("gasInput", &KVD_CarController::gasInput);
    type.Field("brakeInput", &KVD_CarController::brakeInput);
    type.Field("steerInput", &KVD_CarController::steerInput);
    type.Field("handbrakeInput", &KVD_CarController::handbrakeInput);
    type.Field("headlightsOn", &KVD_CarController::headlightsOn);
    type.Field("indicatorsOn", &KVD_CarController::indicatorsOn);
    type.Field("driftingNow", &KVD_CarController::driftingNow);
    type.Field("driftAngle", &KVD_CarController::driftAngle);
    type.Field("damage", &KVD_CarController::damage);
    type.Field("repairNow", &KVD_CarController::repairNow);
    // Values derived from the simulation are registered through their const getters, while the
    // plain members above are registered as fields.
    type.Property("speed", &KVD_CarController::speed);
    type.Property("engineRPM", &KVD_CarController::engineRPM);
    type.Property("maxEngineRPM", &KVD_CarController::maxEngineRPM);
    type.Property("currentGear", &KVD_CarController::currentGear);
    type.Property("direction", &KVD_CarController::direction);
    type.Property("NGear", &KVD_CarController::NGear);
    type.Property("changingGear", &KVD_CarController::changingGear);
    type.Property("ABSAct", &KVD_CarController::ABSAct);
    type.Property("ESPAct", &KVD_CarController::ESPAct);
    type.Property("fuelTank", &KVD_CarController::fuelTank);
    type.Property("engineHeat", &KVD_CarController::engineHeat);
    type.Property("rearRightSidewaysSlip", &KVD_CarController::rearRightSidewaysSlip);
    type.Property("rearLeftSidewaysSlip", &KVD_CarController::rearLeftSidewaysSlip);
    type.Property("rearRightForwardSlip", &KVD_CarController::rearRightForwardSlip);
    type.Method("ResetCar", &KVD_CarController::ResetCar);
    type.Method("UpdateDriftState", &KVD_CarController::UpdateDriftState);
}

}  // namespace td
