// The car in a physics world stands on its wheel rays: on ground of any size,
// near its middle or kilometres out, every wheel finds the ground and the
// car drives off under full gas.

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/car_simulation.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {
namespace {

TEST(CarOnGround, EveryWheelFindsGroundOfAnySizeAndTheCarDrivesOff) {
    struct Case {
        float side;     // of the square ground slab, m
        float offsetX;  // the car's start from the slab's middle, m
    } cases[] = {{400, 0}, {4000, 0}, {4000, 1500}, {10000, 3000}, {40000, -12000}};
    const CarDescription description;
    CarCatalog::Add(description);
    const CarSimulation probe(description);
    for (const Case& c : cases) {
        const std::string where =
            "ground " + std::to_string(c.side) + " m, car at x " + std::to_string(c.offsetX);
        Engine engine;
        Scene& scene = engine.scenes().activeScene();
        GameObject& ground = scene.CreateObject("Ground");
        ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
        ground.AddComponent<BoxCollider>().size = Vec3(c.side, 1.0f, c.side);
        GameObject& go = scene.CreateObject("Car");
        go.transform().localPosition = Vec3(c.offsetX, probe.groundClearance(), 0.0f);
        go.AddComponent<Rigidbody>();
        auto& box = go.AddComponent<BoxCollider>();
        box.size =
            Vec3(description.bodySize.x, description.bodySize.y - 0.25f, description.bodySize.z);
        box.center = Vec3(0.0f, -probe.groundClearance() + 0.18f + box.size.y * 0.5f, 0.0f);
        auto& car = go.AddComponent<KVD_CarController>();
        car.SetDescription(description);

        car.gasInput = 1.0f;
        for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60.0f);
        for (WheelPosition w : {WheelPosition::FrontLeft, WheelPosition::FrontRight,
                                WheelPosition::RearLeft, WheelPosition::RearRight})
            EXPECT_TRUE(car.wheel(w).grounded) << where;
        EXPECT_GT(car.speed(), 30.0f) << where;  // two seconds of full gas
        EXPECT_NEAR(go.transform().position().y, probe.groundClearance(), 0.1f) << where;
    }
}

}  // namespace
}  // namespace td
