// The level autopilot's look at the traffic: on a straight 10 m track it
// keeps its line past cars in their own lanes, moves over for one coming
// into its line, slows behind one it cannot pass and brakes hardest for one
// across the track it cannot stop short of; driven by its plans, it never
// touches a traffic car turning round across the track ahead of it.

#include "content/traffic_planner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

constexpr float kRoom = 2.8f;  // a 10 m track, 2.2 m kept from each barrier

enum class Expect { Keeps, MovesRight, Slows, BrakesHardest };

struct PlanCase {
    const char* what;
    std::vector<Vec3> path;  // the traffic car's, empty: no traffic
    float distance;          // along it
    float speed;
    Expect expect;
};

class Straight : public ::testing::Test {
  protected:
    WaypointPath& Path(std::vector<Vec3> points, bool loop) {
        auto& path =
            engine.scenes().activeScene().CreateObject("Path").AddComponent<WaypointPath>();
        path.points = std::move(points);
        path.loop = loop;
        return path;
    }
    // The player car 100 m along a straight up +z, in the middle, at 72 km/h.
    TrafficPlanInput Input() {
        TrafficPlanInput in;
        in.route = route;
        in.progress = 100.0f;
        in.speed = in.freeSpeed = 20.0f;
        in.room = kRoom;
        return in;
    }
    void SetUp() override { route = &Path({Vec3(0, 0, 0), Vec3(0, 0, 600)}, false); }

    Engine engine;
    const WaypointPath* route = nullptr;
    TrafficPlanner planner;
};

class PlanAmongTraffic : public Straight, public ::testing::WithParamInterface<PlanCase> {};

