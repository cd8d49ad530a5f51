#include "content/traffic_planner.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

// Speeds the player car may slow to, km/h (0: its own pace), and what
// giving up its pace for each costs against moving across.
constexpr std::array<float, 7> kCapsKmh = {0.0f, 60.0f, 45.0f, 30.0f, 18.0f, 8.0f, 1.0f};
constexpr std::array<float, 7> kSlowerCost = {0.0f, 1.0f, 2.5f, 4.0f, 5.5f, 7.0f, 8.5f};
constexpr float kLineChangeCost = 0.3f;  // per metre from the line it drives
constexpr float kPreferredCost = 0.5f;   // per metre from the line it keeps
// Near the barriers a corner's line runs wide or cuts in: past this far from
// the route each metre costs more, so it would rather slow behind a car.
constexpr float kOpenRoad = 1.5f;
constexpr float kNearBarrierCost = 2.0f;
// Meeting traffic whatever it does, each faster speed costs this much more.
constexpr float kUnavoidableCost = 10.0f;
constexpr float kSettle = 0.6f;      // s the car takes to ease across to a line, or straighten up
constexpr float kMostInside = 2.5f;  // metres a bend takes the car inside, at most
constexpr float kSpeedUp = 2.5f;     // m/s^2
constexpr float kSlowDown = 5.0f;    // m/s^2
constexpr float kClearance = 0.7f;   // metres kept clear, across and along
constexpr float kClearanceGrowth = 0.25f;  // more per second ahead: the look is less sure
constexpr float kAlongExtra = 0.5f;        // along the road the look is less sure still

Vec2 Ground(Vec3 v) {
    return Vec2(v.x, v.z);
}

Vec2 UnitOr(Vec2 v, Vec2 fallback) {
    const float len = glm::length(v);
    return len > 1e-4f ? v / len : fallback;
}

}  // namespace

const TrafficPlan& TrafficPlanner::Plan(const TrafficPlanInput& in,
                                        const std::vector<TrafficCarState>& cars) {
    plan_ = TrafficPlan{};
    plan_.lineOffset = in.preferredLine;
    if (!in.route) return plan_;
    constexpr float dt = kHorizon / kSamples;
    const float fastest = std::max(in.speed, in.freeSpeed);

    // Where the player car is now, and which traffic cars could come near
    // within the look.
    Vec3 direction;
    const Vec3 onNow = in.route->PointAt(in.progress, &direction);
    const Vec2 alongNow = UnitOr(Ground(direction), Vec2(0.0f, 1.0f));
    const Vec2 here = Ground(onNow) + Vec2(alongNow.y, -alongNow.x) * in.across;
    traffic_.clear();
    int near = 0;
    for (const TrafficCarState& car : cars) {
        if (!car.path || car.path->SegmentCount() == 0) continue;
        const Vec2 at = Ground(car.path->PointAt(car.distance));
        const float reach = (fastest + car.speed) * kHorizon + 2.0f * (in.halfSize.y + 2.5f);
        if (glm::length(at - here) > reach) continue;
        for (int k = 0; k < kSamples; ++k) {
            Vec3 d;
            const Vec3 p = car.path->PointAt(car.distance + car.speed * dt * (k + 1), &d);
            traffic_.push_back(Pose{Ground(p), UnitOr(Ground(d), Vec2(0.0f, 1.0f)), car.halfSize});
        }
        ++near;
    }
    if (near == 0) {
        return plan_;
    }

    // Candidate lines, from the left edge of the room to the right.
    lines_.clear();
    const int sideSteps = static_cast<int>(std::floor(std::max(0.0f, in.room) / kLineStep));
    for (int i = -sideSteps; i <= sideSteps; ++i) lines_.push_back(i * kLineStep);
    const int lineCount = static_cast<int>(lines_.size());
    acrossAt_.resize(static_cast<size_t>(lineCount) * kSamples);
    ownHalfSize_.resize(kSamples);
    settledAt_.resize(kSamples);
    for (int k = 0; k < kSamples; ++k) {
        const float settled = 1.0f - std::exp(-dt * (k + 1) / kSettle);
        settledAt_[k] = settled;
        for (int i = 0; i < lineCount; ++i)
            acrossAt_[i * kSamples + k] = in.across + (lines_[i] - in.across) * settled;
        const float yaw = in.yaw * (1.0f - settled);
        const float cosine = std::abs(std::cos(yaw)), sine = std::abs(std::sin(yaw));
        ownHalfSize_[k] = Vec2(cosine * in.halfSize.x + sine * in.halfSize.y,
                               cosine * in.halfSize.y + sine * in.halfSize.x);
    }

    // Candidates cheapest first: the first that stays clear is the plan.
    const int speedCount = static_cast<int>(kCapsKmh.size());
    const int candidates = speedCount * lineCount;
    clearCost_.resize(candidates);
    order_.resize(candidates);
    for (int c = 0; c < speedCount; ++c)
        for (int i = 0; i < lineCount; ++i)
            clearCost_[c * lineCount + i] = kSlowerCost[c] + LineCost(in, lines_[i]);
    for (int n = 0; n < candidates; ++n) order_[n] = n;
    std::sort(order_.begin(), order_.end(), [&](int a, int b) {
        return clearCost_[a] < clearCost_[b] || (clearCost_[a] == clearCost_[b] && a < b);
    });
    route_.resize(static_cast<size_t>(speedCount) * kSamples);
    meetings_.resize(static_cast<size_t>(speedCount) * kSamples * near);
    speedLooked_.assign(speedCount, 0);
    firstMeeting_.assign(candidates, kSamples);
    for (const int n : order_) {
        const int c = n / lineCount, i = n % lineCount;
        if (!speedLooked_[c]) LookAtSpeed(in, c, near);
        speedLooked_[c] = 1;
        firstMeeting_[n] = FirstMeeting(c, i, near);
        if (firstMeeting_[n] == kSamples) {
            plan_.lineOffset = lines_[i];
            plan_.capKmh = kCapsKmh[c];
            return plan_;
        }
    }

    // None stays clear: the one that meets traffic latest, and then, since
    // it meets it all the same, the slowest.
    plan_.clear = false;
    int bestMeeting = -1;
    float bestCost = 0.0f;
    for (int c = 0; c < speedCount; ++c)
        for (int i = 0; i < lineCount; ++i) {
            const int meeting = firstMeeting_[c * lineCount + i];
            const float cost = kUnavoidableCost * (speedCount - c) + LineCost(in, lines_[i]);
            if (meeting > bestMeeting || (meeting == bestMeeting && cost < bestCost)) {
                bestMeeting = meeting;
                bestCost = cost;
                plan_.lineOffset = lines_[i];
                plan_.capKmh = kCapsKmh[c];
            }
        }
    return plan_;
}

