/*
 * Connects a level's route to the autopilot of the current player's car and keeps that car clear
 * of traffic. Update first hands over the route, then restarts the drive if the car has been
 * moved, and only then calls AvoidTraffic. That step describes the car and the traffic relative to
 * the route, asks the planner for a line and a speed, and writes both back to the autopilot.
 */
#include "content/level_route.h"

#include <algorithm>
#include <cmath>

#include "game/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/path_follower.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

constexpr float kLostMetres = 25.0f;
constexpr float kBarrierRoom = 1.6f;  // centre of the car to the barrier, at least
constexpr float kOffsetRate = 6.0f;   // metres per second the line moves across

// Unit vector to the right on the ground: travel along +z gives +x. A direction with almost no
// horizontal part falls back to +x, which avoids dividing by zero.
Vec3 RightOf(Vec3 direction) {
    const Vec3 flat(direction.x, 0.0f, direction.z);
    const float len = glm::length(flat);
    return len > 1e-4f ? Vec3(flat.z, 0.0f, -flat.x) / len : Vec3(1.0f, 0.0f, 0.0f);
}

}  // namespace

void LevelRoute::Update() {
    GameManager* flow = GameManager::_instance.get();
    GameObject* car = flow ? flow->currentPlayer.get() : nullptr;
    Autopilot* pilot = car ? car->GetComponent<Autopilot>() : nullptr;
    if (!pilot) return;
    // Only an autopilot without a route is given this one. Planning around traffic waits for a
    // later frame.
    if (!pilot->route) {
        pilot->route = route;
        pilot->driftMinTurn = driftMinTurn;
        // Switched on before the car had a route: start the drive from here.
        if (pilot->driving) pilot->TurnOn();
        return;
    }
    // An autopilot that follows another route is left alone, since progress and offsets would
    // refer to a different line.
    if (!pilot->driving || pilot->route.get() != route.get()) return;
    const Vec3 position = car->transform().position();
    // The car was put somewhere else (a reset, the tutorial taking it back to
    // the start): drive on from where it stands.
    if (glm::length(route->PointAt(pilot->progress) - position) > kLostMetres) pilot->TurnOn();
    AvoidTraffic(*pilot, *car);
}

void LevelRoute::AvoidTraffic(Autopilot& pilot, GameObject& car) {
    const float dt = Time::deltaTime();
    // With no game time passing, the line could not move and the plan would be of no use.
    if (dt <= 0.0f) return;
    cars_.clear();
    for (const Ref<GameObject>& ref : traffic) {
        const GameObject* other = ref.get();
        if (!other || !other->activeInHierarchy()) continue;
        const auto* mover = other->GetComponent<PathFollower>();
        if (!mover || !mover->path) continue;
        TrafficCarState state;
        state.path = mover->path.get();
        state.distance = mover->distanceTravelled;
        // A paused car counts as standing still, and a negative speed is treated as zero.
        state.speed = mover->isPaused ? 0.0f : std::max(0.0f, mover->speed);
        if (const auto* box = other->GetComponent<BoxCollider>())
            state.halfSize = Vec2(box->size.x, box->size.z) * 0.5f;
        cars_.push_back(state);
    }

    TrafficPlanInput in;
    in.route = route.get();
    in.progress = pilot.progress;
    Vec3 direction;
    const Vec3 on = route->PointAt(pilot.progress, &direction);
    const Vec3 position = car.transform().position();
    // Crossing right with up gives the route's direction flattened to the ground, so slopes do not
    // affect the speed and yaw below.
    const Vec3 right = RightOf(direction), along = glm::cross(right, Vec3(0.0f, 1.0f, 0.0f));
    // Positive when the car is right of the route's line, negative when left.
    in.across = glm::dot(position - on, right);
    if (const auto* body = car.GetComponent<Rigidbody>())
        in.speed = glm::dot(body->velocity(), along);
    const Vec3 nose = car.transform().forward();
    // Zero with the nose along the route, positive when it points to the right, in radians.
    in.yaw = std::atan2(glm::dot(nose, right), glm::dot(nose, along));
    in.freeSpeed = pilot.CornerSpeed(pilot.progress);
    in.lineOffset = pilot.lineOffset;
    // How far the car's centre may leave the middle: 6 - 1.6 = 4.4 m on a 12 m track, and never
    // below zero on a narrow one.
    in.room = std::max(0.0f, trackWidth * 0.5f - kBarrierRoom);
    if (const auto* box = car.GetComponent<BoxCollider>())
        in.halfSize = Vec2(box->size.x, box->size.z) * 0.5f;
    const TrafficPlan& plan = planner_.Plan(in, cars_);

    // The line moves across gradually, as a driver's would.
    const float step = kOffsetRate * dt;
    // At 60 frames a second the step is 0.1 m, so a shift of 3 m takes half a second. The clamp
    // also stops the line from overshooting its target. The speed cap, by contrast, applies at
    // once.
    pilot.lineOffset += std::clamp(plan.lineOffset - pilot.lineOffset, -step, step);
    pilot.speedCapKmh = plan.capKmh;
}

TD_REGISTER_COMPONENT(LevelRoute) {
    type.Field("route", &LevelRoute::route);
    type.Field("trackWidth", &LevelRoute::trackWidth);
    type.Field("traffic", &LevelRoute::traffic);
    type.Field("driftMinTurn", &LevelRoute::driftMinTurn);
}

}  // namespace td
