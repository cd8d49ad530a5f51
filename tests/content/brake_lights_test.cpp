// A garage car's brake lamps follow its brake: tail-light glow at rest,
// full glow while the brake is held, whoever holds it (player, autopilot,
// scenario).

#include "content/brake_lights.h"

#include <gtest/gtest.h>

#include "content/car_factory.h"
#include "content/garage_cars.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {
namespace {

TEST(BrakeLightsTest, EmissiveRisesWhileBraking) {
    Debug::SetEcho(false);
    Engine engine;
    GameObject& car = BuildCar(engine.scenes().activeScene(), GarageCars()[3], Vec3(0.0f), 0.0f);
    auto* controller = car.GetComponent<KVD_CarController>();
    auto* lights = car.GetComponentsInChildren<BrakeLights>().front();
    auto* body = lights->GetComponent<MeshRenderer>();
    ASSERT_TRUE(controller && body);
    EXPECT_EQ(body->shape, MeshShape::Custom);

    engine.RunFrame(1.0f / 60.0f);
    const float rest = body->emissive;
    EXPECT_GT(rest, 0.0f) << "tail lights glow a little";
    controller->brakeInput = 1.0f;
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_GT(body->emissive, rest + 0.5f);
    controller->brakeInput = 0.02f;  // a foot resting on the pedal is no braking
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(body->emissive, rest);
}

}  // namespace
}  // namespace td
