// The car fills the renderer's WheelTracks every step: the renderer draws the
// wheels, skid marks and smoke from it and knows no vehicle type.

#include "platform/engine/wheel_tracks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/car_description.h"
#include "platform/vehicle/kvd_camera.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {
namespace {

// Drives with full gas, full steering and the handbrake for 90 frames of 1/60 s, 1.5 s in all, so
// the wheels turn and slide. The tracks are then compared with the controller's own wheel states,
// with no frame run in between, since another step would change both sides.
TEST(WheelTracks, FollowTheCarsWheelsStepByStep) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& ground = scene.CreateObject("Ground");
    // Half the box's height of 1 below zero puts its top at y = 0, the level from which the car's
    // start height is measured.
    ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
    ground.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);
    const CarDescription description;
    GameObject& go = scene.CreateObject("Car");
    go.transform().localPosition = Vec3(0.0f, GroundClearance(description), 0.0f);
    go.AddComponent<Rigidbody>();
    go.AddComponent<BoxCollider>().size = Vec3(1.8f, 1.0f, 4.2f);
    CarCatalog::Add(description);
    auto& car = go.AddComponent<KVD_CarController>();
    car.SetDescription(description);

    WheelTracks* tracks = go.GetComponent<WheelTracks>();
    // Stops the test here on null, because the pointer is dereferenced below.
    ASSERT_NE(tracks, nullptr) << "the car brings its own tracks";
    car.gasInput = 1.0f;
    car.steerInput = 1.0f;
    car.handbrakeInput = true;
    for (int i = 0; i < 90; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(tracks->simulated);
    EXPECT_NEAR(tracks->tyreWidth, 0.13f * description.bodySize.x, 1e-5f);
    for (size_t i = 0; i < 4; ++i) {
        const WheelState& w = car.wheels()[i];
        const WheelTrack& t = tracks->wheels[i];
        // The float fields are compared exactly, without a tolerance: the tracks must hold the
        // very values of the wheel states, not recomputed ones.
        EXPECT_EQ(t.grounded, w.grounded) << i;
        EXPECT_EQ(t.sidewaysSlip, w.sidewaysSlip) << i;
        EXPECT_EQ(t.worldPosition, w.worldPosition) << i;
        EXPECT_EQ(t.contactPoint, w.contactPoint) << i;
    }
    // Guards the comparison above, which would also pass if both sides held zeros because the car
    // stood still.
    EXPECT_GT(std::fabs(tracks->wheels[3].sidewaysSlip), 0.0f) << "the car never slid";
}

// A car driven into a wall counts the hit on its tracks (the renderer's
// sparks), and the chase camera shakes for it: a camera that does not shake
// sees the same run otherwise, and the two meet again once the shake dies.
struct WallRun {
    int impacts = 0;
    float impactSpeed = 0.0f;
    std::vector<Vec3> eye;  // camera position every frame
};

// Builds a fresh engine and scene on each call and steps it by a constant 1/60 s, so two runs
// differ only in shakePerHit and frame i of one can be set against frame i of the other.
WallRun DriveIntoAWall(float shakePerHit) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
    ground.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);
    GameObject& wall = scene.CreateObject("Wall");
    // The wall is 1 deep, so its near face is at z = 13.5. The car's box reaches 2.1 ahead of its
    // start, which leaves about 11.4 to gather speed.
    wall.transform().localPosition = Vec3(0.0f, 1.0f, 14.0f);
    wall.AddComponent<BoxCollider>().size = Vec3(20.0f, 2.0f, 1.0f);
    const CarDescription description;
    GameObject& go = scene.CreateObject("Car");
    go.transform().localPosition = Vec3(0.0f, GroundClearance(description), 0.0f);
    go.AddComponent<Rigidbody>();
    go.AddComponent<BoxCollider>().size = Vec3(1.8f, 1.0f, 4.2f);
    CarCatalog::Add(description);
    auto& car = go.AddComponent<KVD_CarController>();
    car.SetDescription(description);
    GameObject& eye = scene.CreateObject("Camera");
    eye.AddComponent<Camera>();
    auto& follow = eye.AddComponent<KVD_Camera>();
    follow.playerCar = car;
    follow.shakePerHit = shakePerHit;
    car.gasInput = 1.0f;
    WallRun run;
    // 300 frames are 5 s, which has to cover the approach, the hit and the fading of the shake.
    for (int i = 0; i < 300; ++i) {
        engine.RunFrame(1.0f / 60.0f);
        run.eye.push_back(eye.transform().position());
    }
    const WheelTracks* tracks = go.GetComponent<WheelTracks>();
    // Copied out by value because the tracks belong to a scene that ends with the local engine.
    run.impacts = tracks->impactCount;
    run.impactSpeed = tracks->impactSpeed;
    return run;
}

TEST(WheelTracks, AHitIsCountedAndShakesTheChaseCamera) {
    const WallRun shaken = DriveIntoAWall(0.03f);
    const WallRun still = DriveIntoAWall(0.0f);
    // Without a hit there is no shake to compare, so the rest would mean nothing.
    ASSERT_GT(shaken.impacts, 0) << "the car never reached the wall";
    EXPECT_GT(shaken.impactSpeed, 0.0f);
    // Equal counts show that the shake stays in the camera and does not alter the drive.
    EXPECT_EQ(shaken.impacts, still.impacts);
    float most = 0.0f;
    // Both runs record 300 positions, so one index serves both lists.
    for (size_t i = 0; i < shaken.eye.size(); ++i)
        most = std::max(most, glm::distance(shaken.eye[i], still.eye[i]));
    EXPECT_GT(most, 0.02f) << "the camera did not shake";
    EXPECT_LT(glm::distance(shaken.eye.back(), still.eye.back()), 0.01f)
        << "the shake did not die away";
}

}  // namespace
}  // namespace td