TEST_P(PlanAmongTraffic, PicksTheLineAndSpeedADriverWould) {
    const PlanCase& c = GetParam();
    std::vector<TrafficCarState> cars;
    if (!c.path.empty()) cars.push_back({&Path(c.path, false), c.distance, c.speed});
    const TrafficPlan plan = planner.Plan(Input(), cars);
    switch (c.expect) {
        case Expect::Keeps:
            EXPECT_EQ(plan.lineOffset, 0.0f) << c.what;
            EXPECT_EQ(plan.capKmh, 0.0f) << c.what;
            EXPECT_TRUE(plan.clear) << c.what;
            break;
        case Expect::MovesRight:
            EXPECT_GE(plan.lineOffset, 1.0f) << c.what;
            EXPECT_LE(plan.lineOffset, kRoom) << c.what;
            EXPECT_EQ(plan.capKmh, 0.0f) << c.what;
            EXPECT_TRUE(plan.clear) << c.what;
            break;
        case Expect::Slows:
            EXPECT_GT(plan.capKmh, 1.0f) << c.what;
            EXPECT_LT(plan.capKmh, 72.0f) << c.what;
            EXPECT_TRUE(plan.clear) << c.what;
            break;
        case Expect::BrakesHardest:
            EXPECT_EQ(plan.capKmh, 1.0f) << c.what;
            EXPECT_FALSE(plan.clear) << c.what;
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlanAmongTraffic,
    ::testing::Values(PlanCase{"no traffic", {}, 0.0f, 0.0f, Expect::Keeps},
                      PlanCase{"oncoming in its own lane, left",
                               {Vec3(-3.4f, 0, 600), Vec3(-3.4f, 0, 0)},
                               450.0f,
                               12.0f,
                               Expect::Keeps},
                      PlanCase{"slower, ahead in the right lane",
                               {Vec3(3.4f, 0, 0), Vec3(3.4f, 0, 600)},
                               125.0f,
                               8.0f,
                               Expect::Keeps},
                      PlanCase{"oncoming on another leg of the course, beyond the barrier",
                               {Vec3(-15, 0, 600), Vec3(-15, 0, 0)},
                               470.0f,
                               12.0f,
                               Expect::Keeps},
                      PlanCase{"oncoming, halfway into its line",
                               {Vec3(-1.5f, 0, 600), Vec3(-1.5f, 0, 0)},
                               455.0f,
                               12.0f,
                               Expect::MovesRight},
                      PlanCase{"slower, 40 m ahead in its line: no room to pass",
                               {Vec3(0, 0, 0), Vec3(0, 0, 600)},
                               140.0f,
                               8.0f,
                               Expect::Slows},
                      PlanCase{"held across the track 55 m ahead",
                               {Vec3(-6, 0, 155), Vec3(6, 0, 155)},
                               6.0f,
                               0.0f,
                               Expect::Slows},
                      PlanCase{"held across the track 25 m ahead: too near to stop short",
                               {Vec3(-6, 0, 125), Vec3(6, 0, 125)},
                               6.0f,
                               0.0f,
                               Expect::BrakesHardest}));

// Both cars as boxes on the ground, touching or not.
bool Touch(Vec2 a, Vec2 aForward, Vec2 aHalf, Vec2 b, Vec2 bForward, Vec2 bHalf) {
    const Vec2 axes[4] = {aForward, Vec2(aForward.y, -aForward.x), bForward,
                          Vec2(bForward.y, -bForward.x)};
    for (const Vec2 axis : axes) {
        auto reach = [&](Vec2 forward, Vec2 half) {
            return half.y * std::abs(glm::dot(forward, axis)) +
                   half.x * std::abs(glm::dot(Vec2(forward.y, -forward.x), axis));
        };
        if (std::abs(glm::dot(b - a, axis)) > reach(aForward, aHalf) + reach(bForward, bHalf))
            return false;
    }
    return true;
}

// A traffic car comes up the right lane, turns round across the track ahead
// of the player car and comes back down the left lane; it starts 30 to 80 m
// ahead, room enough to pass it or stop short. The player car drives its
// plans as the planner expects it to (easing across to the line, slowing at
// 5 m/s^2, gaining 2.5 m/s^2), for 8 s.
TEST_F(Straight, DrivenByItsPlansItNeverTouchesACarTurningRound) {
    for (const float startAhead : {30.0f, 40.0f, 50.0f, 60.0f, 80.0f}) {
        const WaypointPath& lane = Path(
            {Vec3(3.4f, 0, 0), Vec3(3.4f, 0, 140), Vec3(-3.4f, 0, 140), Vec3(-3.4f, 0, 0)}, true);
        TrafficCarState traffic{&lane, 140.0f - startAhead, 10.0f};
        TrafficPlanInput in = Input();
        float line = 0.0f, speed = 20.0f;
        const Vec2 ownHalf(1.0f, 2.3f);
        constexpr float dt = 1.0f / 60.0f;
        bool touched = false;
        for (int frame = 0; frame < 8 * 60 && !touched; ++frame) {
            in.speed = speed;
            in.lineOffset = line;
            const TrafficPlan plan = planner.Plan(in, {traffic});
            line += std::clamp(plan.lineOffset - line, -6.0f * dt, 6.0f * dt);
            in.across += (line - in.across) * dt / 0.6f;
            const float target = plan.capKmh > 0.0f ? std::min(20.0f, plan.capKmh / 3.6f) : 20.0f;
            speed += std::clamp(target - speed, -5.0f * dt, 2.5f * dt);
            in.progress += speed * dt;
            traffic.distance += traffic.speed * dt;

            Vec3 direction;
            const Vec3 p = lane.PointAt(traffic.distance, &direction);
            touched = Touch(Vec2(in.across, in.progress), Vec2(0, 1), ownHalf, Vec2(p.x, p.z),
                            glm::normalize(Vec2(direction.x, direction.z)), traffic.halfSize);
            EXPECT_FALSE(touched) << "turning round " << startAhead << " m ahead, after "
                                  << frame * dt << " s";
        }
        EXPECT_GT(in.progress, 160.0f) << "turning round " << startAhead << " m ahead";
    }
}

}  // namespace
}  // namespace td