float TrafficPlanner::LineCost(const TrafficPlanInput& in, float line) {
    return kLineChangeCost * std::abs(line - in.lineOffset) +
           kPreferredCost * std::abs(line - in.preferredLine) +
           kNearBarrierCost * std::max(0.0f, std::abs(line) - kOpenRoad);
}

void TrafficPlanner::LookAtSpeed(const TrafficPlanInput& in, int c, int near) {
    constexpr float dt = kHorizon / kSamples;
    // The player car's way along the route at this speed.
    const float target =
        kCapsKmh[c] > 0.0f ? std::min(in.freeSpeed, kCapsKmh[c] / 3.6f) : in.freeSpeed;
    float v = std::max(in.speed, 0.0f), s = in.progress;
    for (int k = 0; k < kSamples; ++k) {
        const float next = v + std::clamp(target - v, -kSlowDown * dt, kSpeedUp * dt);
        s += 0.5f * (v + next) * dt;
        v = next;
        Vec3 d, aimDirection;
        const Vec3 p = in.route->PointAt(s, &d);
        const Vec2 along = UnitOr(Ground(d), Vec2(0.0f, 1.0f));
        // Steering for a point ahead on the route, the car runs inside a
        // bend by about half the look times the turn over it.
        const float look = Autopilot::LookAhead(v);
        in.route->PointAt(s + look, &aimDirection);
        const Vec2 aimAlong = UnitOr(Ground(aimDirection), along);
        const float turn = std::atan2(aimAlong.x * along.y - aimAlong.y * along.x,
                                      glm::dot(along, aimAlong));  // + to the right
        const float inside = std::clamp(0.5f * look * turn, -kMostInside, kMostInside);
        route_[c * kSamples + k] = Sample{Ground(p), along, Vec2(along.y, -along.x), inside};
    }
    const float stoppingDistance = v * v / (2.0f * kSlowDown);

    // Where each traffic car stands beside its way at each sample.
    for (int k = 0; k < kSamples; ++k) {
        const Sample& own = route_[c * kSamples + k];
        const float clearance = kClearance + kClearanceGrowth * dt * (k + 1);
        for (int j = 0; j < near; ++j) {
            const Pose& other = traffic_[j * kSamples + k];
            const Vec2 rel = other.at - own.on;
            const float along = glm::dot(rel, own.along);
            const float cosine = std::abs(glm::dot(other.forward, own.along));
            const float sine =
                std::abs(other.forward.x * own.along.y - other.forward.y * own.along.x);
            const float alongReach = ownHalfSize_[k].y + cosine * other.halfSize.y +
                                     sine * other.halfSize.x + clearance + kAlongExtra;
            // At the end of the look it must still be able to stop short
            // of where the car is then.
            const float stopping = k == kSamples - 1 ? stoppingDistance : 0.0f;
            Meeting& m = meetings_[(c * kSamples + k) * near + j];
            m.alongside = along > -alongReach && along < alongReach + stopping;
            m.across = glm::dot(rel, own.right);
            m.reach =
                ownHalfSize_[k].x + sine * other.halfSize.y + cosine * other.halfSize.x + clearance;
            m.inside = own.inside * settledAt_[k];
        }
    }
}

int TrafficPlanner::FirstMeeting(int c, int i, int near) const {
    for (int k = 0; k < kSamples; ++k) {
        const float onLine = acrossAt_[i * kSamples + k];
        for (int j = 0; j < near; ++j) {
            const Meeting& m = meetings_[(c * kSamples + k) * near + j];
            if (!m.alongside) continue;
            // Anywhere from the line to where the bend takes it inside.
            const float gap = std::max({onLine + std::min(m.inside, 0.0f) - m.across, 0.0f,
                                        m.across - onLine - std::max(m.inside, 0.0f)});
            if (gap < m.reach) return k;
        }
    }
    return kSamples;
}

}  // namespace td
