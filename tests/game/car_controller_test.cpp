// Traffic cars on a straight road in a headless engine: they follow their
// path, stop for what their front ray finds within 3 units (but not on layer
// 8), fall in behind another traffic car at its speed less 1, and pass
// through trigger zones on layer 8 without losing a step.

#include "game/car_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/wheel_rotate.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/path_follower.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

// Half the length of the car's box, used to find its front and tail from its centre.
constexpr float kHalfLength = 2.1f;
// At 2.3 against a half length of 2.1, the ray starts 0.2 units outside the car's own box.
constexpr float kSensorAhead = 2.3f;  // the sensor point sits just ahead of the bumper
// Half the 1.3 height of a car's box, so cars stand on height 0. The path and the obstacles use it
// too, which puts them level with the ray.
constexpr float kRoadHeight = 0.65f;

// Every test gets a new engine with one open, straight path along z from 0 to 500. Because the
// path starts at 0 and has no bends, a car's distance along it equals its z position, and the
// tests use the two interchangeably.
class Road : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        engine = std::make_unique<Engine>();
        auto& road = scene().CreateObject("Road").AddComponent<WaypointPath>();
        road.loop = false;
        road.points = {Vec3(0, kRoadHeight, 0), Vec3(0, kRoadHeight, 500)};
        path = &road;
    }
    void TearDown() override { engine.reset(); }
    Scene& scene() { return engine->scenes().activeScene(); }
    // Adding 0.5 rounds to the nearest whole frame, so that float error cannot drop one: a run of
    // 1/60 second is exactly one frame and 0.1 second is six.
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f + 0.5f); ++i)
            engine->RunFrame(1.0f / 60.0f);
    }

    // A traffic car as the scenes build one, its centre `at` metres along the road.
    CarController& TrafficCar(const std::string& name, float at, float speed) {
        GameObject& car = scene().CreateObject(name);
        car.tag = "AiCar";
        car.transform().localPosition = Vec3(0, kRoadHeight, at);
        // The path follower places the car, so the body must not be moved by forces or gravity.
        car.AddComponent<Rigidbody>().isKinematic = true;
        car.AddComponent<BoxCollider>().size = Vec3(1.8f, 1.3f, 2 * kHalfLength);
        auto& mover = car.AddComponent<PathFollower>();
        mover.path = path.get();
        mover.speed = speed;
        // The distance has to match the position set above, or the car would not be where its
        // follower believes it is.
        mover.distanceTravelled = at;
        auto& traffic = car.AddComponent<CarController>();
        // An odd index puts the wheel at x 0.8 and an even one at -0.8; the first two are at the
        // front. They are children of the car and move with it.
        for (int i = 0; i < 4; ++i) {
            GameObject& wheel = scene().CreateObject("Wheel" + std::to_string(i), &car.transform());
            wheel.transform().localPosition =
                Vec3(i % 2 ? 0.8f : -0.8f, -0.35f, i < 2 ? 1.3f : -1.3f);
            traffic.wheels.push_back(&wheel.AddComponent<WheelRotate>());
        }
        // The sensor is a child as well, so the ray start keeps its lead over the bumper as the
        // car moves.
        GameObject& sensor = scene().CreateObject("RayPoint", &car.transform());
        sensor.transform().localPosition = Vec3(0, 0, kSensorAhead);
        traffic.rayCastPoint1 = &sensor;
        return traffic;
    }

    // The box is 0.5 deep and centred on the given distance, so its near face lies 0.25 before it.
    // At 6 units wide it spans the car's whole path.
    GameObject& Obstacle(const std::string& name, float at, int layer = 0, bool trigger = false) {
        GameObject& go = scene().CreateObject(name);
        go.layer = layer;
        go.transform().localPosition = Vec3(0, kRoadHeight, at);
        auto& box = go.AddComponent<BoxCollider>();
        box.size = Vec3(6.0f, 3.0f, 0.5f);
        box.isTrigger = trigger;
        return go;
    }

    // Looks the follower up on the object instead of using the controller's own field, which is
    // not filled until the car starts.
    static PathFollower& Mover(CarController& car) { return *car.GetComponent<PathFollower>(); }
    static float SensorZ(CarController& car) { return car.rayCastPoint1->transform().position().z; }
    // True only when no wheel in the list is still turning, so one missed wheel is enough to fail.
    // A car with an empty list also counts as stopped.
    static bool WheelsStopped(CarController& car) {
        for (auto& w : car.wheels)
            if (!w->Stop) return false;
        return true;
    }

    std::unique_ptr<Engine> engine;
    Ref<WaypointPath> path;
};

