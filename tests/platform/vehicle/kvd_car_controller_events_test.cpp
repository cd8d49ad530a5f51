// The events a game extends the package's car through: one step event per
// simulated physics step, after the step's drift state, and a collision event
// before the package's own collision handling.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/car_description.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {
namespace {

constexpr float kFrame = 1.0f / 60.0f;

// What a game's car does with the events: writes down what it saw.
class RecordingCar : public KVD_CarController {
  public:
    struct Step {
        bool drifting;
        float angle;
        float rearRightSlip;
        float speed;
    };
    std::vector<Step> steps;
    std::vector<std::string> journal;  // "game" and "impact", in the order they ran
    std::vector<float> damageSeen;     // by the game, at each collision

  protected:
    void OnCarStep() override {
        const WheelState& rr = wheel(WheelPosition::RearRight);
        steps.push_back({driftingNow, driftAngle, rr.grounded ? rr.sidewaysSlip : 0.0f, speed()});
    }
    void OnCarCollision(const Collision&) override {
        journal.push_back("game");
        damageSeen.push_back(damage);
    }
};

struct CarOnGround {
    CarOnGround() {
        Scene& scene = engine.scenes().activeScene();
        GameObject& ground = scene.CreateObject("Ground");
        ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
        ground.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);

        const CarDescription description;
        GameObject& go = scene.CreateObject("Car");
        go.transform().localPosition = Vec3(0.0f, GroundClearance(description), 0.0f);
        body = &go.AddComponent<Rigidbody>();
        auto& box = go.AddComponent<BoxCollider>();
        const ChassisBox chassis = ChassisBoxOf(description);
        box.size = chassis.size;
        box.center = chassis.center;
        CarCatalog::Add(description);  // car number 1, which a controller wakes up with
        car = &go.AddComponent<RecordingCar>();
        car->SetDescription(description);
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(kFrame);
    }

    Engine engine;
    Rigidbody* body = nullptr;
    RecordingCar* car = nullptr;
};

TEST(CarControllerEvents, EverySimulatedStepRaisesOneStepEventAfterItsDriftState) {
    CarOnGround world;
    world.Run(60);  // one second: 50 fixed steps
    ASSERT_EQ(world.car->steps.size(), 50u);

    // Full gas, then a handbrake turn: some steps drift, some do not.
    world.car->gasInput = 1.0f;
    world.Run(180);
    world.car->handbrakeInput = true;
    world.car->steerInput = -1.0f;
    world.Run(60);
    world.car->handbrakeInput = false;
    world.car->gasInput = 0.0f;
    world.Run(120);
    ASSERT_EQ(world.car->steps.size(), 50u * 7);

    int drifting = 0;
    for (const RecordingCar::Step& s : world.car->steps) {
        EXPECT_EQ(s.drifting, std::abs(s.rearRightSlip) > 0.25f);
        EXPECT_FLOAT_EQ(s.angle, std::abs(s.speed) > 10.0f ? s.rearRightSlip * 0.75f : 0.0f);
        drifting += s.drifting;
    }
    EXPECT_GT(drifting, 0) << "the handbrake turn never drifted";
    EXPECT_LT(drifting, static_cast<int>(world.car->steps.size()));
}

TEST(CarControllerEvents, ACarThatDoesNotSimulateRaisesNoStepEvent) {
    CarOnGround world;
    world.body->isKinematic = true;
    world.Run(60);
    EXPECT_TRUE(world.car->steps.empty());
}

TEST(CarControllerEvents, TheGameHearsOfACollisionBeforeThePackageHandlesIt) {
    CarOnGround world;
    world.Run(30);
    std::vector<float> damageAfter;  // by the package's listener, at each collision
    world.car->AddImpactListener([&](const CarImpact&) {
        world.car->journal.push_back("impact");
        damageAfter.push_back(world.car->damage);
    });
    // A heavy crate dropped onto the roof: a real contact, delivered by the world.
    GameObject& crate = world.engine.scenes().activeScene().CreateObject("Crate");
    crate.transform().localPosition = world.car->transform().position() + Vec3(0.0f, 4.0f, 0.0f);
    crate.AddComponent<Rigidbody>().mass = 2000.0f;
    crate.AddComponent<BoxCollider>().size = Vec3(1.0f);
    world.Run(90);

    ASSERT_GE(world.car->journal.size(), 2u);
    for (size_t i = 0; i < world.car->journal.size(); ++i)
        EXPECT_EQ(world.car->journal[i], i % 2 == 0 ? "game" : "impact") << i;
    // The crate's hit damaged the car; the game saw each hit before its damage.
    ASSERT_GT(world.car->damage, 0.0f);
    ASSERT_EQ(world.car->damageSeen.size(), damageAfter.size());
    bool damagedAfterTheGameSawIt = false;
    for (size_t i = 0; i < damageAfter.size(); ++i)
        damagedAfterTheGameSawIt |= world.car->damageSeen[i] < damageAfter[i];
    EXPECT_TRUE(damagedAfterTheGameSawIt);
}

TEST(CarControllerEvents, AnImpactListenerGoesWithItsOwner) {
    CarOnGround world;
    world.Run(30);
    struct Ears : Component {};
    Component& ears = world.car->gameObject().AddComponent<Ears>();
    Component& keeper = world.car->gameObject().AddComponent<Ears>();
    int heardByEars = 0, heardByKeeper = 0;
    world.car->AddImpactListener(ears, [&](const CarImpact&) { ++heardByEars; });
    world.car->AddImpactListener(keeper, [&](const CarImpact&) { ++heardByKeeper; });
    Object::Destroy(ears);
    world.Run(1);  // freed
    GameObject& crate = world.engine.scenes().activeScene().CreateObject("Crate");
    crate.transform().localPosition = world.car->transform().position() + Vec3(0.0f, 4.0f, 0.0f);
    crate.AddComponent<Rigidbody>().mass = 2000.0f;
    crate.AddComponent<BoxCollider>().size = Vec3(1.0f);
    world.Run(90);
    EXPECT_GT(heardByKeeper, 0);
    EXPECT_EQ(heardByEars, 0);
}

}  // namespace
}  // namespace td
