// The first-play tutorial from its first panel to the way back to the menu,
// moved on by the dashboard's continue buttons (called as the buttons do) and
// by presses on the driving controls.

#include <gtest/gtest.h>

#include <cmath>

#include "game/level_play_scene.h"
#include "game/tutorial_press_hook.h"
#include "platform/physics/physics_types.h"

namespace td::testing {
namespace {

// Walks the first-play tutorial stage by stage, moving it on by calling the level flow as the
// panel buttons do or by pressing the driving controls. A panel usually stops game time and a
// press or a continue call starts it again, so waits are measured in real time. The stages depend
// on each other: tutorialCount is 1 in the steering half, 2 in the edge half and 3 once complete,
// and the same calls lead to different panels accordingly. Some tests stop or restart the clock by
// hand to keep the stages apart.
class Tutorial : public LevelPlayTest {
  protected:
    // Presses and lets go of a control, as a player's tap.
    void Tap(const char* control) {
        Control(control).PressDown();
        Control(control).PressUp();
    }
    bool SteeringAndBrakeInteractable(bool on) {
        // Gas is left out because it stays usable while these four are locked. The answer is true
        // just when the four agree with `on`.
        for (const char* c : {"Brake", "HandBrake", "Left", "Right"})
            if (Control(c).interactable != on) return false;
        return true;
    }
    int constraints() { return flow().currentPlayer->GetComponent<Rigidbody>()->constraints; }
    // Runs `seconds` more of real time.
    void Wait(float seconds) {
        // Unscaled time keeps moving at time scale 0, so the loop ends even when a panel stops the
        // game.
        const float until = Time::unscaledTime() + seconds;
        while (Time::unscaledTime() + 1e-4f < until) Frames(1);
    }
};

TEST_F(Tutorial, AFreshInstallPlaysItOnLevelOneWithCarOneWhateverWasChosen) {
    // Level 3 and car 2 are asked for, and the tutorial overwrites both saved choices with 1.
    Play(3, false, 2);
    EXPECT_TRUE(Logged("tutorial on "));
    EXPECT_EQ(PlayerPrefs::GetString("firstTimeTutorial"), "true");
    EXPECT_EQ(PlayerPrefs::GetInt("selectedLevel"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("selectedCar"), 1);
    EXPECT_TRUE(Find("/Level1")->activeSelf());
    EXPECT_EQ(flow().currentPlayer->name, "Car1");
}

TEST_F(Tutorial, LevelOneRunsItEvenAfterItWasCompleted) {
    // The tutorial was marked as done, yet starting level 1 sets the saved mark back to true.
    Play(1, true);
    EXPECT_TRUE(Logged("tutorial on "));
    EXPECT_EQ(PlayerPrefs::GetString("firstTimeTutorial"), "true");
}

TEST_F(Tutorial, OpensWithTheChaseCameraAtOnceTheControlsAtTwoAndTheFirstPanelAtThreeAndAHalf) {
    Play(1, false);
    RunUntil(0.05f);
    EXPECT_FALSE(Shown(dashboard().cutSceneObjects));
    // This play opens much sooner than a normal one: the chase camera comes at about 0.1 s instead
    // of 8 s, and the controls just after 2 s instead of 10 s.
    RunUntil(0.15f);
    EXPECT_TRUE(Shown(dashboard().cutSceneObjects));
    EXPECT_EQ(camera().cameraMode, CameraMode::ThirdPerson);
    RunUntil(2.05f);
    EXPECT_FALSE(Shown(dashboard().controllerButtons));
    RunUntil(2.15f);
    EXPECT_TRUE(Shown(dashboard().controllerButtons));
    RunUntil(3.45f);
    EXPECT_FALSE(Shown(dashboard().firstTimeTutorialObj));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    RunUntil(3.55f);
    EXPECT_TRUE(Shown(dashboard().firstTimeTutorialObj));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(SteeringAndBrakeInteractable(false));
    // Gas stays usable because the next stage waits for it to be pressed.
    EXPECT_TRUE(Control("Gas").interactable);
}

TEST_F(Tutorial, RunsThroughEveryStageToTheMenu) {
    Play(1, false);
    RunUntil(3.6f);
    // 1 Welcome -> 2 Press gas.
    ASSERT_TRUE(Shown(dashboard().firstTimeTutorialObj));
    flow().StartTutorial();
    EXPECT_TRUE(Shown(dashboard().raceHelp));
    EXPECT_FALSE(Shown(dashboard().firstTimeTutorialObj));
    EXPECT_TRUE(Shown(dashboard().gauges));
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // A press on the disabled brake resumes the game, and moves nothing on.
    Tap("Brake");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(dashboard().raceHelp));
    // The brake press let the clock run, so it is stopped again to show that the gas press
    // restarts it.
    Time::SetTimeScale(0.0f);

    // 3 Driving: gas.
    Control("Gas").PressDown();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(dashboard().raceHelp));
    // The steering panel is due 2 s after the gas press, between 1.95 and 2.05 s.
    Wait(1.95f);
    EXPECT_FALSE(Shown(dashboard().rightHelp));
    Wait(0.1f);
    // 4 Steer right.
    EXPECT_TRUE(Shown(dashboard().rightHelp));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Control("Right").interactable);
    EXPECT_FALSE(Control("Left").interactable);
    // Gas is held through the whole wait and let go after the panel has stopped the game.
    Control("Gas").PressUp();

