// "InGameAirPort" loaded the way the game loads it: the 30 levels, the
// saved level shown with its theme and sky, the saved car spawned at the
// level's start and standing on its ground.

#include "content/scenes/game_scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_manager.h"
#include "game/player_controller.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

// Loads the real game scene in a headless run of frames and checks what a player would find there.
// The fixture saves a level and a car in the preferences, loads the scene and steps the engine at
// 60 frames a second. The tests then read the result through the static instances of GameManager
// and LevelManager. Play must come first in a fixture test, because it creates the engine and the
// scene those instances belong to. The wrong-file test stands apart from the fixture and registers
// a scene of its own from altered level data.
class GameScene : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
    }
    // The preferences are written before the scene loads, since they decide which level is shown
    // and which car is spawned. The second run afterwards gives the new objects their first 60
    // frames.
    void Play(int level, int car = 1) {
        PlayerPrefs::SetInt("selectedLevel", level);
        PlayerPrefs::SetInt("selectedCar", car);
        PlayerPrefs::SetString("firstTimeTutorial", "false");
        engine = std::make_unique<Engine>();
        engine->scenes().LoadScene(kGameScene);
        Seconds(1.0f);
    }
    // Time advances in whole frames and a part frame is dropped, so 0.2 s runs 12 frames.
    void Seconds(float s) {
        for (int i = 0, n = static_cast<int>(s * 60.0f); i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // Valid only once Play has loaded the scene; the first two fixture tests assert the instance
    // before they use it.
    GameManager& flow() { return *GameManager::_instance; }
    std::unique_ptr<Engine> engine;
};

TEST_F(GameScene, HoldsThirtyLevelsTwentyCarsAndFourThemes) {
    Play(3);
    // If the scene failed to build, the last log line is printed as the likely reason.
    ASSERT_TRUE(GameManager::_instance)
        << (Debug::Lines().empty() ? "" : Debug::Lines().back().text);
    ASSERT_EQ(flow().Levels.size(), 30u);
    for (size_t i = 0; i < flow().Levels.size(); ++i) {
        EXPECT_EQ(flow().Levels[i]->name, "Level" + std::to_string(i + 1));
        // Names count from 1 and the list from 0, so the saved level 3 is the entry at index 2.
        EXPECT_EQ(flow().Levels[i]->activeSelf(), i == 2) << "only the saved level is shown";
        EXPECT_TRUE(flow().Levels[i]->GetComponent<LevelManager>());
    }
    ASSERT_EQ(flow().playerVehicles.size(), 20u);
    for (const Ref<GameObject>& car : flow().playerVehicles) {
        EXPECT_TRUE(car->isTemplate());
        const PlayerController* player = car->GetComponent<PlayerController>();
        // A fatal check, because the next line reads through the pointer.
        ASSERT_NE(player, nullptr) << car->name;
        EXPECT_GT(player->maximumHelath, 0.0f);
        EXPECT_TRUE(car->GetComponent<KVD_CarControllerV3>());
    }
    EXPECT_TRUE(flow().airPortTheme1->activeSelf()) << "level 3 is an airport level";
    EXPECT_FALSE(flow().desertTheme1->activeSelf());
    // Thirty levels carry a LevelManager, but 29 of them are hidden and the search passes over
    // those.
    EXPECT_EQ(Object::FindObjectsOfType<LevelManager>().size(), 1u);
}

struct SceneCase {
    int level;
    int car;
    const char* theme;  // empty: none shown
    const char* sky;
};

class GameSceneLevels : public GameScene, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GameSceneLevels, TheSavedCarStandsOnTheSavedLevelUnderItsSky) {
    const SceneCase& c = GetParam();
    Play(c.level, c.car);
    ASSERT_TRUE(GameManager::_instance);
    ASSERT_TRUE(LevelManager::_instance);
    EXPECT_EQ(LevelManager::_instance->currentLevel, c.level);
    // An empty theme equals none of the four names, so levels 1 and 28 expect every theme hidden.
    for (const char* theme : {"airPortTheme1", "airPortTheme2", "desertTheme1", "desertTheme2"})
        EXPECT_EQ(engine->scenes().Find(theme)->activeSelf(), std::string(theme) == c.theme)
            << theme;
    EXPECT_EQ(Object::FindObjectOfType<RenderSettings>()->skyMaterial, c.sky);
    ASSERT_TRUE(flow().currentPlayer);
    EXPECT_EQ(flow().currentPlayer->name, "PlayerCar" + std::to_string(c.car))
        << flow().currentPlayer->name;
    // Time for the car to settle. Without ground under it, it would by now have dropped far below
    // the height checked next.
    Seconds(2.0f);
    const Vec3 start = LevelManager::_instance->vehiclePos->position();
    const Vec3 at = flow().currentPlayer->transform().position();
    // One metre of play sideways allows for settling on the wheels; the height has its own limits
    // below.
    EXPECT_NEAR(at.x, start.x, 1.0f);
    EXPECT_NEAR(at.z, start.z, 1.0f);
    EXPECT_GT(at.y, 0.2f) << "fell through the ground";
    EXPECT_LT(at.y, 1.5f);
}

