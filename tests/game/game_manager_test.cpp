// The level flow over a small game scene: the opening sequence, the target
// hints, the endings (finish, flags, time) and what a play saves.

#include "game/game_manager.h"

#include <gtest/gtest.h>

#include "game/level_play_scene.h"
#include "platform/engine/reflection.h"
#include "platform/physics/rigidbody.h"

namespace td::testing {
namespace {

// Plays small level scenes frame by frame and checks cameras, panels, time scale, log and saved
// values at chosen moments. Most tests seed PlayerPrefs, call Play to load the scene, then
// alternate RunUntil with checks just before and just after a timer is due. RunUntil counts real
// time from the start of the play, so it still advances while the game is stopped or slowed.
// Endings are triggered by calling the level flow directly or by letting a shortened time limit
// run out.
TEST(GameManagerFields, AnswerToTheirNames) {
    const TypeInfo* type = Registry::Get().Find("GameManager");
    ASSERT_NE(type, nullptr);
    // Fields and methods are looked up by these strings, so renaming a member without its
    // registered name fails here.
    for (const char* field :
         {"testing", "airPortTheme1", "airPortTheme2", "desertTheme1", "desertTheme2",
          "sceneManager", "levelManager", "playerVehicles", "currentPlayer", "Levels", "hitCount",
          "flagCollectedCount", "_instance", "audioManager", "starsCollected", "skyBoxes",
          "tutorialCount", "isLevelComplete", "isLevelFailed"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* method : {"GetPlayer",
                               "SetCinematicCamera",
                               "SetTargetCamera",
                               "EnableControls",
                               "DisableControls",
                               "CheckTutorial",
                               "SlowMo",
                               "NormalMode",
                               "LevelComplete",
                               "FlagTargetAchieved",
                               "TimeOut",
                               "LevelFail",
                               "LevelCompleted",
                               "DisablePlayer",
                               "ShowTutorialComplete",
                               "ShowForFirstTimeTutorial",
                               "StartTutorial",
                               "StartEdgeTutorial",
                               "HideEdgeTutorialObj",
                               "ShowArrowOnEdge",
                               "StartVehicleForTutorial",
                               "ContinueAfterEdgeDrift",
                               "RightTutorial",
                               "HideRightTutorial",
                               "ShowDriftScore",
                               "HideDriftScoreDisplay",
                               "HideTutorialComplete"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
    // The count starts at 1, the value the first half of the tutorial runs under.
    EXPECT_EQ(GameManager{}.tutorialCount, 1);
    const auto problems = Registry::Get().Check();
    // The message is evaluated just when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(LevelPlayTest, TheInstanceIsTheLoadedScenesAndGoesWithIt) {
    Play(3);
    GameManager* first = GameManager::_instance.get();
    // Makes sure the instance was set at all, so that the null after the scene change means it was
    // cleared.
    ASSERT_NE(first, nullptr);
    engine->scenes().LoadScene(kTestMenuScene);
    // The scene change is requested above and has taken place once a frame has run.
    Frames(1);
    EXPECT_EQ(GameManager::_instance.get(), nullptr);
}

TEST_F(LevelPlayTest, ANormalPlayShowsItsLevelThemeAndCarThenTheCinematicCameraForEightSeconds) {
    PlayerPrefs::SetInt("selectedCar", 2);
    Play(3, true, 2);
    EXPECT_TRUE(Logged("tutorial off "));
    EXPECT_TRUE(Logged("selected level 3"));
    EXPECT_TRUE(Logged("RunActions InGame level 3 score 0"));
    // Checks the other levels as well, since two active levels would be as wrong as none.
    for (int n = 1; n <= kTestLevels; ++n)
        EXPECT_EQ(Find("/Level" + std::to_string(n))->activeSelf(), n == 3) << n;
    EXPECT_EQ(flow().levelManager.get(), Find("/Level3")->GetComponent<LevelManager>());
    EXPECT_EQ(flow().sceneManager.get(), Find("/GameManager")->GetComponent<KVD_SceneManager>());
    EXPECT_TRUE(Find("/airPortTheme1")->activeSelf());
    for (const char* other : {"/airPortTheme2", "/desertTheme1", "/desertTheme2"})
        EXPECT_FALSE(Find(other)->activeSelf()) << other;

    GameObject* car = flow().currentPlayer.get();
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->name, "Car2");
    EXPECT_TRUE(car->activeInHierarchy());
    EXPECT_NEAR(car->transform().position().x, StartOf(3).x, 0.05f);
    EXPECT_NEAR(car->transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_EQ(flow().sceneManager->activePlayerVehicle.get(),
              car->GetComponent<KVD_CarController>());

    EXPECT_EQ(MusicPlaying(), "0");
    EXPECT_EQ(camera().cameraMode, CameraMode::Cinematic);
    // The pair 7.95 and 8.05 brackets the camera change due at 8 s; the controls follow 2 s later
    // and are bracketed the same way at 10 s.
    RunUntil(7.95f);
    EXPECT_EQ(camera().cameraMode, CameraMode::Cinematic);
    EXPECT_FALSE(Shown(dashboard().cutSceneObjects));
    RunUntil(8.05f);
    EXPECT_EQ(camera().cameraMode, CameraMode::ThirdPerson);
    EXPECT_TRUE(Shown(dashboard().cutSceneObjects));
    RunUntil(9.95f);
    EXPECT_FALSE(Shown(dashboard().controllerButtons));
    RunUntil(10.05f);
    EXPECT_TRUE(Shown(dashboard().controllerButtons));
    EXPECT_TRUE(Shown(dashboard().gauges));
    RunUntil(12.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);  // level 3 has no target hint
    EXPECT_EQ(PlayerPrefs::GetString("firstTimeTutorial"), "false");
}

struct HintCase {
    int level;
    // A pointer to member names the panel before a dashboard exists; the test applies it to the
    // dashboard of the running scene.
    Ref<GameObject> KVD_UIDashboardDisplay::*hint;  // null: none
};

// LevelPlayTest is already a fixture, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TargetHint : public LevelPlayTest, public ::testing::WithParamInterface<HintCase> {};

TEST_P(TargetHint, StopsTheGameOneAndAHalfSecondsAfterTheControlsAppear) {
    const HintCase& c = GetParam();
    Play(c.level);
    // The controls appear at 10 s, which puts the hint at 11.5 s, between this moment and the
    // next.
    RunUntil(11.45f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(dashboard().hitTargetTutorialObj));
    EXPECT_FALSE(Shown(dashboard().collectTargetTutorialObj));
    RunUntil(11.55f);
    // Both panels are checked in each case, so a wrong panel opening is caught too. With a null
    // hint neither address matches and both must stay hidden.
    for (auto panel : {&KVD_UIDashboardDisplay::hitTargetTutorialObj,
                       &KVD_UIDashboardDisplay::collectTargetTutorialObj})
        EXPECT_EQ(Shown(dashboard().*panel), panel == c.hint);
    // A shown hint stops game time altogether; without one the play runs on at full speed.
    EXPECT_EQ(Time::timeScale(), c.hint ? 0.0f : 1.0f);
}

// Level 3 is the counterexample, a level that shows neither hint.
INSTANTIATE_TEST_SUITE_P(
    Levels, TargetHint,
    ::testing::Values(HintCase{2, &KVD_UIDashboardDisplay::hitTargetTutorialObj},
                      HintCase{4, &KVD_UIDashboardDisplay::collectTargetTutorialObj},
                      HintCase{3, nullptr}));

TEST_F(LevelPlayTest, TheFinishUnlocksTheNextLevelAddsFuelAndOpensTheResultPage) {
    PlayerPrefs::SetInt("NoOfEnergies", 4);
    PlayerPrefs::SetInt("totalScore", 1234);
    Play(3);
    RunUntil(10.5f);
    ASSERT_TRUE(Shown(dashboard().controllerButtons));
    // Empties the log so that the ending's line found further down was written after the finish.
    Debug::Clear();
    flow().LevelComplete();
    EXPECT_TRUE(GameManager::isLevelComplete);
    EXPECT_FALSE(Shown(dashboard().controllerButtons));
    EXPECT_FALSE(Shown(dashboard().gauges));
    EXPECT_EQ(PlayerPrefs::GetString("level4"), "unlocked");
    // One finish adds one unit to the four saved before the play.
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), 5);

    // The finish came at 10.5 s: the result page is due 2 s later, at 12.5 s, and the car is
    // switched off about a second after that.
    RunUntil(12.45f);
    EXPECT_FALSE(Shown(dashboard().resultPage));
    RunUntil(12.55f);
    EXPECT_TRUE(Shown(dashboard().resultPage));
    EXPECT_EQ(MusicPlaying(), "3");
    // The score in the line is the totalScore saved before the play.
    EXPECT_TRUE(Logged("RunActions LC level 3 score 1234"));
    EXPECT_TRUE(flow().currentPlayer->activeSelf());
    RunUntil(13.55f);
    EXPECT_FALSE(flow().currentPlayer->activeSelf());
}

TEST_F(LevelPlayTest, EachFinishCompletionUnlocksAndAddsFuelAgain) {
    PlayerPrefs::SetInt("NoOfEnergies", 2);
    Play(4);
    // Two completions in one play each add one, 2 to 4, so callers must not count on a second call
    // being ignored.
    flow().LevelComplete();
    flow().LevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), 4);
    EXPECT_EQ(PlayerPrefs::GetString("level5"), "unlocked");
    // At the 32-bit limit the count stays there instead of turning negative.
    PlayerPrefs::SetInt("NoOfEnergies", 2147483647);
    flow().LevelComplete();
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), 2147483647);
}