// Two seconds at speed 8 from 10 should reach 26, give or take 0.4. For the wheel, two equal
// rotations have a dot product of 1, so a difference from 1 shows that it has turned.
TEST_F(Road, ATrafficCarFollowsItsPathWithItsWheelsTurning) {
    CarController& car = TrafficCar("Traffic", 10.0f, 8.0f);
    const Quat wheelAtStart = car.wheels[0]->transform().localRotation;
    Run(2.0f);
    EXPECT_EQ(car.Mover.get(), &Mover(car)) << "Mover is found on the car when it starts";
    EXPECT_NEAR(Mover(car).distanceTravelled, 10.0f + 8.0f * 2.0f, 8.0f * 0.05f);
    EXPECT_NEAR(car.transform().position().z, Mover(car).distanceTravelled, 1e-3f);
    EXPECT_FALSE(Mover(car).isPaused);
    EXPECT_FALSE(WheelsStopped(car));
    EXPECT_GT(std::abs(glm::dot(car.wheels[0]->transform().localRotation, wheelAtStart) - 1.0f),
              1e-3f);
}

struct ObstacleCase {
    const char* what;
    int layer;
    bool trigger;
    bool holdsTheCar;
};

class Obstacles : public Road, public ::testing::WithParamInterface<ObstacleCase> {};

// The wall's near face is at 29.75 and the sensor starts at 12.3, so the car would meet it after
// about 2.2 seconds. An unhindered car reaches about 42 in 4 seconds, well past the 35 checked,
// while a held one must stop short of the face but within the ray's length.
TEST_P(Obstacles, HoldTheCarWithinTheFrontRayUnlessOnLayer8) {
    const ObstacleCase& c = GetParam();
    CarController& car = TrafficCar("Traffic", 10.0f, 8.0f);
    GameObject& wall = Obstacle("Wall", 30.0f, c.layer, c.trigger);
    Run(4.0f);  // long enough to reach the wall and go well past it
    if (!c.holdsTheCar) {
        EXPECT_GT(car.transform().position().z, 35.0f) << c.what;
        EXPECT_FALSE(Mover(car).isPaused);
        return;
    }
    const float gap = 30.0f - 0.25f - SensorZ(car);
    EXPECT_GT(gap, 0.0f) << c.what;
    EXPECT_LE(gap, CarController::kRayLength) << c.what;
    EXPECT_TRUE(Mover(car).isPaused);
    EXPECT_TRUE(WheelsStopped(car));
    EXPECT_EQ(Mover(car).speed, 8.0f) << "only another traffic car changes its speed";
    // Both values are compared exactly after another second, since a held car must not creep and
    // its wheels must not turn at all.
    const Quat wheelHeld = car.wheels[0]->transform().localRotation;
    const float heldAt = Mover(car).distanceTravelled;
    Run(1.0f);
    EXPECT_EQ(Mover(car).distanceTravelled, heldAt);
    EXPECT_EQ(car.wheels[0]->transform().localRotation, wheelHeld);

    wall.SetActive(false);
    Run(1.0f / 60.0f);  // the first frame with the way clear lets it go
    EXPECT_FALSE(Mover(car).isPaused);
    EXPECT_FALSE(WheelsStopped(car));
    // The release frame may count too, which gives up to 61 frames of 8/60, about 8.13, still
    // within the 0.4 allowed.
    Run(1.0f);
    EXPECT_NEAR(Mover(car).distanceTravelled - heldAt, 8.0f, 8.0f * 0.05f);
}

