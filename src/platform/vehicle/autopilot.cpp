#include "platform/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

constexpr float kDriftMinSpeed = 40.0f / 3.6f;   // a handbrake flick turns the car in from here
constexpr float kDriftCornerSpan = 20.0f;        // metres ahead of the car
constexpr float kDriftHoldSpeed = 38.0f / 3.6f;  // the gas holds the slide near this
constexpr float kStuckSpeed = 1.0f;              // m/s: below this with the gas on, stuck
constexpr float kStuckAfter = 1.5f;              // s at a crawl before backing off
constexpr float kReverseFor = 1.2f;              // s of backing off

Vec3 Flat(Vec3 v) {
    const Vec3 f(v.x, 0.0f, v.z);
    const float len = glm::length(f);
    return len > 1e-4f ? f / len : Vec3(0.0f, 0.0f, 1.0f);
}

// Angle from a to b on the ground, + when b lies to the right of a.
float SignedAngle(Vec3 a, Vec3 b) {
    return std::atan2(b.x * a.z - b.z * a.x, glm::dot(a, b));
}

float Sign(float v) {
    return v < 0.0f ? -1.0f : 1.0f;
}

}  // namespace

void Autopilot::TurnOn() {
    driving = true;
    arrived = false;
    stopping_ = false;
    phase_ = DriftPhase::None;
    phaseSeconds_ = 1.0f;
    stuckSeconds_ = reverseSeconds_ = 0.0f;
    if (!route) return;
    // A looping route is driven from wherever the car stands, so the laps
    // count from there; an open route always ends at its last point.
    progress = route->NearestDistance(transform().position());
    goal = route->loop ? progress + route->Length() * static_cast<float>(std::max(laps, 1))
                       : route->Length();
}

void Autopilot::TurnOff() {
    driving = false;
    phase_ = DriftPhase::None;
    if (auto* car = GetComponent<KVD_CarController>()) {
        car->gasInput = car->brakeInput = car->steerInput = 0.0f;
        car->handbrakeInput = false;
    }
}

float Autopilot::RouteTurn(float from, float to) const {
    return route->TurnBetween(from, to);
}

bool Autopilot::DriftableCorner(float from) const {
    // Far enough from the end that the slide is over before the car must stop.
    return drift && !stopping_ && goal - from > 50.0f &&
           std::abs(RouteTurn(from, from + kDriftCornerSpan)) > driftMinTurn;
}

float Autopilot::CornerSpeed(float from) const {
    // Slowest speed the next 40 m allow: v^2 = a R, with the turn radius
    // judged from the heading change over 8 m pieces. A corner it will drift
    // is entered at drifting speed: the slide itself scrubs the speed off.
    float slowest = cruiseKmh / 3.6f;
    const float driftEntry =
        DriftableCorner(from) || phase_ != DriftPhase::None ? driftEntryKmh / 3.6f : 0.0f;
    for (float ahead = 4.0f; ahead <= 40.0f; ahead += 4.0f) {
        const float turn = std::abs(RouteTurn(from + ahead - 8.0f, from + ahead));
        if (turn < 1e-3f) continue;
        const float radius = 8.0f / turn;
        // Further corners may be braked for later.
        const float grip = std::sqrt(cornerGrip * radius);
        const float allowed = std::sqrt(grip * grip + 2.0f * 5.0f * std::max(0.0f, ahead - 8.0f));
        slowest = std::min(slowest, std::max(allowed, radius > 8.0f ? driftEntry : 0.0f));
    }
    return std::max(slowest, 4.0f);
}

Vec3 Autopilot::Aim(float ahead) const {
    const float end = route->loop ? goal + ahead : route->Length();
    Vec3 direction;
    const Vec3 on = route->PointAt(std::min(progress + ahead, end), &direction);
    if (lineOffset == 0.0f || !std::isfinite(lineOffset)) return on;
    const Vec3 along = Flat(direction);
    return on + Vec3(along.z, 0.0f, -along.x) * lineOffset;  // right of the direction of travel
}