// Three of the four themes appear here, along with two levels that show none. The remaining one,
// airPortTheme1, is covered by level 3 in the test above.
INSTANTIATE_TEST_SUITE_P(Cases, GameSceneLevels,
                         ::testing::Values(SceneCase{1, 1, "", "Airport"},
                                           SceneCase{2, 5, "desertTheme1", "Desert"},
                                           SceneCase{7, 20, "airPortTheme2", "Airport"},
                                           SceneCase{22, 3, "desertTheme2", "Desert"},
                                           SceneCase{28, 2, "", "City"}));

// One wrong file among good ones: the error names the file and the field,
// and nothing of the game is built, so no play starts.
TEST(GameSceneFiles, AWrongLevelFileLeavesTheSceneEmptyWithTheError) {
    Debug::SetEcho(false);
    Debug::Clear();
    PlayerPrefs::Install(nullptr);
    std::vector<levels::ShippedLevelFile> files = levels::ShippedLevelFiles();
    ASSERT_GE(files.size(), 3u);
    std::string spoilt(files[2].text);
    // The 5 characters replaced are the key with its quotes, so the file stays well-formed but
    // lacks a required field. If the key were not there, find would return npos and replace would
    // throw.
    spoilt.replace(spoilt.find("\"sky\""), 5, "\"skies\"");
    files[2].text = spoilt;
    // The builder holds the files by reference, so this scene can be loaded only while the test is
    // running.
    SceneManager::RegisterScene("GameSceneWrongFile",
                                [&](Scene& scene) { BuildGameScene(scene, files); });
    Engine engine;
    engine.scenes().LoadScene("GameSceneWrongFile");
    for (int i = 0; i < 3; ++i) engine.RunFrame(1.0f / 60.0f);
    // The spoilt entry at index 2 is level03.json, and the message has to name exactly that file.
    EXPECT_TRUE(Debug::Contains("level03.json: sky: expected a value (the field is missing)"));
    EXPECT_TRUE(engine.scenes().activeScene().roots().empty());
    EXPECT_TRUE(Object::FindObjectsOfType<GameManager>().empty());
}

// The car put through each checkpoint and then the finish, as a driver
// would pass them: the finish shows after the last checkpoint, reaching it
// completes the level and the result page follows.
TEST_F(GameScene, CheckpointsRevealTheFinishWhichCompletesTheLevel) {
    Play(3);         // a level without a hint that stops the game
    Seconds(10.0f);  // past the opening camera
    LevelManager& level = *LevelManager::_instance;
    Transform& car = flow().currentPlayer->transform();
    // Puts the car at the trigger's place but at a height of 1 m, whatever the trigger's own
    // height, then runs 12 frames so that the contact can be noticed.
    auto passThrough = [&](const GameObject& trigger) {
        Vec3 at = trigger.transform().position();
        at.y = 1.0f;
        car.SetPosition(at);
        Seconds(0.2f);
    };
    ASSERT_FALSE(level.checkPoints.empty());
    for (size_t i = 0; i < level.checkPoints.size(); ++i) {
        // Checked before each pass, so a finish that shows up one checkpoint early fails here.
        EXPECT_FALSE(level.finishPoint->activeSelf()) << "shown after " << i << " checkpoints";
        passThrough(*level.checkPoints[i]);
        EXPECT_EQ(level.checkPointCount, static_cast<int>(i + 1));
    }
    ASSERT_TRUE(level.finishPoint->activeSelf());
    // Showing the finish must not complete the level by itself; only reaching the trigger does.
    EXPECT_FALSE(GameManager::isLevelComplete);
    passThrough(*engine->scenes().Find("/Level3/Finish/FinishTrigger"));
    EXPECT_TRUE(GameManager::isLevelComplete);
    EXPECT_TRUE(level.finishParticles->activeSelf());
    Seconds(5.0f);  // 2 s of game time, part of it in the finish's slow motion
    EXPECT_TRUE(KVD_UIDashboardDisplay::_instance->resultPage->activeInHierarchy());
    // Completing level 3 opens the one after it in the saved preferences.
    EXPECT_EQ(PlayerPrefs::GetString("level4"), "unlocked");
}

}  // namespace
}  // namespace td
