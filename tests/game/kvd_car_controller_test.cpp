// The game's car: the package's car under the name the scenes and scenarios
// use, with the scoring state only the game knows of.

#include "game/kvd_car_controller.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace td {
namespace {

// Looks both types up by name. The game type must sit directly on the package type, and the nine
// scoring fields must belong to it alone, so that the package stays free of game rules.
TEST(GameCar, AnswersToItsNameForTheGamesFieldsAndThePackagesAlike) {
    const TypeInfo* game = Registry::Get().Find("KVD_CarControllerV3");
    const TypeInfo* package = Registry::Get().Find("KVD_CarController");
    // The lookups return pointers that are followed right below, so a missing registration has to
    // stop the test here.
    ASSERT_NE(game, nullptr);
    ASSERT_NE(package, nullptr);
    EXPECT_EQ(game->base(), package);
    for (const char* field :
         {"driftCount", "edgeDriftCount", "driftTime", "totalDrift", "totalEdgeDrift",
          "isEdgeDrift", "driftMultiply", "driftRecorded", "canHit"}) {
        EXPECT_NE(game->FindField(field), nullptr) << field;
        EXPECT_EQ(package->FindField(field), nullptr) << field << " leaked into the package";
    }
    // Asked of the game type only, as scenes name the car by that type whichever class holds the
    // member.
    for (const char* field : {"gasInput", "driftingNow", "driftAngle", "speed", "damage"})
        EXPECT_NE(game->FindField(field), nullptr) << field;
    for (const char* method : {"ResetCar", "ResetPlayerCar", "EnableHitAgain", "DriftVariables"})
        EXPECT_NE(game->FindMethod(method), nullptr) << method;
    // front() on an empty list would be invalid, but the message after << is evaluated only when
    // the expectation fails, and then the list has an entry.
    const auto problems = Registry::Get().Check();
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST(GameCar, IsFoundAsThePackagesCarAndKeepsItsStateThroughReflection) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    auto& car = scene.CreateObject("Car").AddComponent<KVD_CarControllerV3>();
    car.SetDescription(CarDescription{});
    EXPECT_EQ(Object::FindObjectOfType<KVD_CarController>(), &car);
    EXPECT_EQ(Object::FindObjectOfType("KVD_CarController"), &car);
    EXPECT_EQ(Registry::Get().Of(car)->name, "KVD_CarControllerV3");

    const TypeInfo* type = Registry::Get().Of(car);
    ASSERT_TRUE(type->FindField("totalDrift")->set(&car, Value(120.0f)));
    EXPECT_EQ(car.totalDrift, 120.0f);
    // Set to false first, so that the true below can only come from the method called by name.
    car.canHit = false;
    EXPECT_TRUE(car.CallMethod("EnableHitAgain"));
    EXPECT_TRUE(car.canHit);
}

}  // namespace
}  // namespace td
