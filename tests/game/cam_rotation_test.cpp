// The orbit's rules, update by update, with the input given directly.

#include "game/cam_rotation.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"

namespace td {
namespace {

class CamRotationTest : public ::testing::Test {
  protected:
    CamRotationTest() {
        target = &scene().CreateObject("Target").transform();
        camera = &scene().CreateObject("Camera").transform();
        camera->localPosition = Vec3(0, 3, -8);
        orbit.targetObject = target;
        orbit.Arrange = false;  // past the opening glide
    }
    Scene& scene() { return engine.scenes().activeScene(); }
    void Updates(int n, const OrbitInput& in = {}) {
        for (int i = 0; i < n; ++i) orbit.Move(*camera, in);
    }
    static OrbitInput Drag(Vec2 motion) {
        OrbitInput in;
        in.primaryHeld = true;
        in.pointerMotion = motion;
        return in;
    }

    Engine engine;
    Transform* target = nullptr;
    Transform* camera = nullptr;
    CamRotation orbit;
};

TEST_F(CamRotationTest, ClampAngleWrapsOnceThenHoldsToTheLimits) {
    struct Case {
        float angle, expected;
    } cases[] = {{10, 10}, {30, 25}, {-10, -3}, {400, 25}, {-370, -3}, {370, 10}, {-350, -3}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(CamRotation::ClampAngle(c.angle, -3, 25), c.expected) << c.angle;
}

TEST_F(CamRotationTest, APitchDragStopsAt25AndAZoomAt12) {
    orbit.currentDistance = orbit.desiredDistance = 8;
    Updates(60, Drag({0, -10}));  // down drags pitch up: 4 degrees an update
    EXPECT_FLOAT_EQ(orbit.RoationMinMax.y, 25.0f);
    Updates(60, Drag({0, 10}));
    EXPECT_FLOAT_EQ(orbit.RoationMinMax.y, -3.0f);

    OrbitInput wheel;
    wheel.scroll = -1.0f;  // ten notches towards the player
    Updates(10, wheel);
    EXPECT_FLOAT_EQ(orbit.desiredDistance, 12.0f);
    wheel.scroll = 1.0f;
    Updates(10, wheel);
    EXPECT_FLOAT_EQ(orbit.desiredDistance, 7.0f);
}

TEST_F(CamRotationTest, ADragTurnsByTheSensitivityAndPlacesTheCameraOnTheOrbit) {
    orbit.currentDistance = orbit.desiredDistance = 8;
    orbit.RoationMinMax = {0, 0};
    Updates(1, Drag({2.5f, 0}));
    EXPECT_FLOAT_EQ(orbit.RoationMinMax.x, 10.0f);  // 2.5 x 200 x 0.02
    // Without a glide the camera stands on the orbit position at once.
    EXPECT_NEAR(glm::length(camera->position() - orbit.position), 0.0f, 1e-5f);
    const Vec3 expected =
        target->position() -
        (camera->rotation() * Vec3(0, 0, 1) * orbit.currentDistance + orbit.targetOffset);
    EXPECT_NEAR(glm::length(orbit.position - expected), 0.0f, 1e-5f);
}

TEST_F(CamRotationTest, IdleClockRampsTheTurnAndOnlyADragResetsIt) {
    const float yaw0 = orbit.RoationMinMax.x;
    Updates(49);  // 0.98 s of idle clock: not yet past idleWait
    EXPECT_NEAR(orbit.idleTimer, 0.98f, 1e-4f);
    EXPECT_FLOAT_EQ(orbit.idleSmooth, 0.0f);
    EXPECT_FLOAT_EQ(orbit.RoationMinMax.x, yaw0);
    Updates(3);  // past it: the ramp starts from (0 + 0.02) x 0.005 an update
    EXPECT_GT(orbit.idleSmooth, 0.0001f - 1e-7f);
    EXPECT_LT(orbit.idleSmooth, 0.00031f);
    EXPECT_GT(orbit.RoationMinMax.x, yaw0);
    EXPECT_LT(orbit.RoationMinMax.x - yaw0, 1e-4f);
    Updates(2000);
    EXPECT_GT(orbit.idleSmooth, 0.5f);  // slow at first, then faster
    Updates(2000);
    EXPECT_FLOAT_EQ(orbit.idleSmooth, 1.0f);  // at most 1

    OrbitInput zoom;
    zoom.zoomDrag = true;
    zoom.pointerMotion = {0, 1};
    Updates(1, zoom);
    OrbitInput wheel;
    wheel.scroll = 0.1f;
    Updates(1, wheel);
    EXPECT_FLOAT_EQ(orbit.idleSmooth, 1.0f);  // a zoom keeps the idle turn
    Updates(1, Drag({0, 0}));
    EXPECT_FLOAT_EQ(orbit.idleTimer, 0.0f);
    EXPECT_FLOAT_EQ(orbit.idleSmooth, 0.0f);

    orbit.idleRotation = false;
    const float yaw1 = orbit.RoationMinMax.x;
    Updates(200);
    EXPECT_FLOAT_EQ(orbit.RoationMinMax.x, yaw1);  // the clock runs, the orbit holds
    EXPECT_GT(orbit.idleSmooth, 0.0f);
}

TEST_F(CamRotationTest, WithoutInputADragOrWheelDoesNothingAndTheIdleTurnGoesOn) {
    orbit.SetInput(false);
    orbit.currentDistance = orbit.desiredDistance = 8;
    const float pitch = orbit.RoationMinMax.y;
    OrbitInput in = Drag({0, -10});
    in.scroll = -1.0f;
    Updates(3, in);
    EXPECT_FLOAT_EQ(orbit.RoationMinMax.y, pitch);
    EXPECT_FLOAT_EQ(orbit.desiredDistance, 8.0f);
    EXPECT_NEAR(orbit.idleTimer, 0.06f, 1e-5f);
    orbit.ToggleInput();
    EXPECT_TRUE(orbit.GetInput);
}

TEST_F(CamRotationTest, ADisabledOrbitOnlyAsksForAGlideBack) {
    orbit.SetEnable(false);
    const Vec3 at = camera->position();
    Updates(5, Drag({5, 5}));
    EXPECT_TRUE(orbit.Arrange);
    EXPECT_EQ(camera->position(), at);
    EXPECT_FLOAT_EQ(orbit.idleTimer, 0.0f);
    orbit.ToggleEnable();
    EXPECT_TRUE(orbit.Enable);
}

TEST_F(CamRotationTest, AGlideEndsOnceEveryAxisIsWithinTheOptimizer) {
    orbit.currentDistance = orbit.desiredDistance = 8;
    target->localPosition = Vec3(20, 0, 20);
    orbit.Arrange = true;
    // 1/60 s frames: the smoothed frame time settles at once in a new engine.
    engine.RunFrame(1.0f / 60.0f);
    int updates = 0;
    while (orbit.Arrange && updates < 2000) {
        Updates(1);
        ++updates;
    }
    ASSERT_FALSE(orbit.Arrange);
    const Vec3 off = glm::abs(camera->position() - orbit.position);
    EXPECT_LT(std::max({off.x, off.y, off.z}), 0.5f);
    EXPECT_GT(updates, 10);  // a glide, not a jump
}

TEST_F(CamRotationTest, SetUpFindsThePlayerOrMakesATargetAndReadsTheCameraAngles) {
    CamRotation own;
    camera->localPosition = Vec3(0, 0, 0);
    camera->SetLocalEulerAngles(Vec3(20, 30, 0));
    own.Start(*camera);  // no Player: a target is made in front of the camera
    ASSERT_TRUE(own.targetObject);
    EXPECT_EQ(own.targetObject->gameObject().name, "Cam Target");
    EXPECT_NEAR(glm::length(own.targetObject->position() - camera->forward() * 8.0f), 0, 1e-4f);
    EXPECT_NEAR(own.RoationMinMax.x, 30.0f, 1e-3f);  // world right to camera right
    EXPECT_NEAR(own.RoationMinMax.y, 20.0f, 1e-3f);  // world up to camera up
    EXPECT_FLOAT_EQ(own.currentDistance, 8.0f);
    EXPECT_EQ(camera->position(), Vec3(0.0f));  // not moved yet
    EXPECT_NEAR(glm::length(own.position - (own.targetObject->position() -
                                            (camera->forward() * 8.0f + own.targetOffset))),
                0, 1e-4f);

    GameObject& player = scene().CreateObject("Car");
    player.tag = "Player";
    CamRotation found;
    found.useCurrentLoc = false;
    found.Start(*camera);
    EXPECT_EQ(found.targetObject.get(), &player.transform());
    EXPECT_EQ(found.RoationMinMax, Vec2(47.0f, 10.4f));
}

}  // namespace
}  // namespace td