TEST_F(LevelPlayTest, TheLastFlagCompletesInSlowMotionWithoutFuel) {
    PlayerPrefs::SetInt("NoOfEnergies", 6);
    Play(4);
    // Level 4's collect hint came up at 11.5 s and set the time scale to 0, so the test must start
    // the clock again before it can time the slow motion.
    RunUntil(12.0f);
    Time::SetTimeScale(1.0f);  // the flag hint closed
    flow().FlagTargetAchieved();
    EXPECT_EQ(Time::timeScale(), GameManager::kSlowMotionScale);
    EXPECT_EQ(camera().cameraMode, CameraMode::Cinematic);
    EXPECT_FALSE(Shown(dashboard().controllerButtons));
    EXPECT_TRUE(GameManager::isLevelComplete);
    EXPECT_EQ(PlayerPrefs::GetString("level5"), "unlocked");
    // Unlike LevelComplete, this ending leaves the saved count at 6 while still unlocking the next
    // level.
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), 6);
    EXPECT_EQ(MusicPlaying(), "2");

    // 0.4 s of game time at a fifth of the speed: 2 s.
    RunUntil(13.9f);
    // Slow motion began at 12 s and lasts 2 s of real time, so its end at 14 s falls between 13.9
    // and 14.1.
    EXPECT_EQ(Time::timeScale(), GameManager::kSlowMotionScale);
    RunUntil(14.1f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(camera().cameraMode, CameraMode::ThirdPerson);
    // The result page 1 s of game time after the flag: 2 s slow, then 0.6 s.
    RunUntil(14.55f);
    // 12 s plus 2 s slow plus 0.6 s at full speed makes 14.6 s, bracketed by 14.55 and 14.65.
    EXPECT_FALSE(Shown(dashboard().resultPage));
    RunUntil(14.65f);
    EXPECT_TRUE(Shown(dashboard().resultPage));
    EXPECT_EQ(MusicPlaying(), "3");
}