bool Autopilot::Unstick(float speed, float targetSpeed, float dt, Controls& out) {
    if (reverseSeconds_ > 0.0f) {
        // Backwards with the wheel turned the other way, so the nose comes
        // round towards the route.
        reverseSeconds_ -= dt;
        const Controls ahead = out;
        out = Controls{};
        out.brake = 1.0f;
        out.steer = -ahead.steer;
        return true;
    }
    const bool pushing = !stopping_ && targetSpeed > 2.0f && std::abs(speed) < kStuckSpeed;
    stuckSeconds_ = pushing ? stuckSeconds_ + dt : 0.0f;
    if (stuckSeconds_ < kStuckAfter) return false;
    stuckSeconds_ = 0.0f;
    // Facing away from the route, it backs off further to come round.
    Vec3 along;
    route->PointAt(progress, &along);
    const bool away = glm::dot(Flat(transform().forward()), Flat(along)) < 0.3f;
    reverseSeconds_ = away ? 2.0f * kReverseFor : kReverseFor;
    phase_ = DriftPhase::None;
    return false;
}

Autopilot::Controls Autopilot::Grip(float speed, float targetSpeed) const {
    Controls c;
    // Pure pursuit on a point further ahead at speed.
    const Vec3 pos = transform().position();
    const float look = LookAhead(speed);
    const Vec3 aim = Aim(look);
    const Vec3 local = glm::inverse(transform().rotation()) * (aim - pos);
    const float angle = std::atan2(local.x, std::max(local.z, 0.1f));
    c.steer = std::clamp(angle * 2.2f, -1.0f, 1.0f);

    const float err = targetSpeed - speed;
    if (err > 0.0f)
        c.gas = std::clamp(err * 0.5f, 0.15f, 1.0f);
    else if (err < -1.5f || (stopping_ && speed > 1.0f))
        // Down to walking pace on the brake; the handbrake holds the last
        // metre, since the brake held at a standstill would select reverse.
        c.brake = std::clamp(-err * 0.25f, stopping_ ? 0.3f : 0.0f, 1.0f);
    return c;
}

bool Autopilot::Drift(float speed, float dt, Controls& out) {
    const Vec3 pos = transform().position();
    const Vec3 nose = Flat(transform().forward());
    const auto* body = GetComponent<Rigidbody>();
    const Vec3 velocity = body ? body->velocity() : Vec3(0.0f);
    const float planarSpeed = glm::length(Vec3(velocity.x, 0.0f, velocity.z));
    const Vec3 travel = planarSpeed > 1.0f ? Flat(velocity) : nose;
    const float slide = SignedAngle(nose, travel);  // + when the car travels to its right
    phaseSeconds_ += dt;

    if (phase_ == DriftPhase::None) {
        if (phaseSeconds_ < 1.0f || speed < kDriftMinSpeed || !DriftableCorner(progress))
            return false;
        turnSign_ = Sign(RouteTurn(progress, progress + kDriftCornerSpan));
        phase_ = DriftPhase::Flick;
        phaseSeconds_ = 0.0f;
    }
    if (stopping_ && phase_ != DriftPhase::Exit) {
        phase_ = DriftPhase::Exit;
        phaseSeconds_ = 0.0f;
    }

    if (phase_ == DriftPhase::Flick) {
        // Wheel turned in, rear wheels locked: the tail steps out.
        out = Controls{};
        out.handbrake = true;
        out.steer = turnSign_;
        if (phaseSeconds_ < 0.15f || (std::abs(slide) < 0.3f && phaseSeconds_ < 0.6f)) return true;
        phase_ = DriftPhase::Hold;
        phaseSeconds_ = 0.0f;
    }

    if (phase_ == DriftPhase::Hold) {
        // The slide is over once the road ahead runs straight and the car
        // travels along it, or when it has gone wrong (too slow, off line).
        Vec3 ahead;
        route->PointAt(progress + 8.0f, &ahead);
        const float turnLeft = RouteTurn(progress, progress + 12.0f) * turnSign_;
        const float headingLeft = SignedAngle(travel, Flat(ahead)) * turnSign_;
        const Vec3 line = route->PointAt(progress) - pos;
        const float offLine = std::hypot(line.x, line.z);
        const bool straight = turnLeft < 0.25f && headingLeft < 0.25f;
        // Spinning: the nose has come round too far past the direction of travel.
        const bool spinning = std::abs(slide) > 1.1f;
        if (straight || spinning || planarSpeed < 6.0f || phaseSeconds_ > 4.0f || offLine > 5.0f) {
            phase_ = DriftPhase::Exit;
            phaseSeconds_ = 0.0f;
        } else {
            // In a held slide the wheel sets how tightly the car curves:
            // about 0.02 1/m with it straight, 0.05 1/m more per unit turned
            // in, wider on a little counter-steer. Aim the direction of
            // travel, not the nose, at a point ahead.
            const float look = 6.0f + 0.3f * planarSpeed;
            const Vec3 aim = Aim(look);
            const float alpha = SignedAngle(travel, Flat(aim - pos));
            const float curve = 2.0f * std::sin(alpha) / look * turnSign_;
            out = Controls{};
            out.steer = turnSign_ * std::clamp((curve - 0.02f) / 0.05f, -0.4f, 1.0f);
            out.gas = std::clamp(0.6f + (kDriftHoldSpeed - planarSpeed) * 0.15f, 0.25f, 1.0f);
            return true;
        }
    }

    // Exit: off the gas the car stops holding the slide, and the grip
    // steering (with the car's own counter-steer help) straightens it.
    if (std::abs(slide) > 0.12f && phaseSeconds_ < 1.0f) {
        out.gas = std::min(out.gas, 0.1f);
        out.handbrake = false;
        return true;
    }
    phase_ = DriftPhase::None;
    phaseSeconds_ = 0.0f;
    return false;
}

