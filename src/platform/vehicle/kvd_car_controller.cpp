#include "platform/vehicle/kvd_car_controller.h"

#include <cmath>

#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_catalog.h"

namespace td {
namespace {

CarGameRules* g_rules = nullptr;
const std::array<WheelState, 4> kNoWheels{};

// The wheels' rays in the real world: solid colliders only, never the car.
class WorldGroundProbe : public GroundProbe {
  public:
    explicit WorldGroundProbe(const Rigidbody* self) : self_(self) {}
    std::optional<GroundHit> Cast(Vec3 origin, Vec3 direction, float length) const override {
        auto hit = Physics::Raycast(origin, direction, length, kAllLayers,
                                    QueryTriggerInteraction::Ignore);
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

KVD_CarControllerV3::KVD_CarControllerV3() = default;
KVD_CarControllerV3::~KVD_CarControllerV3() = default;

void KVD_CarControllerV3::SetGameRules(CarGameRules* rules) {
    g_rules = rules;
}
CarGameRules* KVD_CarControllerV3::gameRules() {
    return g_rules;
}

bool KVD_CarControllerV3::SetDescription(const CarDescription& car) {
    if (auto error = ValidateCarDescription(car)) {
        Debug::LogError("KVD_CarControllerV3: car description refused: " + *error);
        sim_.reset();
        refused_ = true;
        return false;
    }
    sim_ = std::make_unique<CarSimulation>(car);
    carNumber = car.number;
    ownDescription_ = true;
    refused_ = false;
    body_ = nullptr;  // re-applies the body settings
    return true;
}

const CarDescription* KVD_CarControllerV3::description() const {
    return sim_ ? &sim_->description() : nullptr;
}

bool KVD_CarControllerV3::EnsureReady() {
    if (!sim_ && !refused_) {
        const CarDescription* car = CarCatalog::Find(carNumber);
        if (!car) {
            Debug::LogError("KVD_CarControllerV3: no car number " + std::to_string(carNumber) +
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

void KVD_CarControllerV3::Awake() {
    EnsureReady();
}

void KVD_CarControllerV3::FixedUpdate() {
    if (!EnsureReady() || body_->isKinematic) return;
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
    if (!s.IsFinite()) {
        RecoverFromBadState("the car's body");
        return;
    }

    CarInputs in;
    if (canControl) {
        in.throttle = gasInput;
        in.brake = brakeInput;
        in.steer = steerInput;
        in.handbrake = handbrakeInput;
    }
    const float dt = Time::fixedDeltaTime();
    sim_->Step(s, in, WorldGroundProbe(body_), dt, driftAngle);
    if (!s.IsFinite()) {
        RecoverFromBadState("the car simulation");
        return;
    }
    lastGood_ = s;
    hasLastGood_ = true;
    body_->SetVelocity(s.velocity);
    body_->SetAngularVelocity(s.angularVelocity);

    // An overturned car that has come to rest rights itself after a moment.
    const Vec3 up = s.rotation * Vec3(0.0f, 1.0f, 0.0f);
    const bool stuck = up.y < 0.3f && glm::length(s.velocity) < 2.0f;
    overturnedSeconds_ = stuck ? overturnedSeconds_ + dt : 0.0f;
    if (overturnedSeconds_ > 2.0f) ResetCar();

    DriftVariables();
}

void KVD_CarControllerV3::DriftVariables() {
    const WheelState& rr = wheel(WheelPosition::RearRight);
    const float slip = rr.grounded ? rr.sidewaysSlip : 0.0f;
    driftingNow = std::abs(slip) > 0.25f;
    driftAngle = std::abs(speed()) > 10.0f ? slip * 0.75f : 0.0f;
    if (g_rules) g_rules->DriftVariables(*this);
}

void KVD_CarControllerV3::OnCollisionEnter(const Collision& collision) {
    if (g_rules) g_rules->OnCarCollision(*this, collision);
    CarImpact impact;
    impact.point = collision.point;
    impact.strength = glm::length(collision.impulse);
    const float mass = sim_ ? sim_->mass() : 1000.0f;
    // Damage grows with the speed change of the hit, in m/s.
    damage += std::max(0.0f, impact.strength / mass - 1.0f);
    impact.sparks = impact.strength / mass > 2.0f;
    for (auto& listener : impactListeners_) listener(impact);
}

void KVD_CarControllerV3::AddImpactListener(std::function<void(const CarImpact&)> listener) {
    impactListeners_.push_back(std::move(listener));
}

void KVD_CarControllerV3::ResetCar() {
    if (!EnsureReady()) return;
    if (std::abs(speed()) > 10.0f && glm::length(body_->velocity()) > 3.0f) return;
    const Quat rotation = transform().rotation();
    const Vec3 fwd = rotation * Vec3(0.0f, 0.0f, 1.0f);
    const float yaw = std::atan2(fwd.x, fwd.z);
    PlaceUpright(transform().position(), glm::angleAxis(yaw, Vec3(0.0f, 1.0f, 0.0f)));
}

void KVD_CarControllerV3::PlaceUpright(Vec3 position, Quat rotation) {
    // Lift the body so the wheels drop onto the ground rather than into it.
    auto ground = Physics::Raycast(position + Vec3(0.0f, 2.0f, 0.0f), Vec3(0.0f, -1.0f, 0.0f),
                                   20.0f, kAllLayers, QueryTriggerInteraction::Ignore);
    if (ground && ground->rigidbody == body_) ground.reset();
    if (ground)
        position.y = ground->point.y + sim_->groundClearance() + 0.3f;
    else
        position.y += 1.0f;
    transform().SetPosition(position);
    transform().SetRotation(rotation);
    body_->MovePosition(position);
    body_->MoveRotation(rotation);
    body_->SetVelocity(Vec3(0.0f));
    body_->SetAngularVelocity(Vec3(0.0f));
    sim_->ResetMotion();
    driftAngle = 0.0f;
    driftingNow = false;
    overturnedSeconds_ = 0.0f;
}

void KVD_CarControllerV3::RecoverFromBadState(const char* what) {
    Debug::LogError(std::string("KVD_CarControllerV3: non-finite state from ") + what + " on '" +
                    gameObject().name + "'; car reset");
    Vec3 position = hasLastGood_ ? lastGood_.position : Vec3(0.0f);
    Quat rotation = hasLastGood_ ? lastGood_.rotation : Quat(1.0f, 0.0f, 0.0f, 0.0f);
    const Vec3 fwd = rotation * Vec3(0.0f, 0.0f, 1.0f);
    rotation = glm::angleAxis(std::atan2(fwd.x, fwd.z), Vec3(0.0f, 1.0f, 0.0f));
    PlaceUpright(position, rotation);
}

float KVD_CarControllerV3::speed() const {
    return sim_ ? sim_->speedKmh() : 0.0f;
}
float KVD_CarControllerV3::engineRPM() const {
    return sim_ ? sim_->rpm() : 0.0f;
}
float KVD_CarControllerV3::maxEngineRPM() const {
    return sim_ ? sim_->description().maxRpm : 0.0f;
}
int KVD_CarControllerV3::currentGear() const {
    return sim_ ? sim_->gearbox().gear() : 0;
}
int KVD_CarControllerV3::direction() const {
    return sim_ ? sim_->gearbox().direction() : 1;
}
bool KVD_CarControllerV3::NGear() const {
    return !sim_ || sim_->neutral();
}
bool KVD_CarControllerV3::changingGear() const {
    return sim_ && sim_->gearbox().changingGear();
}
bool KVD_CarControllerV3::ABSAct() const {
    return sim_ && sim_->absActive();
}
bool KVD_CarControllerV3::ESPAct() const {
    return sim_ && sim_->espActive();
}
float KVD_CarControllerV3::fuelTank() const {
    return sim_ ? sim_->fuel() : 0.0f;
}
float KVD_CarControllerV3::engineHeat() const {
    return sim_ ? sim_->engineHeat() : 0.0f;
}
const WheelState& KVD_CarControllerV3::wheel(WheelPosition p) const {
    return sim_ ? sim_->wheel(p) : kNoWheels[static_cast<int>(p)];
}
const std::array<WheelState, 4>& KVD_CarControllerV3::wheels() const {
    return sim_ ? sim_->wheels() : kNoWheels;
}

TD_REGISTER_COMPONENT(KVD_CarControllerV3) {
    type.Field("carNumber", &KVD_CarControllerV3::carNumber);
    type.Field("canControl", &KVD_CarControllerV3::canControl);
    type.Field("gasInput", &KVD_CarControllerV3::gasInput);
    type.Field("brakeInput", &KVD_CarControllerV3::brakeInput);
    type.Field("steerInput", &KVD_CarControllerV3::steerInput);
    type.Field("handbrakeInput", &KVD_CarControllerV3::handbrakeInput);
    type.Field("headlightsOn", &KVD_CarControllerV3::headlightsOn);
    type.Field("indicatorsOn", &KVD_CarControllerV3::indicatorsOn);
    type.Field("driftingNow", &KVD_CarControllerV3::driftingNow);
    type.Field("driftAngle", &KVD_CarControllerV3::driftAngle);
    type.Field("damage", &KVD_CarControllerV3::damage);
    type.Field("repairNow", &KVD_CarControllerV3::repairNow);
    type.Field("driftCount", &KVD_CarControllerV3::driftCount);
    type.Field("edgeDriftCount", &KVD_CarControllerV3::edgeDriftCount);
    type.Field("driftTime", &KVD_CarControllerV3::driftTime);
    type.Field("totalDrift", &KVD_CarControllerV3::totalDrift);
    type.Field("totalEdgeDrift", &KVD_CarControllerV3::totalEdgeDrift);
    type.Field("isEdgeDrift", &KVD_CarControllerV3::isEdgeDrift);
    type.Field("driftMultiply", &KVD_CarControllerV3::driftMultiply);
    type.Field("driftRecorded", &KVD_CarControllerV3::driftRecorded);
    type.Field("canHit", &KVD_CarControllerV3::canHit);
    type.Property("speed", &KVD_CarControllerV3::speed);
    type.Property("engineRPM", &KVD_CarControllerV3::engineRPM);
    type.Property("maxEngineRPM", &KVD_CarControllerV3::maxEngineRPM);
    type.Property("currentGear", &KVD_CarControllerV3::currentGear);
    type.Property("direction", &KVD_CarControllerV3::direction);
    type.Property("NGear", &KVD_CarControllerV3::NGear);
    type.Property("changingGear", &KVD_CarControllerV3::changingGear);
    type.Property("ABSAct", &KVD_CarControllerV3::ABSAct);
    type.Property("ESPAct", &KVD_CarControllerV3::ESPAct);
    type.Property("fuelTank", &KVD_CarControllerV3::fuelTank);
    type.Property("engineHeat", &KVD_CarControllerV3::engineHeat);
    type.Property("rearRightSidewaysSlip", &KVD_CarControllerV3::rearRightSidewaysSlip);
    type.Property("rearLeftSidewaysSlip", &KVD_CarControllerV3::rearLeftSidewaysSlip);
    type.Property("rearRightForwardSlip", &KVD_CarControllerV3::rearRightForwardSlip);
    type.Method("ResetCar", &KVD_CarControllerV3::ResetCar);
    type.Method("ResetPlayerCar", &KVD_CarControllerV3::ResetPlayerCar);
    type.Method("EnableHitAgain", &KVD_CarControllerV3::EnableHitAgain);
    type.Method("DriftVariables", &KVD_CarControllerV3::DriftVariables);
}

}  // namespace td