// The slow motion of a flag completion, or of the finish a car still rolling
// reaches on the result page (toggled on again after the first ended), ends
// with the scene: the next one, the level again or the menu, runs at full
// speed, whatever its timers.
TEST_F(LevelPlayTest, SlowMotionRunningWhenTheSceneIsLeftDoesNotCarryIntoTheNext) {
    // Four runs: reloading the level or going to the menu, each left during the first slow motion
    // or during a second one.
    for (const char* next : {"LevelPlayTest", kTestMenuScene})
        for (const bool finishAfterFlags : {false, true}) {
            Play(4);
            RunUntil(12.0f);
            Time::SetTimeScale(1.0f);  // the flag hint closed
            flow().FlagTargetAchieved();
            if (finishAfterFlags) {
                RunUntil(14.65f);  // normal speed again, the result page up
                ASSERT_TRUE(Shown(dashboard().resultPage));
                // SlowMo toggles, and the first slow motion has ended by now, so this call slows
                // the game again.
                flow().SlowMo();  // the finish's slow motion
            }
            // Without slow motion running at this point, the check after the scene change would
            // prove nothing.
            ASSERT_EQ(Time::timeScale(), GameManager::kSlowMotionScale);
            engine->scenes().LoadScene(next);
            Frames(2);
            EXPECT_EQ(Time::timeScale(), 1.0f)
                << "into " << next
                << (finishAfterFlags ? ", the finish reached after the flags" : "");
        }
}

TEST_F(LevelPlayTest, SlowMotionToggles) {
    Play(3);
    flow().SlowMo();
    EXPECT_EQ(Time::timeScale(), 0.2f);
    flow().SlowMo();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // A stopped game does not count as slowed, so the toggle goes from 0 to 0.2 and not to 1.
    Time::SetTimeScale(0.0f);
    flow().SlowMo();
    EXPECT_EQ(Time::timeScale(), 0.2f);
}