void Autopilot::FixedUpdate() {
    auto* car = GetComponent<KVD_CarController>();
    if (!driving || !car || !route || route->SegmentCount() == 0) return;
    const float dt = Time::fixedDeltaTime();
    const Vec3 pos = transform().position();

    // Progress only moves forward, within reach of where it was.
    const float window = 15.0f;
    float best = progress, bestDist = 1e30f;
    for (float s = progress - 2.0f; s <= progress + window; s += 0.5f) {
        const float d = glm::length(route->PointAt(s) - pos);
        if (d < bestDist) {
            bestDist = d;
            best = s;
        }
    }
    progress = std::max(progress, best);
    const float left = goal - progress;

    const float speed = car->speed() / 3.6f;
    float targetSpeed = CornerSpeed(progress);
    if (left < 30.0f) targetSpeed = std::min(targetSpeed, std::max(0.0f, left - 3.0f) * 0.6f);
    if (speedCapKmh > 0.0f) targetSpeed = std::min(targetSpeed, speedCapKmh / 3.6f);
    if (left < 3.0f || stopping_) {
        stopping_ = true;
        targetSpeed = 0.0f;
    }

    Controls c = Grip(speed, targetSpeed);
    if (!Unstick(speed, targetSpeed, dt, c)) Drift(speed, dt, c);

    const bool still = stopping_ && std::abs(speed) < 0.5f;
    if (still) {
        arrived = true;
        driving = false;
        c = Controls{};
    }
    car->gasInput = c.gas;
    car->brakeInput = c.handbrake ? 0.0f : c.brake;
    car->steerInput = c.steer;
    car->handbrakeInput = c.handbrake || (stopping_ && std::abs(speed) < 1.0f);
}

TD_REGISTER_COMPONENT(Autopilot) {
    type.Field("route", &Autopilot::route);
    type.Field("driving", &Autopilot::driving);
    type.Field("arrived", &Autopilot::arrived);
    type.Field("laps", &Autopilot::laps);
    type.Field("cruiseKmh", &Autopilot::cruiseKmh);
    type.Field("drift", &Autopilot::drift);
    type.Field("driftEntryKmh", &Autopilot::driftEntryKmh);
    type.Field("driftMinTurn", &Autopilot::driftMinTurn);
    type.Field("lineOffset", &Autopilot::lineOffset);
    type.Field("speedCapKmh", &Autopilot::speedCapKmh);
    type.Field("progress", &Autopilot::progress);
    type.Field("goal", &Autopilot::goal);
    type.Method("TurnOn", &Autopilot::TurnOn);
    type.Method("TurnOff", &Autopilot::TurnOff);
    type.Method("SetDriving", &Autopilot::SetDriving);
}

}  // namespace td