    // 5 Turning: right.
    Tap("Right");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(dashboard().rightHelp));
    // The score panel follows the right press by 1 s, bracketed at 0.95 and 1.05 s.
    Wait(0.95f);
    EXPECT_FALSE(Shown(dashboard().showDriftScore));
    Wait(0.1f);
    // 6 Drift score.
    EXPECT_TRUE(Shown(dashboard().showDriftScore));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    Tap("Right");  // resumes the game; the score panel stays
    EXPECT_TRUE(Shown(dashboard().showDriftScore));
    Time::SetTimeScale(0.0f);

    // 7 Drive on.
    flow().HideDriftScoreDisplay();
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_FALSE(Shown(dashboard().showDriftScore));
    // Puts the car well away from the start and turned to 100 degrees, so that its return to the
    // start at 90 degrees can be told.
    flow().currentPlayer->transform().SetPosition(StartOf(1) + Vec3(30.0f, 0.0f, 12.0f));
    flow().currentPlayer->transform().SetLocalEulerAngles(Vec3(0.0f, 100.0f, 0.0f));
    Control("Gas").PressDown();  // it comes back at speed
    Wait(1.95f);
    EXPECT_FALSE(Shown(dashboard().edgeDriftTutorial));
    // Proves the car is fast just before it is put back; otherwise the later check that it is let
    // go at rest would pass by itself.
    ASSERT_GT(flow().currentPlayer->GetComponent<KVD_CarController>()->speed(), 10.0f);
    Wait(0.1f);
    Control("Gas").PressUp();
    // 8 Edge lesson: the car back at the start, held but for falling.
    EXPECT_TRUE(Shown(dashboard().edgeDriftTutorial));
    EXPECT_TRUE(SteeringAndBrakeInteractable(false));
    // From a count of 2 on, the welcome and gas panels lead into the edge lesson instead of the
    // steering one.
    EXPECT_EQ(flow().tutorialCount, 2);
    const Vec3 at = flow().currentPlayer->transform().position();
    EXPECT_NEAR(at.x, StartOf(1).x, 0.1f);
    EXPECT_NEAR(at.z, StartOf(1).z, 0.1f);
    EXPECT_NEAR(flow().currentPlayer->transform().eulerAngles().y, 90.0f, 0.5f);
    EXPECT_EQ(constraints(), kFreezeRotation | kFreezePositionX | kFreezePositionZ);

    // 9 Welcome again.
    flow().HideEdgeTutorialObj();
    EXPECT_FALSE(Shown(dashboard().edgeDriftTutorial));
    EXPECT_TRUE(Shown(dashboard().firstTimeTutorialObj));
    EXPECT_TRUE(Shown(dashboard().controllerButtons));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // Nothing holds the car any longer, though it stays put until the clock runs again.
    EXPECT_EQ(constraints(), kFreezeNone);

    // 10 Press gas, 11 Edge hint, then the arrow 1.5 s of game time later.
    flow().StartTutorial();
    EXPECT_TRUE(Shown(dashboard().raceHelp));
    Tap("Gas");
    EXPECT_FALSE(Shown(dashboard().raceHelp));
    EXPECT_TRUE(Shown(dashboard().edgeDriftObj));
    // A few frames let any speed kept from before the return show itself.
    Frames(3);
    EXPECT_LT(flow().currentPlayer->GetComponent<KVD_CarController>()->speed(), 3.0f)
        << "let go at rest";
    EXPECT_FALSE(Shown(dashboard().rightHelp));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // The three frames above already count towards the 1.5 s, so 1.4 s stops just short of it and
    // another 0.1 s passes it.
    Wait(1.4f);
    EXPECT_FALSE(Shown(level().edgeTutorialArrow));
    Wait(0.1f);
    EXPECT_TRUE(Shown(level().edgeTutorialArrow));
    EXPECT_EQ(Time::timeScale(), 0.0f);

    // 12 Free edge drifting.
    flow().ContinueAfterEdgeDrift();
    EXPECT_FALSE(Shown(dashboard().edgeDriftObj));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(SteeringAndBrakeInteractable(true));

    // 13 Complete: an edge drift took the total to 200.
    Debug::Clear();
    // Called directly instead of driving an edge drift up to the mark.
    flow().ShowTutorialComplete();
    EXPECT_EQ(flow().tutorialCount, 3);
    EXPECT_TRUE(Shown(dashboard().tutorialCompleteObj));
    EXPECT_EQ(Time::timeScale(), 0.0f);
    EXPECT_TRUE(Logged("RunActions LC level 1 score 0"));
    flow().ShowTutorialComplete();  // once only
    EXPECT_EQ(flow().tutorialCount, 3);

    // 14 Leave.
    flow().HideTutorialComplete();
    EXPECT_FALSE(Shown(dashboard().tutorialCompleteObj));
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Logged("tutorial Completed"));
    EXPECT_EQ(PlayerPrefs::GetString("firstTimeTutorial"), "false");
    EXPECT_FALSE(Shown(dashboard().resultPage));
    // Leaving asks for the menu scene, which is active after the next frame.
    Frames(1);
    EXPECT_EQ(engine->scenes().activeSceneName(), kTestMenuScene);
}