TEST_F(LevelPlayTest, RunningOutOfTimeShowsThePopupThenTheResultPage) {
    Play(3);
    // The limit is shortened after the scene has loaded but before the timer starts at 1 s.
    level().totalMinutes = 0;
    level().totalSeconds = 5;
    // The timer starts 1 s in and ticks at once: 0:04 at 1 s, 0:00 at 5 s.
    RunUntil(4.95f);
    EXPECT_FALSE(Logged("Time Up"));
    RunUntil(5.05f);
    EXPECT_TRUE(Logged("Time Up"));
    EXPECT_TRUE(Shown(dashboard().timeOutPopUp));
    EXPECT_FALSE(GameManager::isLevelComplete);
    // The popup stands for 2 s from the time-up at 5 s, then gives way to the result page at 7 s.
    RunUntil(6.95f);
    EXPECT_FALSE(Shown(dashboard().resultPage));
    RunUntil(7.05f);
    EXPECT_FALSE(Shown(dashboard().timeOutPopUp));
    EXPECT_TRUE(Shown(dashboard().resultPage));
    EXPECT_TRUE(Logged("RunActions LF level 3 score 0"));
    // A failed play must leave the next level without any saved entry.
    EXPECT_FALSE(PlayerPrefs::HasKey("level4"));
}

TEST_F(LevelPlayTest, ACompletionJustBeforeTheLimitIsNotUndoneByTheTimeUp) {
    Play(3);
    level().totalMinutes = 0;
    level().totalSeconds = 5;
    // Completes half a second before the time-up at 5 s. Running on to 8 s passes both the
    // completion's own page at 6.5 s and the 7 s at which a failure would have opened it.
    RunUntil(4.5f);
    flow().LevelComplete();
    RunUntil(8.0f);
    EXPECT_TRUE(Logged("Time Up"));
    EXPECT_FALSE(Shown(dashboard().timeOutPopUp));
    EXPECT_TRUE(Shown(dashboard().resultPage));
    // The result page opens for either ending, so the missing LF line is what shows that the
    // completion stood.
    EXPECT_FALSE(Logged("RunActions LF"));
}

TEST_F(LevelPlayTest, OnLevelOneTheEndOfTheLimitCompletesTheLevel) {
    PlayerPrefs::SetInt("NoOfEnergies", 3);
    Play(1, false);
    level().totalMinutes = 0;
    level().totalSeconds = 2;  // runs out at 3 s, before the tutorial's first panel
    // The check comes before 3.5 s, when the first tutorial panel would stop the game clock.
    RunUntil(3.1f);
    EXPECT_TRUE(Logged("Time Up"));
    EXPECT_TRUE(GameManager::isLevelComplete);
    EXPECT_FALSE(Shown(dashboard().timeOutPopUp));
    EXPECT_EQ(PlayerPrefs::GetString("level2"), "unlocked");
    // Running out of time here has the saved effects of a finish: the next level is unlocked and
    // the count goes from 3 to 4.
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), 4);
}

// The saved numbers go in; level, car and warned are what the play must show for them.
struct SelectionCase {
    const char* what;
    int savedLevel;
    int savedCar;
    int level;  // what is played
    const char* car;
    bool warned;
};

class SavedSelection : public LevelPlayTest, public ::testing::WithParamInterface<SelectionCase> {};

// A saved number the scene has no level or car for plays level 1 or car 1,
// with a warning, rather than reading past the scene's lists.
TEST_P(SavedSelection, OutsideTheScenesListsPlaysTheFirst) {
    const SelectionCase& c = GetParam();
    // The tutorial is marked as done, because a first play would force level 1 and car 1 and hide
    // the choice being tested.
    Play(c.savedLevel, true, c.savedCar);
    EXPECT_EQ(flow().levelManager.get(),
              Find("/Level" + std::to_string(c.level))->GetComponent<LevelManager>());
    ASSERT_TRUE(flow().currentPlayer);
    EXPECT_EQ(flow().currentPlayer->name, c.car);
    bool warned = false;
    // Looks at warnings alone, and at wording that the level and the car messages share.
    for (const LogLine& line : Debug::Lines())
        warned |=
            line.level == LogLevel::Warning && line.text.find("is not a") != std::string::npos;
    EXPECT_EQ(warned, c.warned);
}

