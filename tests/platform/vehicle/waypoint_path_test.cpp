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
