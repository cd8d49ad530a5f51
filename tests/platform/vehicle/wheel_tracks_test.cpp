// The car fills the renderer's WheelTracks every step: the renderer draws the
// wheels, skid marks and smoke from it and knows no vehicle type.

#include "platform/engine/wheel_tracks.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/car_description.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {
namespace {

TEST(WheelTracks, FollowTheCarsWheelsStepByStep) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& ground = scene.CreateObject("Ground");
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
        EXPECT_EQ(t.grounded, w.grounded) << i;
        EXPECT_EQ(t.sidewaysSlip, w.sidewaysSlip) << i;
        EXPECT_EQ(t.worldPosition, w.worldPosition) << i;
        EXPECT_EQ(t.contactPoint, w.contactPoint) << i;
    }
    EXPECT_GT(std::fabs(tracks->wheels[3].sidewaysSlip), 0.0f) << "the car never slid";
}

}  // namespace
}  // namespace td
