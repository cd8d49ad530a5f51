// The game car's drift and hit scoring: points per step with the combo
// multiplier, banking at the first step without a slide, the dashboard
// texts, the objectives asked after each banking, and one hit per 3 s.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/kvd_car_controller.h"
#include "level_play_fixture.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/tween/tween.h"

namespace td {
namespace {

using test::LevelPlay;

// Drives the car's scoring directly, one call per step, and reads the results from the car, the
// dashboard texts and the level flow. Points gather in per-drift counters while steps slide; the
// first step without a slide rounds them into the totals, clears the counters and asks the level
// for its stars. Drift(n, from) plays a whole drift of n sliding steps, with the edge sensed from
// step `from`, and banks it. Totals carry over between drifts, so tests that need a clean start
// build a new LevelPlay. Hits are counted separately, with a window of game time between them.
TEST(DriftScoring, BanksTheRoundedPointsOfEachDrift) {
    struct Case {
        int steps;
        int edgeFrom;  // 0: no edge
        float drift, edge;
    };
    // Halves go to the even neighbour, so 224.5 banks 224 and 241.5 banks 242. Edge points run
    // from the given step to the last: 41 to 100 makes 60.
    const Case cases[] = {
        {1, 0, 1, 0},       {89, 0, 89, 0}, {120, 0, 120, 0},  // combo 2 keeps the multiplier at 1
        {151, 0, 151, 0},    // the 1.5 set at step 151 applies from step 152
        {152, 0, 152, 0},    // 152.5 rounds to the even 152
        {200, 0, 224, 0},    // 151 + 49 x 1.5 = 224.5
        {211, 0, 242, 0},    // 151 + 59 x 1.5 + 1 x 2 = 241.5
        {100, 41, 100, 60},  // edge points take no multiplier
        {200, 1, 224, 200},
    };
    for (const Case& c : cases) {
        // A fresh play per case, because totals would otherwise add up from one row to the next.
        LevelPlay play;
        play.Drift(c.steps, c.edgeFrom);
        EXPECT_EQ(play.car->totalDrift, c.drift) << c.steps << " steps";
        EXPECT_EQ(play.car->totalEdgeDrift, c.edge) << c.steps << " steps";
    }
}

TEST(DriftScoring, TheComboGrowsWithTheDriftsLengthWithoutACap) {
    struct Case {
        int step;
        float multiply;
        const char* text;
    };
    // The rows fit a combo of steps / 60 rounded with ties to even: 90 / 60 = 1.5 gives 2, 150 /
    // 60 = 2.5 also gives 2, and 151 gives 3. The multiplier is half the combo but not below 1,
    // and the text stays empty until the combo reaches 2.
    const Case cases[] = {{1, 1, ""},
                          {89, 1, ""},
                          {90, 1, "Combo 2X"},
                          {150, 1, "Combo 2X"},
                          {151, 1.5, "Combo 3X"},
                          {209, 1.5, "Combo 3X"},
                          {210, 2, "Combo 4X"},
                          {270, 2, "Combo 4X"},
                          {271, 2.5, "Combo 5X"},
                          {330, 3, "Combo 6X"},
                          {390, 3, "Combo 6X"},
                          {391, 3.5, "Combo 7X"},
                          {1230, 10, "Combo 20X"}};
    // One drift runs through the whole table, so the rows must stay in rising order of steps.
    LevelPlay play;
    int step = 0;
    for (const Case& c : cases) {
        while (step < c.step) {
            play.car->ScoreDriftStep(true);
            ++step;
        }
        EXPECT_EQ(play.car->driftTime, static_cast<float>(c.step));
        EXPECT_EQ(play.car->driftMultiply, c.multiply) << "after step " << c.step;
        EXPECT_EQ(play.dashboard->driftMultiplyTxt->text, c.text) << "after step " << c.step;
    }
}

TEST(DriftScoring, TheDriftInProgressShowsOnTheDashboardAndBankingEmptiesIt) {
    LevelPlay play;
    for (int i = 0; i < 100; ++i) {
        // Set before the 41st step, so steps 41 to 100 earn the 60 edge points.
        if (i == 40) play.car->isEdgeDrift = true;
        play.car->ScoreDriftStep(true);
    }
    EXPECT_EQ(play.dashboard->driftCountTxt->text, "Drift: 100");
    EXPECT_EQ(play.dashboard->edgeDriftCountTxt->text, "Edge Drift: 60");
    EXPECT_EQ(play.dashboard->driftMultiplyTxt->text, "Combo 2X");
    EXPECT_TRUE(Tweens::IsTweening(play.dashboard->driftMultiplyTxt->gameObject()));
    EXPECT_EQ(play.dashboard->totalDriftTxt->text, "Score: 0") << "nothing banked yet";
    EXPECT_EQ(play.car->totalDrift, 0.0f);

    // This single step without a slide ends the drift; it banks both counters and resets what
    // belongs to the drift.
    play.car->ScoreDriftStep(false);
    EXPECT_EQ(play.dashboard->driftCountTxt->text, "");
    EXPECT_EQ(play.dashboard->edgeDriftCountTxt->text, "");
    EXPECT_EQ(play.dashboard->driftMultiplyTxt->text, "");
    EXPECT_EQ(play.dashboard->totalDriftTxt->text, "100");
    EXPECT_EQ(play.dashboard->totalEdgeDriftCountTxt->text, "60");
    EXPECT_TRUE(Tweens::IsTweening(play.dashboard->totalDriftTxt->gameObject()));
    EXPECT_TRUE(Tweens::IsTweening(play.dashboard->totalEdgeDriftCountTxt->gameObject()));
    EXPECT_EQ(play.car->driftCount, 0.0f);
    EXPECT_EQ(play.car->edgeDriftCount, 0.0f);
    EXPECT_EQ(play.car->driftTime, 0.0f);
    EXPECT_EQ(play.car->driftMultiply, 1.0f);
    EXPECT_FALSE(play.car->isEdgeDrift);

    // The pulse settles back at rest within its second.
    play.RunSeconds(1.1f);
    EXPECT_FALSE(Tweens::IsTweening(play.dashboard->totalDriftTxt->gameObject()));
    EXPECT_EQ(play.dashboard->totalDriftTxt->transform().localScale, Vec3(1.0f));

    // Totals grow over the play; a new drift starts its combo afresh.
    play.Drift(200);
    EXPECT_EQ(play.car->totalDrift, 324.0f);
    EXPECT_EQ(play.dashboard->totalDriftTxt->text, "324");
    EXPECT_EQ(play.car->totalEdgeDrift, 60.0f) << "the second drift sensed no edge";
}

TEST(DriftScoring, StepsWithoutASlideBankNothingMore) {
    LevelPlay play;
    // With no drift pending there is nothing to bank, so the text keeps its initial form and the
    // objectives are not asked.
    for (int i = 0; i < 50; ++i) play.car->ScoreDriftStep(false);
    EXPECT_EQ(play.car->totalDrift, 0.0f);
    EXPECT_EQ(play.dashboard->totalDriftTxt->text, "Score: 0");
    EXPECT_EQ(play.gameManager->starsCollected, 0) << "no drift ended, nothing to check";
    play.Drift(10);
    // The first of these steps came after the drift was already banked, so the 10 points must not
    // be added again.
    for (int i = 0; i < 50; ++i) play.car->ScoreDriftStep(false);
    EXPECT_EQ(play.car->totalDrift, 10.0f);
}

TEST(DriftScoring, EachBankingAsksTheRunningLevelForItsStars) {
    LevelPlay play;
    play.level->driftTarget = 150;
    play.level->edgeDriftTarget = 50;
    // Edge steps 61 to 100 give 40. The next drift adds 10 more, and a total of exactly 50 is
    // enough for a target of 50.
    play.Drift(100, 61);  // 100 drift, 40 edge: neither target
    EXPECT_FALSE(play.StarShown(0));
    EXPECT_FALSE(play.StarShown(1));
    play.Drift(60, 51);  // 160 drift, 50 edge: both
    EXPECT_TRUE(play.StarShown(0));
    EXPECT_TRUE(play.StarShown(1));
    EXPECT_EQ(play.gameManager->starsCollected, 2);
    // Both totals are still above their targets, so this banking asks again and must leave the
    // count at 2.
    play.Drift(60, 1);
    EXPECT_EQ(play.gameManager->starsCollected, 2) << "a shown star is not earned twice";
}

TEST(DriftScoring, AZeroTargetIsEarnedWhenTheFirstDriftEndsNotBefore) {
    LevelPlay play;
    play.level->driftTarget = 0;
    // Out of reach of a three-step drift, so the second star shows that the two targets are judged
    // separately.
    play.level->edgeDriftTarget = 1000;
    play.RunSeconds(0.5f);
    EXPECT_FALSE(play.StarShown(0));
    play.Drift(3);
    EXPECT_TRUE(play.StarShown(0));
    EXPECT_FALSE(play.StarShown(1));
}

TEST(DriftScoring, InTheMenuSceneBankedPointsDoNotReachTheObjectives) {
    // An empty scene under the menu's name; the test adds the objects it needs after loading it.
    SceneManager::RegisterScene("Menu", [](Scene&) {});
    LevelPlay play;
    play.engine.scenes().LoadScene("Menu");
    play.Run(1);
    ASSERT_EQ(play.engine.scenes().activeSceneName(), "Menu");
    // The menu's car and a level left over in it, to prove it is not asked.
    Scene& menu = play.engine.scenes().activeScene();
    auto& flow = menu.CreateObject("GameManager").AddComponent<test::LevelFlowProbe>();
    auto& level = menu.CreateObject("Level").AddComponent<LevelManager>();
    auto& car = menu.CreateObject("MenuCar").AddComponent<KVD_CarControllerV3>();
    // Flow, car and level are linked as in a real play, so a missing link cannot be the reason
    // that no call arrives.
    flow.currentPlayer = car.gameObject();
    flow.levelManager = level;
    level.driftTarget = 0;
    Debug::Clear();
    for (int i = 0; i < 30; ++i) car.ScoreDriftStep(true);
    car.ScoreDriftStep(false);
    EXPECT_EQ(car.totalDrift, 30.0f) << "the car scores in the menu too";
    // Asked, the level would have tried to award a star with no dashboard.
    EXPECT_FALSE(Debug::Contains("LevelManager")) << Debug::Lines().back().text;
    // Calls the level directly to show that a call does leave a line in the log, which gives the
    // check above its meaning.
    level.CheckTarget();
    EXPECT_TRUE(Debug::Contains("LevelManager")) << "the probe above would have seen a call";
}

TEST(DriftScoring, AnEdgeDriftThatBringsTheTotalTo200AsksForTheTutorialsEnd) {
    LevelPlay play;
    play.Drift(150, 1);
    EXPECT_EQ(play.gameManager->tutorialComplete, 0);
    // 150 + 49 = 199 stays one short of the mark; the next single step reaches 200.
    play.Drift(49, 1);  // 199
    EXPECT_EQ(play.gameManager->tutorialComplete, 0);
    play.Drift(1, 1);  // 200
    EXPECT_EQ(play.gameManager->tutorialComplete, 1);
    // The edge total is still 200 here, but the question is asked when an edge drift ends and not
    // for a plain one.
    play.Drift(10);  // no edge drift ends
    EXPECT_EQ(play.gameManager->tutorialComplete, 1);
    play.Drift(1, 1);  // every further edge drift asks again; the level flow decides
    EXPECT_EQ(play.gameManager->tutorialComplete, 2);
}

TEST(DriftScoring, TheLevelFlowHearsEveryEdgeDriftPastTheMarkAndOpensNothingOutsideTheTutorial) {
    // Leaves out the fixture's own level flow so that a plain GameManager takes its place.
    LevelPlay play(/*flow=*/false);
    auto& flow = play.scene.CreateObject("PlainFlow").AddComponent<GameManager>();
    flow.currentPlayer = play.car->gameObject();
    flow.levelManager = play.level;
    GameObject& panel =
        play.scene.CreateObject("TutorialComplete", &play.dashboard->gameObject().transform());
    panel.SetActive(false);
    play.dashboard->tutorialCompleteObj = panel;
    Debug::Clear();
    // The edge total goes 60, 120, 180, 240, 300, so the last two drifts end past the 200 mark.
    for (int i = 0; i < 5; ++i) play.Drift(60, 1);
    EXPECT_EQ(play.car->totalEdgeDrift, 300.0f);
    EXPECT_FALSE(Debug::Contains("ShowTutorialComplete"));
    EXPECT_FALSE(panel.activeSelf());
    EXPECT_EQ(flow.tutorialCount, 1);
}

TEST(DriftScoring, WithoutADashboardOrALevelTheCarStillScores) {
    LevelPlay play(/*flow=*/false, /*dashboardToo=*/false);
    Debug::Clear();
    // Steps 21 to 120 give 100 edge points, and 120 steps stay at multiplier 1, so two such drifts
    // make 240 and 200.
    play.Drift(120, 21);
    play.Drift(120, 21);
    EXPECT_EQ(play.car->totalDrift, 240.0f);
    EXPECT_EQ(play.car->totalEdgeDrift, 200.0f);
    int told = 0;
    for (const LogLine& line : Debug::Lines())
        told += line.text.find("no dashboard") != std::string::npos;
    EXPECT_EQ(told, 1) << "said once per car, not every step";
}

TEST(DriftScoring, ANonFiniteCountBanksNothingAndIsReportedOnce) {
    LevelPlay play;
    play.Drift(30);
    Debug::Clear();
    for (float bad :
         {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()}) {
        // Builds up a real drift first. Its 20 points are lost with the broken count, which leaves
        // the total at 30.
        for (int i = 0; i < 20; ++i) play.car->ScoreDriftStep(true);
        play.car->driftCount = bad;
        play.car->DriftVariables();  // the car is at rest: no slide, a banking step
        EXPECT_EQ(play.car->totalDrift, 30.0f);
        EXPECT_EQ(play.car->driftCount, 0.0f);
        EXPECT_EQ(play.car->driftTime, 0.0f);
        EXPECT_FALSE(play.car->driftingNow);
    }
    int warnings = 0;
    for (const LogLine& line : Debug::Lines()) warnings += line.level == LogLevel::Warning;
    // Two broken counts on the same car still give a single warning.
    EXPECT_EQ(warnings, 1);
    play.Drift(10);
    EXPECT_EQ(play.car->totalDrift, 40.0f) << "scoring goes on after the broken step";
}

// ---- hits ------------------------------------------------------------------------

TEST(HitScoring, CountsOneHitPerThreeSecondsOfGameTime) {
    struct Case {
        std::vector<float> at;  // seconds of the collisions from the first
        int hits;
    };
    // A counted hit closes the window for 3 s. In the sixth row the hit at 3.2 s closes it until
    // 6.2 s, so 4.0 s is ignored and 6.5 s counts, three in all.
    const Case cases[] = {
        {{0.0f}, 1},
        {{0.0f, 1.0f}, 1},
        {{0.0f, 3.5f}, 2},
        {{0.0f, 2.9f}, 1},
        {{0.0f, 1.0f, 2.0f, 3.2f}, 2},  // collisions in the window do not extend it
        {{0.0f, 3.2f, 4.0f, 6.5f}, 3},
        {{0.0f, 0.0f, 0.0f}, 1},  // several contacts in one step
    };
    for (const Case& c : cases) {
        LevelPlay play;
        float now = 0.0f;
        for (float t : c.at) {
            // The times are measured from the first collision, so just the difference to the
            // previous one is run.
            play.RunSeconds(t - now);
            now = t;
            play.car->CountHit();
        }
        EXPECT_EQ(play.gameManager->hitCount, c.hits) << "case with " << c.at.size() << " hits";
        EXPECT_EQ(play.dashboard->hitTxt->text, std::to_string(c.hits));
    }
}

TEST(HitScoring, TheWindowStandsStillWhileTheGameIsStopped) {
    LevelPlay play;
    play.car->CountHit();
    Time::SetTimeScale(0.0f);
    // Five seconds of real time pass without any game time, so the window is as far from its end
    // as before.
    play.RunSeconds(5.0f);
    EXPECT_FALSE(play.car->canHit);
    Time::SetTimeScale(1.0f);
    play.RunSeconds(3.1f);
    EXPECT_TRUE(play.car->canHit);
}

TEST(HitScoring, TheCounterTurnsRedPastTheHitLimitAndStaysRed) {
    LevelPlay play;
    play.level->hitTarget = 2;
    const Color white = play.dashboard->hitTxt->color;
    for (int hit = 1; hit <= 4; ++hit) {
        play.car->CountHit();
        EXPECT_EQ(play.dashboard->hitTxt->text, std::to_string(hit));
        const bool red = play.dashboard->hitTxt->color == Color(1.0f, 0.0f, 0.0f, 1.0f);
        // The limit itself is still allowed: with a target of 2, hits 1 and 2 keep the colour and
        // the third turns it red.
        EXPECT_EQ(red, hit >= 3) << "hit " << hit;
        if (hit < 3) {
            EXPECT_EQ(play.dashboard->hitTxt->color, white);
        }
        // Waits out the 3 s window so that the next collision counts.
        play.RunSeconds(3.2f);
    }
}

TEST(HitScoring, WithoutALevelFlowNothingCountsButTheWindowStillRuns) {
    LevelPlay play(/*flow=*/false);
    play.car->CountHit();
    // The hit starts the window even with no flow to count it, and it reopens between 2.9 and 3.1
    // s as usual.
    EXPECT_FALSE(play.car->canHit);
    EXPECT_EQ(play.dashboard->hitTxt->text, "0");
    play.RunSeconds(2.9f);
    EXPECT_FALSE(play.car->canHit);
    play.RunSeconds(0.2f);
    EXPECT_TRUE(play.car->canHit);
}

}  // namespace
}  // namespace td