// Test names may not contain spaces, so the suffix is built from the index and the description is
// kept for failure messages.
INSTANTIATE_TEST_SUITE_P(
    TrafficCar, Obstacles,
    ::testing::Values(ObstacleCase{"a wall", 0, false, true},
                      ObstacleCase{"a wall on layer 7", 7, false, true},
                      ObstacleCase{"a wall on layer 8", 8, false, false},
                      ObstacleCase{"a trigger zone, which the ray sees too", 0, true, true},
                      ObstacleCase{"a trigger zone on layer 8", 8, true, false}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

struct QueueCase {
    float speedAhead;
    float speedBehind;  // what the car behind takes
};

class Queue : public Road, public ::testing::WithParamInterface<QueueCase> {};

// The sensor of the car ahead is at 42.3 and the wall's face at 44.3, so it is held from the first
// frame. The car behind has its sensor at 35.4 and the other's tail at 37.9, also in range. It
// starts at 9, so 4 or 0 can only come from the car ahead: 5 - 1 is 4, and 0.5 - 1 is held at 0.
TEST_P(Queue, ACarBehindAnotherTakesItsSpeedLessOneAndWaits) {
    const QueueCase& c = GetParam();
    // The car ahead is held by a wall; the one behind has its sensor 2.5 units
    // from the other's tail.
    CarController& ahead = TrafficCar("Ahead", 40.0f, c.speedAhead);
    GameObject& wall = Obstacle("Wall", 40.0f + kSensorAhead + 2.0f + 0.25f);
    CarController& behind = TrafficCar("Behind", 40.0f - kHalfLength - 2.5f - kSensorAhead, 9.0f);
    Run(1.0f / 60.0f);
    EXPECT_TRUE(Mover(ahead).isPaused);
    EXPECT_EQ(Mover(ahead).speed, c.speedAhead) << "a wall leaves the speed alone";
    EXPECT_TRUE(Mover(behind).isPaused);
    EXPECT_TRUE(WheelsStopped(behind));
    EXPECT_EQ(Mover(behind).speed, c.speedBehind);

    wall.SetActive(false);
    Run(3.0f);
    EXPECT_FALSE(Mover(ahead).isPaused);
    EXPECT_EQ(Mover(behind).speed, c.speedBehind);
    // A car that took speed 0 cannot advance even when nothing holds it, so only a moving one is
    // checked for having left its start at 33.1.
    if (c.speedBehind > 0.0f) {
        EXPECT_FALSE(Mover(behind).isPaused) << "it goes on once the gap opens";
        EXPECT_GT(Mover(behind).distanceTravelled, 40.0f - kHalfLength - 2.5f - kSensorAhead);
    }
    // In the slow case the car ahead covers about 1.5 units while the other stands still, which
    // widens the gap from 2.5 to about 4. In the other case it grows by about 1 unit a second once
    // both move.
    const float gap = ahead.transform().position().z - kHalfLength - SensorZ(behind);
    EXPECT_GT(gap, CarController::kRayLength) << "the slower car falls back";
}

INSTANTIATE_TEST_SUITE_P(TrafficCar, Queue,
                         ::testing::Values(QueueCase{5.0f, 4.0f},
                                           // never a negative speed, which would reverse it
                                           QueueCase{0.5f, 0.0f}));

// Only the list is shortened; the controller must not assume four entries when it stops them. The
// wall's face is 1.45 units from the sensor, so the car is held from the start.
TEST_F(Road, ACarWithTooFewWheelsStopsTheOnesItHasAndSaysSo) {
    CarController& car = TrafficCar("Traffic", 10.0f, 8.0f);
    car.wheels.resize(2);
    Obstacle("Wall", 14.0f);
    Physics::SyncTransforms();
    Run(0.1f);
    EXPECT_TRUE(Mover(car).isPaused);
    EXPECT_TRUE(WheelsStopped(car));
    EXPECT_TRUE(Debug::Contains("CarController: 'Traffic' has 2 wheels"));
}

// The same kind of zone on layer 0 holds a car that has its sensor, as the obstacle cases show.
// Without the sensor no ray is cast, and in one second the car gets to about 18, past the zone at
// 14.
TEST_F(Road, ACarWithoutItsSensorPointSaysSoAndDrivesOn) {
    CarController& car = TrafficCar("Traffic", 10.0f, 8.0f);
    car.rayCastPoint1 = nullptr;
    Obstacle("Wall", 14.0f, 0, true);  // a trigger zone: the car drives into it
    Run(1.0f);
    EXPECT_TRUE(Debug::Contains("CarController: no rayCastPoint1 on 'Traffic'"));
    EXPECT_GT(Mover(car).distanceTravelled, 14.0f);
}

// The ray skips this layer, but the physics still reports the overlap. The car's front reaches the
// zone after about 1 second and its tail leaves after about 1.5, so 180 frames cover both events.
// Looking after every frame catches a stop of even one frame, and the distance may be off by no
// more than one physics step.
TEST_F(Road, ATriggerHoldsACarWithAClearWayForNoStepAndIsLogged) {
    CarController& car = TrafficCar("Traffic", 10.0f, 8.0f);
    Obstacle("Zone", 20.0f, CarController::kIgnoredLayer, true);
    int framesEndedPaused = 0;
    for (int i = 0; i < 180; ++i) {
        engine->RunFrame(1.0f / 60.0f);
        if (Mover(car).isPaused || WheelsStopped(car)) ++framesEndedPaused;
    }
    EXPECT_EQ(framesEndedPaused, 0);
    EXPECT_NEAR(Mover(car).distanceTravelled, 10.0f + 8.0f * 3.0f, 8.0f * Time::fixedDeltaTime());
    int lines = 0;
    for (const auto& line : Debug::Lines()) lines += line.text == "TriggerZone";
    EXPECT_EQ(lines, 2) << "one line as it enters, one as it leaves";
}

// Scenes find these types and fields by text, so renaming one in the code compiles but breaks the
// lookup. A missing type ends the test, as there is nothing to search for fields, while missing
// fields are reported one by one.
TEST(SceneComponentNames, AreTheOnesScenesAndScenariosUse) {
    struct Named {
        const char* type;
        std::vector<const char*> fields;
    };
    const Named table[] = {
        {"CarController", {"Mover", "wheels", "rayCastPoint1"}},
        {"WheelRotate", {"Stop"}},
        {"LookAtObj", {"target"}},
        {"TextureMovement", {"scrollSpeed"}},
        {"SortingHandler", {"sortingOrder"}},
        {"RandomEnable", {"_object", "randomNum"}},
        {"FairyMeteorAddForceDemo", {"strength", "direction"}},
        {"LightbeamSettings",
         {"RadiusTop", "RadiusBottom", "Length", "Subdivisions", "SubdivisionsHeight"}},
        {"AutoDOF", {"delay"}},
        {"lerpDOF", {"startFL", "lerpTo", "damping", "Optimizer", "PingPong"}},
    };
    for (const Named& named : table) {
        const TypeInfo* type = Registry::Get().Find(named.type);
        ASSERT_NE(type, nullptr) << named.type;
        for (const char* field : named.fields)
            EXPECT_NE(type->FindField(field), nullptr) << named.type << "." << field;
    }
}

}  // namespace
}  // namespace td