// A bad car leaves the chosen level alone: car 0 on level 3 still plays level 3. A level that
// falls back to 1 is driven with Car1, even with car 2 saved.
INSTANTIATE_TEST_SUITE_P(Numbers, SavedSelection,
                         ::testing::Values(SelectionCase{"in range", 3, 2, 3, "Car2", false},
                                           SelectionCase{"level 0", 0, 1, 1, "Car1", true},
                                           SelectionCase{"level 31", 31, 1, 1, "Car1", true},
                                           SelectionCase{"level -5", -5, 1, 1, "Car1", true},
                                           SelectionCase{"a level the scene lacks", kTestLevels + 1,
                                                         2, 1, "Car1", true},
                                           SelectionCase{"car 0", 3, 0, 3, "Car1", true},
                                           SelectionCase{"car 21", 3, 21, 3, "Car1", true}));

TEST_F(LevelPlayTest, ASavedSelectionThatIsNotANumberPlaysLevelOneAndCarOne) {
    // Play takes numbers, so the text values are saved by hand and the engine is started here.
    // Each is read as 0, which lies outside the lists.
    PlayerPrefs::SetString("selectedLevel", "seven");
    PlayerPrefs::SetString("selectedCar", "fast");
    PlayerPrefs::SetString("firstTimeTutorial", "false");
    engine = std::make_unique<Engine>();
    engine->scenes().LoadScene("LevelPlayTest");
    Frames(2);
    EXPECT_EQ(flow().levelManager.get(), Find("/Level1")->GetComponent<LevelManager>());
    ASSERT_TRUE(flow().currentPlayer);
    EXPECT_EQ(flow().currentPlayer->name, "Car1");
    EXPECT_TRUE(Logged("selectedLevel 0 is not a level of this scene: level 1 is played"));
    EXPECT_TRUE(Logged("selectedCar 0 is not a car of this scene: car 1 is driven"));
}

TEST_F(LevelPlayTest, AFreshInstallWarnsOfNothing) {
    // Nothing is saved beforehand, so a missing selection must be told apart from a saved number
    // that is out of range.
    engine = std::make_unique<Engine>();
    engine->scenes().LoadScene("LevelPlayTest");
    Frames(2);
    EXPECT_TRUE(Logged("tutorial on "));
    EXPECT_FALSE(Logged("is not a"));
}

TEST(GameManagerWithoutLevels, RunsNoOpening) {
    // This test has no fixture, so it sets up the log, the preferences and the engine itself.
    Debug::SetEcho(false);
    Debug::Clear();
    PlayerPrefs::Install(nullptr);
    Engine engine;
    engine.scenes().activeScene().CreateObject("GameManager").AddComponent<GameManager>();
    // The flag is static and outlives a scene. Setting it before the first frame proves that a
    // starting level flow clears it.
    GameManager::isLevelComplete = true;
    // 300 frames of a sixtieth make 5 s, beyond the 3.5 s at which a tutorial panel would stop the
    // game.
    for (int i = 0; i < 5 * 60; ++i) engine.RunFrame(1.0f / 60.0f);
    EXPECT_TRUE(Debug::Contains("GameManager: the scene has no levels to play"));
    EXPECT_FALSE(GameManager::isLevelComplete);
    EXPECT_EQ(Time::timeScale(), 1.0f);  // no tutorial panel stopped the game
    EXPECT_FALSE(PlayerPrefs::HasKey("firstTimeTutorial"));
}

TEST_F(LevelPlayTest, TheTestingSwitchPlaysLevelFourWithCarOneWithoutTutorial) {
    // Registers the usual scene under a second name, with the switch set while building, before
    // the level flow runs.
    SceneManager::RegisterScene("LevelPlayTesting", [](Scene& scene) {
        BuildLevelPlayScene(scene);
        scene.Find("/GameManager")->GetComponent<GameManager>()->testing = true;
    });
    // Saves a different level so that the 4 read back must have been written by the switch.
    PlayerPrefs::SetInt("selectedLevel", 1);
    engine = std::make_unique<Engine>();
    engine->scenes().LoadScene("LevelPlayTesting");
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetString("firstTimeTutorial"), "false");
    EXPECT_EQ(PlayerPrefs::GetInt("selectedLevel"), 4);
    EXPECT_EQ(flow().levelManager.get(), Find("/Level4")->GetComponent<LevelManager>());
    // The tutorial's timers set before the switch still run.
    EXPECT_TRUE(Logged("tutorial on "));
    RunUntil(3.6f);
    EXPECT_TRUE(Shown(dashboard().firstTimeTutorialObj));
}

}  // namespace
}  // namespace td::testing
