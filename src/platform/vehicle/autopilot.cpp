#include "platform/vehicle/autopilot.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/vehicle/kvd_car_controller.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {

void Autopilot::TurnOn() {
    driving = true;
    arrived = false;
    stopping_ = false;
    if (!route) return;
    // A looping route is driven from wherever the car stands, so the laps
    // count from there; an open route always ends at its last point.
    progress = route->NearestDistance(transform().position());
    goal = route->loop ? progress + route->Length() * static_cast<float>(std::max(laps, 1))
                       : route->Length();
}

void Autopilot::TurnOff() {
    driving = false;
    if (auto* car = GetComponent<KVD_CarControllerV3>()) {
        car->gasInput = car->brakeInput = car->steerInput = 0.0f;
        car->handbrakeInput = false;
    }
}

float Autopilot::CornerSpeed(float from) const {
    // Slowest speed the next 40 m allow: v^2 = a R, with the turn radius
    // judged from the heading change over 8 m pieces.
    float slowest = cruiseKmh / 3.6f;
    Vec3 d0;
    route->PointAt(from, &d0);
    for (float ahead = 4.0f; ahead <= 40.0f; ahead += 4.0f) {
        Vec3 d1;
        route->PointAt(from + ahead, &d1);
        Vec3 da;
        route->PointAt(from + ahead - 8.0f, &da);
        const float turn = std::acos(std::clamp(
            glm::dot(glm::normalize(Vec3(da.x, 0, da.z)), glm::normalize(Vec3(d1.x, 0, d1.z))),
            -1.0f, 1.0f));
        if (turn < 1e-3f) continue;
        const float radius = 8.0f / turn;
        // Further corners may be braked for later.
        const float allowed =
            std::sqrt(cornerGrip * radius + 2.0f * 5.0f * std::max(0.0f, ahead - 8.0f));
        slowest = std::min(slowest, allowed);
    }
    return std::max(slowest, 4.0f);
}

void Autopilot::FixedUpdate() {
    auto* car = GetComponent<KVD_CarControllerV3>();
    if (!driving || !car || !route || route->SegmentCount() == 0) return;
    const float dt = Time::fixedDeltaTime();
    const Vec3 pos = transform().position();
    const float length = route->Length();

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
    if (left < 3.0f || stopping_) {
        stopping_ = true;
        targetSpeed = 0.0f;
    }

    // Pure pursuit on a point further ahead at speed.
    const float look = 5.0f + std::abs(speed) * 0.45f;
    const Vec3 aim = route->PointAt(std::min(progress + look, route->loop ? goal + look : length));
    const Vec3 local = glm::inverse(transform().rotation()) * (aim - pos);
    const float angle = std::atan2(local.x, std::max(local.z, 0.1f));
    float steer = std::clamp(angle * 2.2f, -1.0f, 1.0f);

    float gas = 0.0f, brake = 0.0f;
    const float err = targetSpeed - speed;
    if (err > 0.0f)
        gas = std::clamp(err * 0.5f, 0.15f, 1.0f);
    else if (err < -1.5f || (stopping_ && speed > 1.0f))
        // Down to walking pace on the brake; the handbrake holds the last
        // metre, since the brake held at a standstill would select reverse.
        brake = std::clamp(-err * 0.25f, stopping_ ? 0.3f : 0.0f, 1.0f);

    // A sharp corner at drifting speed: a short handbrake flick turns in.
    driftCooldown_ = std::max(0.0f, driftCooldown_ - dt);
    handbrakeSeconds_ = std::max(0.0f, handbrakeSeconds_ - dt);
    if (drift && driftCooldown_ <= 0.0f && speed > 12.0f && std::abs(angle) > 0.5f && !stopping_) {
        handbrakeSeconds_ = 0.25f;
        driftCooldown_ = 2.5f;
    }
    const bool handbrake = handbrakeSeconds_ > 0.0f;
    if (handbrake) brake = 0.0f;

    if (stopping_ && std::abs(speed) < 0.5f) {
        arrived = true;
        driving = false;
        gas = 0.0f;
        brake = 0.0f;
        steer = 0.0f;
    }
    car->gasInput = gas;
    car->brakeInput = stopping_ && std::abs(speed) < 0.5f ? 0.0f : brake;
    car->steerInput = steer;
    car->handbrakeInput = handbrake || (stopping_ && std::abs(speed) < 1.0f);
}

TD_REGISTER_COMPONENT(Autopilot) {
    type.Field("route", &Autopilot::route);
    type.Field("driving", &Autopilot::driving);
    type.Field("arrived", &Autopilot::arrived);
    type.Field("laps", &Autopilot::laps);
    type.Field("cruiseKmh", &Autopilot::cruiseKmh);
    type.Field("drift", &Autopilot::drift);
    type.Field("progress", &Autopilot::progress);
    type.Field("goal", &Autopilot::goal);
    type.Method("TurnOn", &Autopilot::TurnOn);
    type.Method("TurnOff", &Autopilot::TurnOff);
    type.Method("SetDriving", &Autopilot::SetDriving);
}

}  // namespace td
