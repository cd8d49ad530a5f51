#include "physics_fixture.h"

namespace td::testing {
namespace {

using TriggerTest = PhysicsTest;

TEST_F(TriggerTest, KinematicCarPassingAFixedTriggerEntersAndExitsOnce) {
    GameObject& gate = Box("Checkpoint", Vec3(0, 1, 0), Vec3(1, 2, 4), 0.0f, true);
    auto& gateEvents = gate.AddComponent<EventRecorder>();
    GameObject& car = Box("Car", Vec3(-5, 1, 0), Vec3(2, 1, 1), 1.0f);
    car.GetComponent<Rigidbody>()->isKinematic = true;
    auto& carEvents = car.AddComponent<EventRecorder>();

    for (int i = 0; i < 100; ++i) {
        car.transform().localPosition.x += 0.1f;
        Step();
    }
    EXPECT_EQ(gateEvents.triggerEnters, 1);
    EXPECT_EQ(gateEvents.triggerExits, 1);
    EXPECT_EQ(carEvents.triggerEnters, 1);
    EXPECT_EQ(carEvents.triggerExits, 1);
    ASSERT_EQ(carEvents.triggerOthers.size(), 1u);
    EXPECT_EQ(carEvents.triggerOthers[0], gate.GetComponent<Collider>());
    EXPECT_TRUE(carEvents.collisions.empty());
}

TEST_F(TriggerTest, OverlapIsExactNotBoundingBox) {
    // A sphere beside a rotated box: their boxes overlap, their shapes do not.
    GameObject& zone = Box("Zone", Vec3(0, 5, 0), Vec3(2, 2, 2), 0.0f, true);
    zone.transform().localRotation = QuatFromEuler(Vec3(0, 45, 0));
    auto& events = zone.AddComponent<EventRecorder>();
    GameObject& ball = Object("Ball", Vec3(1.25f, 5, 1.25f));
    auto& rb = ball.AddComponent<Rigidbody>();
    rb.isKinematic = true;
    ball.AddComponent<SphereCollider>().radius = 0.3f;
    Step(5);
    EXPECT_EQ(events.triggerEnters, 0);
    ball.transform().localPosition = Vec3(0.5f, 5, 0.5f);
    Step(3);
    EXPECT_EQ(events.triggerEnters, 1);
}

TEST_F(TriggerTest, FallingBodyCrossesTriggerOnceAndTriggerChildOfBodyRides) {
    Ground();
    GameObject& zone = Box("Zone", Vec3(0, 5, 0), Vec3(4, 1, 4), 0.0f, true);
    auto& zoneEvents = zone.AddComponent<EventRecorder>();
    GameObject& crate = Box("Crate", Vec3(0, 10, 0), Vec3(1, 1, 1), 2.0f);
    // A sensor on a child of the crate rides along and reports to both.
    GameObject& sensor = Object("Sensor", Vec3(0, 0, 0), &crate.transform());
    auto& sensorBox = sensor.AddComponent<BoxCollider>();
    sensorBox.isTrigger = true;
    // Small enough to stay clear of the ground even while the landing
    // crate sinks into it for a step.
    sensorBox.size = Vec3(0.2f);
    auto& crateEvents = crate.AddComponent<EventRecorder>();
    Step(150);
    EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
    // Zone hears the crate's solid box and its sensor: two pairs.
    EXPECT_EQ(zoneEvents.triggerEnters, 2);
    EXPECT_EQ(zoneEvents.triggerExits, 2);
    // The crate's own object hears its box and its sensor's pairs with the zone.
    EXPECT_EQ(crateEvents.triggerEnters, 2);
    EXPECT_EQ(crateEvents.triggerExits, 2);
}

TEST_F(TriggerTest, IgnoredLayersNeitherTouchNorTrigger) {
    Ground();
    world().IgnoreLayerCollision(0, 9, true);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 0));
    GameObject& ghost = Box("Ghost", Vec3(0, 3, 0), Vec3(1, 1, 1), 1.0f);
    ghost.layer = 9;
    GameObject& zone = Box("Zone", Vec3(0, -3, 0), Vec3(4, 1, 4), 0.0f, true);
    auto& events = zone.AddComponent<EventRecorder>();
    Step(100);
    EXPECT_LT(ghost.transform().position().y, -5.0f);
    EXPECT_EQ(events.triggerEnters, 0);
}

}  // namespace
}  // namespace td::testing
