#include "platform/vehicle/car_simulation.h"

#include <algorithm>
#include <cmath>

namespace td {
namespace {

using Mat3 = glm::mat3;

constexpr float kMinLateralSpeed = 2.0f;       // m/s; keeps slip angles calm near a standstill
constexpr float kMinLongitudinalSpeed = 3.0f;  // m/s; same for slip ratios
constexpr float kRadPerSecToRpm = 60.0f / (2.0f * kPi);
constexpr float kRollingResistance = 0.012f;  // share of the wheel's load

float Sign(float v) {
    return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f);
}

float FiniteOr(float v, float fallback) {
    return std::isfinite(v) ? v : fallback;
}

bool Finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

bool ChassisState::IsFinite() const {
    return Finite(position) && Finite(velocity) && Finite(angularVelocity) &&
           std::isfinite(rotation.w) && std::isfinite(rotation.x) && std::isfinite(rotation.y) &&
           std::isfinite(rotation.z);
}

CarSimulation::CarSimulation(const CarDescription& car)
    : car_(car), tyre_(0.14f, 0.12f, car.slideGrip), engine_(car), gearbox_(car, [&car] {
          // Top gear meets the limiter a little past the top speed, so the
          // speed limiter, not the rev limiter, ends the acceleration.
          const float wheelOmega = car.topSpeedKmh / 3.6f * 1.04f / car.wheelRadius;
          return car.maxRpm * 0.96f / kRadPerSecToRpm / (wheelOmega * car.gearRatios.back());
      }()) {
    const float length = car.bodySize.z;
    const float wheelbase = 0.62f * length;
    const float track = car.bodySize.x - 0.25f;
    const float frontZ = wheelbase * (1.0f - car.weightFront);
    const float rearZ = -wheelbase * car.weightFront;

    const float omegaN = 2.0f * kPi * car.suspensionHz;
    const float cornerMass = car.massKg * 0.25f;
    springRate_ = cornerMass * omegaN * omegaN;
    damperRate_ = 2.0f * car.dampingRatio * std::sqrt(springRate_ * cornerMass);
    const float sag = kGravity / (omegaN * omegaN);
    const float mountY = -car.centreOfMassHeight + (car.suspensionTravel - sag);

    setup_[0] = {Vec3(-track * 0.5f, mountY, frontZ), true, false};
    setup_[1] = {Vec3(track * 0.5f, mountY, frontZ), true, false};
    setup_[2] = {Vec3(-track * 0.5f, mountY, rearZ), false, true};
    setup_[3] = {Vec3(track * 0.5f, mountY, rearZ), false, true};

    const float m = car.massKg;
    const Vec3 d = car.bodySize;
    inertia_ = Vec3(m / 12.0f * (d.y * d.y + d.z * d.z), m / 12.0f * (d.x * d.x + d.z * d.z),
                    m / 12.0f * (d.x * d.x + d.y * d.y));
    wheelInertia_ = 0.6f * 20.0f * car.wheelRadius * car.wheelRadius * 2.0f;
    const float vDesign = car.topSpeedKmh / 3.6f * 1.12f;
    dragCoefficient_ = 0.85f * car.powerKw * 1000.0f / (vDesign * vDesign * vDesign);
    fuel_ = car.fuelCapacity;
    for (auto& w : wheels_) w.radius = car.wheelRadius;
    ResetMotion();
}

Vec3 CarSimulation::WheelRestPosition(int wheel) const {
    return Vec3(setup_[wheel].mount.x, -car_.centreOfMassHeight, setup_[wheel].mount.z);
}

void CarSimulation::ResetMotion() {
    gearbox_.Reset();
    steerInput_ = 0.0f;
    rpm_ = car_.idleRpm;
    speedKmh_ = 0.0f;
    neutral_ = true;
    absActive_ = espActive_ = false;
    espYaw_ = 0.0f;
    drifting_ = false;
    holdTarget_ = holdGain_ = straighten_ = 0.0f;
    hasDriftAngle_ = false;
    for (int i = 0; i < 4; ++i) {
        WheelState& w = wheels_[i];
        const float r = w.radius;
        w = WheelState{};
        w.radius = r;
        spinAngle_[i] = 0.0f;
    }
}

void CarSimulation::ChooseDirection(const CarInputs& in, float forwardSpeed) {
    const int dir = gearbox_.direction();
    if (dir > 0 && in.brake > 0.1f && in.throttle < 0.05f && forwardSpeed < 0.8f)
        gearbox_.SetDirection(-1);
    else if (dir < 0 && in.throttle > 0.1f && in.brake < 0.05f && forwardSpeed > -0.8f)
        gearbox_.SetDirection(1);
}

void CarSimulation::UpdateDrift(const CarInputs& in, float beta, float planarSpeed, bool spun) {
    const bool onIt = in.throttle > 0.2f || in.handbrake;
    const float angle = std::abs(beta);
    if (!drifting_)
        drifting_ = onIt && !spun && angle > 0.22f && planarSpeed > 8.0f;
    else if (!onIt || spun || angle < 0.1f || planarSpeed < 5.0f)
        drifting_ = false;
    // The throttle picks the angle between the narrowest and the widest.
    // The steering holds the line; only past the middle of its travel does
    // it move the angle: counter-steer (steering the way the car slides)
    // narrows it to nothing, steering into the turn swings it wider.
    const float counter = steerInput_ * Sign(beta);
    const float widest = car_.maxDriftAngle * kDeg2Rad;
    const float past = std::max(0.0f, std::abs(counter) - 0.4f) / 0.6f;
    float target = kDriftNarrowest + (widest - kDriftNarrowest) * in.throttle;
    target += counter > 0.0f ? -past * widest : past * past * kDriftIntoTurn;
    holdTarget_ = Sign(beta) * std::max(target, 0.0f);
    // Without gas there is nothing to hold; easing off fades the hold in.
    const float firm = std::clamp((in.throttle - 0.1f) / 0.2f, 0.0f, 1.0f);
    holdGain_ = drifting_ && !in.handbrake ? firm : 0.0f;
    // Not under braking: braking into a corner is meant to loosen the rear.
    straighten_ = in.handbrake || in.brake > 0.1f ? 0.0f : 1.0f - firm;
}

float CarSimulation::SteerAngleFor(float steerInput, float speed, float driftAngle, float beta,
                                   bool handbrake) const {
    // With the handbrake up the wheel keeps its full lock, to swing the tail:
    // no steering about the travel, no counter-steer help.
    if (drifting_ && !handbrake) {
        // In a held drift the wheel steers about the direction of travel, so
        // a full counter-steer press points the front wheels a little past
        // the slide instead of snapping the car back the other way.
        // A drift car's steering lock: the wheels follow a wide slide.
        const float lock = std::max(car_.steerAngleLow, kDriftLock);
        const float along = std::clamp(beta * kRad2Deg, -lock, lock);
        return std::clamp(along + steerInput * kDriftSteerLock, -lock, lock);
    }
    // Less lock at speed keeps a fast car from snapping round on a full
    // keyboard press; the drift help turns the front wheels into a slide.
    const float fade = std::clamp(std::abs(speed) * 3.6f / car_.steerFadeKmh, 0.0f, 1.0f);
    const float lock = car_.steerAngleLow + (car_.steerAngleHigh - car_.steerAngleLow) * fade;
    const float help = handbrake ? 0.0f : car_.counterSteer * driftAngle * kRad2Deg;
    return std::clamp(steerInput * lock + help, -car_.steerAngleLow, car_.steerAngleLow);
}

float CarSimulation::EngineTorque(float throttle, float drivenOmega, float dt) {
    const float ratio = gearbox_.Ratio();
    if (ratio == 0.0f) {
        // Clutch open while changing: the engine falls back towards idle.
        rpm_ += (car_.idleRpm - rpm_) * std::min(1.0f, dt * 3.0f);
        return 0.0f;
    }
    const float wheelRpm = std::abs(drivenOmega * ratio) * kRadPerSecToRpm;
    float rpm = std::max(wheelRpm, car_.idleRpm);
    if (gearbox_.gear() == 0) {
        // Slipping clutch on a launch holds the engine near its torque peak.
        const float launch = car_.idleRpm + throttle * (car_.peakTorqueRpm - car_.idleRpm) * 0.9f;
        rpm = std::max(rpm, launch);
    }
    rpm_ = std::min(rpm, car_.maxRpm + 150.0f);
    float torque;
    if (throttle > 0.01f && fuel_ > 0.0f) {
        torque = throttle * engine_.FullTorque(rpm_);
    } else {
        const float rolling = std::clamp(wheelRpm / car_.idleRpm - 1.0f, 0.0f, 1.0f);
        torque = engine_.EngineBraking(rpm_) * rolling;
    }
    return torque * ratio * 0.9f;  // wheel torque of both driven wheels
}

void CarSimulation::Step(ChassisState& s, const CarInputs& rawInputs, const GroundProbe& ground,
                         float dt, float driftAngle) {
    const CarInputs in = rawInputs.Sanitized();
    driftAngle = std::clamp(FiniteOr(driftAngle, 0.0f), -1.0f, 1.0f);
    const Mat3 R = glm::mat3_cast(s.rotation);
    const Vec3 up = R[1];
    const Vec3 fwd = R[2];
    const float forwardSpeed = glm::dot(s.velocity, fwd);

    ChooseDirection(in, forwardSpeed);
    const bool forward = gearbox_.direction() > 0;
    float drivePedal = forward ? in.throttle : in.brake;
    const float brakePedal = forward ? in.brake : in.throttle;
    // Speed limiter: the top speed forward, a walking pace and a bit backwards.
    const float limit = forward ? car_.topSpeedKmh / 3.6f : 30.0f / 3.6f;
    drivePedal *= std::clamp((limit - std::abs(forwardSpeed)) / (0.02f * limit), 0.0f, 1.0f);
    if (in.handbrake) drivePedal = 0.0f;  // clutch in with the handbrake up

    // Steering moves at a finite rate so a key press feels like a hand.
    const float steerRate = (std::abs(in.steer) < std::abs(steerInput_) ? 7.0f : 4.5f) * dt;
    steerInput_ += std::clamp(in.steer - steerInput_, -steerRate, steerRate);
    const Vec3 planar = s.velocity - up * glm::dot(s.velocity, up);
    const float planarSpeed = glm::length(planar);
    const float along = std::abs(glm::dot(planar, fwd));
    const float beta = planarSpeed > 1.0f ? std::atan2(glm::dot(planar, R[0]), along) : 0.0f;
    // Sliding tail first while in a forward gear: the car has spun round.
    const bool spun = forward && glm::dot(planar, fwd) < -1.0f;
    UpdateDrift(in, beta, planarSpeed, spun);
    // Travel direction at the front axle: the yaw swings the nose across the slide.
    const Vec3 frontVelocity = s.velocity + glm::cross(s.angularVelocity, R * setup_[0].mount);
    const float frontBeta = planarSpeed > 1.0f
                                ? std::atan2(glm::dot(frontVelocity, R[0]),
                                             std::max(std::abs(glm::dot(frontVelocity, fwd)), 1.0f))
                                : 0.0f;
    const float frontAngle =
        SteerAngleFor(steerInput_, forwardSpeed, driftAngle, frontBeta, in.handbrake);
    wheels_[0].steerAngle = wheels_[1].steerAngle = frontAngle;
    wheels_[2].steerAngle = wheels_[3].steerAngle = 0.0f;

    // Stability control: brake the outer front wheel against a slide the
    // driver is not asking for (no handbrake, little throttle).
    const float rearSlip = 0.5f * (wheels_[2].sidewaysSlip + wheels_[3].sidewaysSlip);
    espYaw_ = 0.0f;
    espActive_ = false;
    if (car_.esp && !in.handbrake && in.throttle < 0.35f && std::abs(forwardSpeed) > 6.0f &&
        std::abs(rearSlip) > 0.12f) {
        espYaw_ = Sign(rearSlip) * std::clamp((std::abs(rearSlip) - 0.12f) * 4.0f, 0.0f, 1.0f);
        espActive_ = true;
    }

    const float probeLength = car_.suspensionTravel + car_.wheelRadius + 0.25f;
    for (int i = 0; i < 4; ++i) {
        const Vec3 origin = s.position + R * setup_[i].mount;
        const auto hit = ground.Cast(origin, -up, probeLength);
        probes_[i].hit = hit.has_value();
        if (hit) {
            probes_[i].point = hit->point;
            probes_[i].normal = hit->normal;
        }
    }

    absActive_ = false;
    const float h = dt / static_cast<float>(kSubSteps);
    for (int k = 0; k < kSubSteps; ++k) {
        const float drivenOmega = 0.5f * (wheels_[2].angularVelocity + wheels_[3].angularVelocity);
        const float drive = EngineTorque(drivePedal, drivenOmega, h);
        SubStep(s, in, drive, brakePedal, h);
    }
    // The gearbox shifts on road speed, like an automatic's output shaft, so
    // wheelspin or a locked axle in a drift does not make it hunt. It is the
    // speed over the ground, not along the heading: a car sliding sideways
    // keeps its gear instead of dropping to first and hitting the limiter.
    if (!in.handbrake) {
        const Vec3 upNow = glm::mat3_cast(s.rotation)[1];
        const float roadSpeed = glm::length(s.velocity - upNow * glm::dot(s.velocity, upNow));
        const float roadRpm =
            roadSpeed / car_.wheelRadius * gearbox_.RatioOf(gearbox_.gear()) * kRadPerSecToRpm;
        gearbox_.Update(roadRpm, car_.maxRpm, car_.idleRpm, dt);
    } else {
        gearbox_.Update(0.5f * (car_.maxRpm + car_.idleRpm), car_.maxRpm, car_.idleRpm, dt);
    }
    FinishStep(s, in, dt);
}

void CarSimulation::SubStep(ChassisState& s, const CarInputs& in, float drive, float brakePedal,
                            float h) {
    const Mat3 R = glm::mat3_cast(s.rotation);
    const Vec3 up = R[1];
    const float m = car_.massKg;
    const float r = car_.wheelRadius;
    const float travel = car_.suspensionTravel;
    const float forwardSpeed = glm::dot(s.velocity, R[2]);

    Vec3 force(0.0f, -kGravity * m, 0.0f);
    Vec3 torque(0.0f);
    force -= dragCoefficient_ * glm::length(s.velocity) * s.velocity;
    force -= up * (car_.downforce * forwardSpeed * forwardSpeed);

    // Pass 1: suspension geometry and spring loads.
    std::array<float, 4> load{};
    std::array<float, 4> compression{};
    std::array<bool, 4> contact{};
    std::array<Vec3, 4> contactPoint{};
    for (int i = 0; i < 4; ++i) {
        const Vec3 mount = s.position + R * setup_[i].mount;
        const Probe& p = probes_[i];
        const float facing = glm::dot(p.normal, up);
        if (!p.hit || facing < 0.2f) continue;
        const float t = glm::dot(p.normal, mount - p.point) / facing;
        const float springLength = t - r;
        if (springLength > travel) continue;
        const float c = travel - springLength;
        const Vec3 mountVelocity = s.velocity + glm::cross(s.angularVelocity, mount - s.position);
        const float closing = -glm::dot(p.normal, mountVelocity) / facing;
        float fz = springRate_ * std::min(c, travel) + damperRate_ * closing;
        if (c > travel) fz += 12.0f * springRate_ * (c - travel) + damperRate_ * closing;
        contact[i] = true;
        compression[i] = c;
        load[i] = fz;
        contactPoint[i] = mount - up * t;
    }
    // Anti-roll bars move load from the compressed side to the other.
    for (int axle = 0; axle < 2; ++axle) {
        const int left = axle * 2, right = axle * 2 + 1;
        const float shift = car_.antiRoll * springRate_ * (compression[left] - compression[right]);
        if (contact[left]) load[left] += shift;
        if (contact[right]) load[right] -= shift;
    }

    // Pass 2: wheel spin, tyre forces.
    for (int i = 0; i < 4; ++i) {
        WheelState& w = wheels_[i];
        const WheelSetup& su = setup_[i];
        const bool rear = !su.front;
        const float driveTorque = su.driven ? drive * 0.5f : 0.0f;
        float brakeTorque = brakePedal * car_.brakeTorque * (su.front ? 1.15f : 0.85f);
        if (car_.abs && brakePedal > 0.0f && w.forwardSlip < (su.front ? -0.08f : -0.18f) &&
            std::abs(forwardSpeed) > 3.0f) {
            brakeTorque *= 0.2f;  // release and let the wheel roll again
            absActive_ = true;
        }
        if (rear && in.handbrake) brakeTorque += car_.handbrakeTorque;
        if (su.front && espYaw_ != 0.0f && ((i == 1) == (espYaw_ > 0.0f)))
            brakeTorque += std::abs(espYaw_) * car_.brakeTorque * 0.8f;

        const float omega0 = w.angularVelocity;
        auto applyBrake = [&](auto solve) {
            const float free = solve(driveTorque);
            if (brakeTorque <= 0.0f) return free;
            const float dir = omega0 != 0.0f ? Sign(omega0) : Sign(free);
            const float braked = solve(driveTorque - dir * brakeTorque);
            return Sign(braked) != dir ? 0.0f : braked;  // brakes stop a wheel, never reverse it
        };

        if (!contact[i] || load[i] <= 0.0f) {
            w.grounded = false;
            w.load = 0.0f;
            w.compression = 0.0f;
            w.sidewaysSlip = w.forwardSlip = 0.0f;
            w.angularVelocity = applyBrake([&](float t) { return omega0 + h / wheelInertia_ * t; });
            w.angularVelocity *= 1.0f - 0.5f * h;  // bearing drag in the air
            spinAngle_[i] += w.angularVelocity * h;
            continue;
        }

        // Rolling resistance: a car left to coast comes to rest.
        brakeTorque += kRollingResistance * load[i] * r;
        const Vec3 n = probes_[i].normal;
        const float steer = su.front ? w.steerAngle * kDeg2Rad : 0.0f;
        const Vec3 heading = R * Vec3(std::sin(steer), 0.0f, std::cos(steer));
        const Vec3 f = glm::normalize(heading - n * glm::dot(heading, n));
        const Vec3 side = glm::cross(n, f);  // the wheel's right on the ground
        const Vec3 vContact =
            s.velocity + glm::cross(s.angularVelocity, contactPoint[i] - s.position);
        const float vLong = glm::dot(vContact, f);
        const float vLat = glm::dot(vContact, side);
        const float friction = car_.grip * (rear ? car_.rearGrip : 1.0f) * load[i];
        const float slipAngle = std::atan2(vLat, std::max(std::abs(vLong), kMinLateralSpeed));
        const float vd = std::max(std::abs(vLong), kMinLongitudinalSpeed);

        // Wheel spin, implicit in the tyre's linear stiffness so a light wheel
        // on a heavy car stays stable; redone explicitly once the tyre slides.
        const float stiffness = friction * tyre_.InitialSlope() / tyre_.peakSlipRatio();
        const float a = h * stiffness * r / (wheelInertia_ * vd);
        const float omega = applyBrake(
            [&](float t) { return (omega0 + h / wheelInertia_ * t + a * vLong) / (1.0f + a * r); });
        float slipRatio = (omega * r - vLong) / vd;
        TyreForce tf = tyre_.Force(slipAngle, slipRatio, friction);
        float newOmega = omega;
        if (tf.combinedSlip > 1.0f) {
            newOmega = applyBrake(
                [&](float t) { return omega0 + h / wheelInertia_ * (t - tf.longitudinal * r); });
            slipRatio = (newOmega * r - vLong) / vd;
            tf = tyre_.Force(slipAngle, slipRatio, friction);
        }
        w.angularVelocity = newOmega;
        spinAngle_[i] += newOmega * h;

        const Vec3 tyreForce = f * tf.longitudinal + side * tf.lateral;
        // Tyre forces act at the hub height: the body rolls without tripping.
        const Vec3 hub = contactPoint[i] + n * r;
        force += n * load[i] + tyreForce;
        torque += glm::cross(contactPoint[i] - s.position, n * load[i]) +
                  glm::cross(hub - s.position, tyreForce);

        w.grounded = true;
        w.contactPoint = contactPoint[i];
        w.normal = n;
        w.sidewaysSlip = slipAngle;
        w.forwardSlip = std::clamp(slipRatio, -1.0f, 10.0f);
        w.load = load[i];
        w.compression = compression[i];
    }

    torque += DriftAssist(s, R, h);

    // Chassis motion, semi-implicit Euler.
    s.velocity += force / m * h;
    const Vec3 invI = 1.0f / inertia_;
    const Vec3 localOmega = glm::transpose(R) * s.angularVelocity;
    const Vec3 localTorque = glm::transpose(R) * torque;
    const Vec3 gyro = glm::cross(localOmega, inertia_ * localOmega);
    s.angularVelocity += R * ((localTorque - gyro) * invI) * h;
    s.position += s.velocity * h;
    const Quat spin(0.0f, s.angularVelocity.x, s.angularVelocity.y, s.angularVelocity.z);
    s.rotation = glm::normalize(s.rotation + spin * s.rotation * (0.5f * h));
}

Vec3 CarSimulation::DriftAssist(const ChassisState& s, const glm::mat3& R, float h) {
    // A slide is steered by the drift angle (velocity against heading), not
    // by yaw: damp how fast that angle changes and, in a held drift, pull
    // it towards the angle the driver asks for. Grip driving and a car that
    // has spun round are left alone.
    const Vec3 planar = s.velocity - R[1] * glm::dot(s.velocity, R[1]);
    const float speed = glm::length(planar);
    // Travelling tail first the angle's rate turns against the yaw: damping
    // it would wind the spin up instead of calming it.
    if (speed < 4.0f || glm::dot(planar, R[2]) < 0.0f ||
        !(wheels_[2].grounded || wheels_[3].grounded)) {
        hasDriftAngle_ = false;
        return Vec3(0.0f);
    }
    const float beta = std::atan2(glm::dot(planar, R[0]), std::abs(glm::dot(planar, R[2])));
    const float rate = hasDriftAngle_ ? (beta - lastDriftAngle_) / h : 0.0f;
    lastDriftAngle_ = beta;
    hasDriftAngle_ = true;
    const float slide = std::clamp((std::abs(beta) - 0.08f) / 0.2f, 0.0f, 1.0f) *
                        std::clamp((speed - 4.0f) / 4.0f, 0.0f, 1.0f);
    if (slide <= 0.0f) return Vec3(0.0f);
    float yawAccel = slide * kDriftDamping * rate;
    // A positive yaw turns the nose right, towards a slide to the right.
    if (holdGain_ > 0.0f && Sign(beta) == Sign(holdTarget_))
        yawAccel +=
            holdGain_ * (kDriftHoldSpring * (beta - holdTarget_) + kDriftHoldDamping * rate);
    // Off the gas and the handbrake the car straightens out of a slide.
    yawAccel += slide * straighten_ * kDriftStraighten * beta;
    return R[1] * (inertia_.y * yawAccel);
}

void CarSimulation::FinishStep(const ChassisState& s, const CarInputs& in, float dt) {
    const Mat3 R = glm::mat3_cast(s.rotation);
    const Vec3 up = R[1];
    speedKmh_ = glm::dot(s.velocity, R[2]) * 3.6f;
    for (int i = 0; i < 4; ++i) {
        WheelState& w = wheels_[i];
        const Vec3 mount = s.position + R * setup_[i].mount;
        w.worldPosition =
            w.grounded ? w.contactPoint + w.normal * w.radius : mount - up * car_.suspensionTravel;
        w.worldRotation = s.rotation * glm::angleAxis(w.steerAngle * kDeg2Rad, Vec3(0, 1, 0)) *
                          glm::angleAxis(spinAngle_[i], Vec3(1, 0, 0));
        spinAngle_[i] = std::fmod(spinAngle_[i], 2.0f * kPi);
    }
    neutral_ = std::abs(speedKmh_) < 0.5f && in.throttle < 0.05f && in.brake < 0.05f;

    // Tanks and heat move slowly; they only light the warning lamps.
    const float load = in.throttle * rpm_ / car_.maxRpm;
    fuel_ = std::max(0.0f, fuel_ - (0.0004f + 0.008f * load) * car_.powerKw / 110.0f * dt);
    const float heatTarget = 80.0f + 45.0f * load * load;
    engineHeat_ += (heatTarget - engineHeat_) * std::min(1.0f, 0.03f * dt);
}

}  // namespace td
