// The level flow of the game scene: its fields by name and its scene-wide
// self-reference.

#include "game/game_manager.h"

#include <gtest/gtest.h>

#include "platform/engine/engine.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"

namespace td {
namespace {

TEST(GameManagerFields, AnswerToTheirNames) {
    const TypeInfo* type = Registry::Get().Find("GameManager");
    ASSERT_NE(type, nullptr);
    for (const char* field :
         {"testing", "airPortTheme1", "airPortTheme2", "desertTheme1", "desertTheme2",
          "sceneManager", "levelManager", "playerVehicles", "currentPlayer", "Levels", "hitCount",
          "flagCollectedCount", "_instance", "audioManager", "starsCollected", "skyBoxes",
          "tutorialCount", "isLevelComplete", "isLevelFailed"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    EXPECT_EQ(GameManager{}.tutorialCount, 1);
}

TEST(GameManagerInstance, IsTheLoadedScenesAndGoesWithIt) {
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    auto& flow = scene.CreateObject("GameManager").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::_instance.get(), &flow);
    Object::Destroy(flow.gameObject());
    engine.RunFrame(1.0f / 60.0f);
    EXPECT_EQ(GameManager::_instance.get(), nullptr);
}

}  // namespace
}  // namespace td
