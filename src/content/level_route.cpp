#include "content/level_route.h"

#include <algorithm>
#include <cmath>

#include "game/game_manager.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

constexpr float kLostMetres = 25.0f;
constexpr float kLookAhead = 40.0f;    // metres of route watched for traffic
constexpr float kLookBehind = 6.0f;    // a car alongside still counts
constexpr float kOwnHalfWidth = 1.0f;  // the player car's, and a little
constexpr float kTrafficHalfWidth = 0.9f;
constexpr float kTrafficHalfLength = 2.1f;
constexpr float kClearance = 0.5f;      // kept between the two when passing
constexpr float kBarrierRoom = 1.6f;    // centre of the car to the barrier, at least
constexpr float kCrossingSpeed = 2.5f;  // m/s across the track: turning round
constexpr float kFollowGap = 9.0f;      // metres behind a car it cannot pass
constexpr float kOffsetRate = 6.0f;     // metres per second the line moves across
constexpr float kBraking = 5.0f;        // m/s^2 it plans to stop with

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
    if (!pilot->route) {
        pilot->route = route;
        pilot->driftMinTurn = driftMinTurn;
        // Switched on before the car had a route: start the drive from here.
        if (pilot->driving) pilot->TurnOn();
        return;
    }
    if (!pilot->driving || pilot->route.get() != route.get()) return;
    const Vec3 position = car->transform().position();
    // The car was put somewhere else (a reset, the tutorial taking it back to
    // the start): drive on from where it stands.
    if (glm::length(route->PointAt(pilot->progress) - position) > kLostMetres) pilot->TurnOn();
    AvoidTraffic(*pilot, position);
}

void LevelRoute::AvoidTraffic(Autopilot& pilot, Vec3 carPosition) {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    lastTraffic_.resize(traffic.size(), Vec3(NAN));
    const float here = pilot.progress;
    const float room = std::max(0.0f, trackWidth * 0.5f - kBarrierRoom);

    float wantOffset = 0.0f;
    float cap = 0.0f;  // km/h, 0 none
    float nearest = kLookAhead + 1.0f;
    Vec3 hereDirection;
    const Vec3 hereOn = route->PointAt(here, &hereDirection);
    const float ownAcross = glm::dot(carPosition - hereOn, RightOf(hereDirection));
    for (size_t i = 0; i < traffic.size(); ++i) {
        const GameObject* other = traffic[i].get();
        if (!other || !other->activeInHierarchy()) continue;
        const Vec3 q = other->transform().position();
        const Vec3 velocity =
            std::isnan(lastTraffic_[i].x) ? Vec3(0.0f) : (q - lastTraffic_[i]) / dt;
        lastTraffic_[i] = q;
        const float s = route->NearestDistance(q, here - kLookBehind, here + kLookAhead);
        const float ahead = s - here;
        if (ahead < -kLookBehind || ahead > kLookAhead) continue;
        Vec3 direction;
        const Vec3 on = route->PointAt(s, &direction);
        const Vec3 right = RightOf(direction);
        const float across = glm::dot(q - on, right);
        if (std::abs(across) > trackWidth * 0.5f + 2.0f) continue;  // another leg of the course
        const float alongSpeed = glm::dot(velocity, Vec3(direction.x, 0.0f, direction.z));
        const float acrossSpeed = glm::dot(velocity, right);

        // How far it reaches across the track: more when it stands turned.
        const Vec3 nose = other->transform().forward();
        const float turned = std::abs(glm::dot(Vec3(nose.x, 0.0f, nose.z), right));
        const float reach =
            kTrafficHalfWidth + (kTrafficHalfLength - kTrafficHalfWidth) * std::min(1.0f, turned);
        const float beside = reach + kOwnHalfWidth + kClearance;
        const bool crossing = std::abs(acrossSpeed) > kCrossingSpeed && ahead > 0.0f;
        const bool inTheWay = std::abs(across - pilot.lineOffset) < beside;
        if (!crossing && !inTheWay) continue;
        if (ahead >= nearest) continue;
        nearest = ahead;
        // Pass on the side away from it, where the track leaves room.
        const float left = across - beside, rightSide = across + beside;
        const bool leftFits = left >= -room, rightFits = rightSide <= room;
        wantOffset = crossing                                       ? pilot.lineOffset
                     : (leftFits && (!rightFits || across >= 0.0f)) ? left
                     : rightFits                                    ? rightSide
                                                                    : 0.0f;
        cap = 0.0f;
        if (std::abs(across - ownAcross) < beside && ahead > 0.0f) {
            // Not beside it yet: slow enough to stop short of it until there.
            const float room = std::max(0.0f, ahead - kFollowGap * 0.5f);
            cap = (std::max(0.0f, alongSpeed) + std::sqrt(2.0f * kBraking * room)) * 3.6f;
        }
        if (crossing || (!leftFits && !rightFits)) {
            // No way past: wait for it to clear, or keep behind it.
            const float gap = std::max(0.0f, ahead - kFollowGap);
            float behind = std::max(0.0f, alongSpeed) * 3.6f + gap * 2.0f;
            if (crossing && ahead < 25.0f) behind = std::min(behind, ahead * 0.8f);
            cap = cap > 0.0f ? std::min(cap, behind) : behind;
        }
        if (cap > 0.0f || crossing || (!leftFits && !rightFits)) cap = std::max(cap, 1.0f);
    }
    // The line moves across gradually, as a driver's would.
    const float step = kOffsetRate * dt;
    pilot.lineOffset += std::clamp(wantOffset - pilot.lineOffset, -step, step);
    pilot.speedCapKmh = cap;
}

TD_REGISTER_COMPONENT(LevelRoute) {
    type.Field("route", &LevelRoute::route);
    type.Field("trackWidth", &LevelRoute::trackWidth);
    type.Field("traffic", &LevelRoute::traffic);
    type.Field("driftMinTurn", &LevelRoute::driftMinTurn);
}

}  // namespace td