TEST_F(Tutorial, GasMovesNothingOnWhileItsPanelIsHidden) {
    Play(1, false);
    RunUntil(3.6f);
    Tap("Gas");  // the welcome panel: resumes, nothing more
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_TRUE(Shown(dashboard().firstTimeTutorialObj));
    // Longer than the 2 s after which the steering panel would have come, had the press counted.
    Wait(2.5f);
    EXPECT_FALSE(Shown(dashboard().rightHelp));
}

TEST_F(Tutorial, RightMovesNothingOnOutsideItsStage) {
    Play(1, false);
    RunUntil(3.6f);
    Tap("Right");
    EXPECT_EQ(Time::timeScale(), 1.0f);
    // Outlasts the 1 s that separates a counted right press from the score panel.
    Wait(1.5f);
    EXPECT_FALSE(Shown(dashboard().showDriftScore));
}

TEST_F(Tutorial, TheEdgeDriftEndingOnAnotherPlayOpensNothing) {
    Play(3);
    RunUntil(10.5f);
    // An edge drift can reach the mark on any level, so the call must do nothing when no tutorial
    // is running.
    flow().ShowTutorialComplete();
    EXPECT_FALSE(Shown(dashboard().tutorialCompleteObj));
    EXPECT_EQ(flow().tutorialCount, 1);
    EXPECT_EQ(Time::timeScale(), 1.0f);
}

TEST_F(Tutorial, PressesOnAnotherPlayLeaveTheTimeScaleAlone) {
    Play(2);
    RunUntil(11.6f);  // the hit hint stops the game
    ASSERT_EQ(Time::timeScale(), 0.0f);
    Tap("Gas");
    Tap("Right");
    // Only the tutorial lets a press restart the clock; here the hint must stay until it is
    // closed.
    EXPECT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(Tutorial, EveryDrivingControlHearsThePresses) {
    Play(1, false);
    for (const char* c : {"Gas", "Brake", "HandBrake", "Left", "Right"})
        EXPECT_EQ(Control(c).gameObject().GetComponentsInChildren<TutorialPressHook>(true).size(),
                  1u)
            << c;
}

}  // namespace
}  // namespace td::testing
