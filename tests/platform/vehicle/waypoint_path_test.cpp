// The nearest point of a path within a stretch of it: what a level's reset
// uses to keep the car between its last checkpoint and the next one.

#include "platform/vehicle/waypoint_path.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace td {
namespace {

struct StretchCase {
    const char* what;
    Vec3 point;
    float from, to;
    float expected;
};

// An L: 100 m up +z, then 100 m along +x.
class NearestWithinAStretch : public ::testing::TestWithParam<StretchCase> {
  protected:
    void SetUp() override {
        path = &engine.scenes().activeScene().CreateObject("Path").AddComponent<WaypointPath>();
        path->points = {Vec3(0, 0, 0), Vec3(0, 0, 100), Vec3(100, 0, 100)};
        path->loop = false;
    }
    Engine engine;
    WaypointPath* path = nullptr;
};

TEST_P(NearestWithinAStretch, IsTheNearestPointOfThatStretchOnly) {
    const StretchCase& c = GetParam();
    EXPECT_NEAR(path->NearestDistance(c.point, c.from, c.to), c.expected, 1e-3f) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NearestWithinAStretch,
    ::testing::Values(
        StretchCase{"inside the stretch: the plain nearest point", {3, 0, 40}, 10, 150, 40},
        StretchCase{"behind the stretch: its start", {3, 0, 5}, 10, 150, 10},
        StretchCase{"beyond the stretch: its end", {60, 0, 103}, 10, 150, 150},
        StretchCase{"the whole path", {60, 0, 103}, 0, 200, 160},
        StretchCase{"nearer the other leg, kept on the first", {90, 0, 60}, 0, 100, 60},
        StretchCase{"a stretch of one point", {50, 0, 50}, 30, 30, 30},
        StretchCase{"a stretch across the corner", {20, 0, 80}, 90, 130, 120}));

}  // namespace
}  // namespace td

namespace td {
namespace {

// Its measures follow every change of its points and of `loop`, however it
// was asked before: moved, added and removed points, an open path closed.
TEST(WaypointPathMeasures, FollowChangesToItsPoints) {
    Engine engine;
    auto& path = engine.scenes().activeScene().CreateObject("Path").AddComponent<WaypointPath>();
    path.loop = false;
    path.points = {Vec3(0, 0, 0), Vec3(0, 0, 100)};
    EXPECT_FLOAT_EQ(path.Length(), 100.0f);
    EXPECT_FLOAT_EQ(path.PointAt(50.0f).z, 50.0f);

    path.points[1] = Vec3(0, 0, 40);  // moved in place
    EXPECT_FLOAT_EQ(path.Length(), 40.0f);
    EXPECT_FLOAT_EQ(path.PointAt(50.0f).z, 40.0f);

    path.points.push_back(Vec3(30, 0, 40));  // one more
    EXPECT_FLOAT_EQ(path.Length(), 70.0f);
    Vec3 direction;
    EXPECT_FLOAT_EQ(path.PointAt(50.0f, &direction).x, 10.0f);
    EXPECT_FLOAT_EQ(direction.x, 1.0f);

    path.loop = true;  // closed: back to the start is one more segment
    EXPECT_FLOAT_EQ(path.Length(), 120.0f);
    EXPECT_NEAR(path.PointAt(95.0f).x, 15.0f, 1e-4f);

    path.points.clear();
    EXPECT_FLOAT_EQ(path.Length(), 0.0f);
    EXPECT_EQ(path.PointAt(10.0f), Vec3(0.0f));
}

}  // namespace
}  // namespace td

namespace td {
namespace {

constexpr float kQuarter = 1.5707963f;

struct TurnCase {
    const char* what;
    std::vector<Vec3> points;
    bool loop;
    float from, to;
    float expected;  // radians, + right
};

class TurnAlongThePath : public ::testing::TestWithParam<TurnCase> {};

TEST_P(TurnAlongThePath, CountsEveryTurnBetweenTheTwoDistances) {
    const TurnCase& c = GetParam();
    Engine engine;
    auto& path = engine.scenes().activeScene().CreateObject("Path").AddComponent<WaypointPath>();
    path.points = c.points;
    path.loop = c.loop;
    EXPECT_NEAR(path.TurnBetween(c.from, c.to), c.expected, 1e-4f) << c.what;
}

// The L: 100 m up +z, then 100 m along +x (a right turn); a hairpin of two
// right turns; a square driven round clockwise, seen from above.
const std::vector<Vec3> kL = {Vec3(0, 0, 0), Vec3(0, 0, 100), Vec3(100, 0, 100)};
const std::vector<Vec3> kHairpin = {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(1, 0, 10), Vec3(1, 0, 0)};
const std::vector<Vec3> kSquare = {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(10, 0, 10), Vec3(10, 0, 0)};

INSTANTIATE_TEST_SUITE_P(
    Cases, TurnAlongThePath,
    ::testing::Values(
        TurnCase{"along one segment", kL, false, 10, 50, 0},
        TurnCase{"round the corner", kL, false, 50, 150, kQuarter},
        TurnCase{"back round the corner", kL, false, 150, 50, -kQuarter},
        TurnCase{"from before the start to past the end", kL, false, -20, 500, kQuarter},
        TurnCase{"a hairpin's half turn, not wrapped", kHairpin, false, 5, 15, 2 * kQuarter},
        TurnCase{"a step in place keeps the heading",
                 {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 10), Vec3(0, 3, 12), Vec3(10, 3, 12)},
                 false,
                 5,
                 15,
                 kQuarter},
        TurnCase{"a loop's corner", kSquare, true, 5, 15, kQuarter},
        TurnCase{"a loop's whole lap", kSquare, true, 5, 45, 4 * kQuarter},
        TurnCase{"two laps", kSquare, true, 5, 85, 8 * kQuarter},
        TurnCase{"a lap backwards", kSquare, true, 45, 5, -4 * kQuarter},
        TurnCase{"from before a loop's start", kSquare, true, -35, 5, 4 * kQuarter}));

struct PointCase {
    float distance;
    Vec3 point, direction;
};

// Points at and around the ends of segments, one of them of no length.
TEST(WaypointPathPoints, AtSegmentEndsAndPastAStepInPlace) {
    Engine engine;
    auto& path = engine.scenes().activeScene().CreateObject("Path").AddComponent<WaypointPath>();
    path.points = {Vec3(0, 0, 0), Vec3(0, 0, 10), Vec3(0, 0, 10), Vec3(20, 0, 10)};
    path.loop = false;
    for (const PointCase& c :
         {PointCase{0, Vec3(0, 0, 0), Vec3(0, 0, 1)}, PointCase{4, Vec3(0, 0, 4), Vec3(0, 0, 1)},
          PointCase{10, Vec3(0, 0, 10), Vec3(0, 0, 1)},
          PointCase{12, Vec3(2, 0, 10), Vec3(1, 0, 0)},
          PointCase{30, Vec3(20, 0, 10), Vec3(1, 0, 0)},
          PointCase{45, Vec3(20, 0, 10), Vec3(1, 0, 0)},
          PointCase{-3, Vec3(0, 0, 0), Vec3(0, 0, 1)}}) {
        Vec3 direction;
        const Vec3 p = path.PointAt(c.distance, &direction);
        EXPECT_NEAR(glm::length(p - c.point), 0.0f, 1e-5f) << "at " << c.distance;
        EXPECT_NEAR(glm::length(direction - c.direction), 0.0f, 1e-5f) << "at " << c.distance;
    }
}

}  // namespace
}  // namespace td
