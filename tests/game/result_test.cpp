// The result page on a headless engine with the framework objects of the boot
// scene: its texts and coin sums for finished and failed plays, the saved
// balance, total score and best stars, the star reveal, the double reward
// (paid once per earned video, never into a page that is gone), retry and
// continue.

#include "game/result.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "framework/ad_manager.h"
#include "framework/framework_objects.h"
#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/timer.h"
#include "menu/loading/loading.h"
#include "menu/loading/menu_opening.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace td {
namespace {

// Plays a level to its end without driving it and checks what the result page shows, saves and
// pays. A test fills g_play and the saved values, then calls Finish, which loads the level scene,
// writes the play into the level flow and the car, and shows the page. The order matters, since
// BuildLevel reads g_play while the scene is built and the page takes its sums from the state it
// finds when shown. Afterwards the tests read the page's texts, the player prefs, the log and the
// static flags. SetUp resets those statics, which outlive an engine.
constexpr const char* kLevelScene = "ResultTestLevel";
constexpr const char* kOtherScene = "ResultTestOther";

// The play the next build of the level scene ends with (-1 minutes: no timer).
struct Play {
    // The cases fill this struct by position, so the order of the fields matters: Play{4, 1234,
    // 250} is four minutes, drift 1234 and edge drift 250.
    int minutes = 4;
    float drift = 0.0f;
    float edgeDrift = 0.0f;
    int stars = 0;
    bool haveCar = true;
};
// Global because a scene builder is a registered function that receives nothing but the scene. Set
// it before Finish; a change after the load has no effect on which objects are built.
Play g_play;

// Finish looks up the car and the page by path, so the names "PlayerCar" and "ResultPage" must
// stay the same here and there. A car or timer the play doesn't have is left out altogether, which
// is a different case from a timer with 0 minutes.
void BuildLevel(Scene& scene) {
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    if (g_play.haveCar) scene.CreateObject("PlayerCar").AddComponent<KVD_CarControllerV3>();
    if (g_play.minutes >= 0)
        scene.CreateObject("Timer").AddComponent<Timer>().Minutes =
            static_cast<float>(g_play.minutes);

    GameObject& page = scene.CreateObject("ResultPage");
    Result& result = page.AddComponent<Result>();
    auto text = [&](const char* name) -> Text& {
        return scene.CreateObject(name, &page.transform()).AddComponent<Text>();
    };
    auto object = [&](const char* name) -> GameObject& {
        return scene.CreateObject(name, &page.transform());
    };
    result.resultTitleText = text("Title");
    result.driftScoreTxt = text("DriftScore");
    result.edgeDriftScoreTxt = text("EdgeDriftScore");
    result.timeScoreTxt = text("TimeScore");
    result.driftFinishScoreTxt = text("FinishScore");
    result.driftCoinsTxt = text("DriftCoins");
    result.edgeDriftCoinsTxt = text("EdgeDriftCoins");
    result.timeCoinsTxt = text("TimeCoins");
    result.driftFinishCoinsTxt = text("FinishCoins");
    result.levelRewardTxt = text("LevelReward");
    result.totalRewardTxt = text("TotalReward");
    // The first element spells out std::pair and the loop takes its type for the braced ones. The
    // stars start hidden, so a star seen as active later was shown by the reveal.
    for (auto [field, name] :
         {std::pair{&result.star1, "Star1"}, {&result.star2, "Star2"}, {&result.star3, "Star3"}}) {
        GameObject& star = object(name);
        star.SetActive(false);
        *field = star;
    }
    result.starsBg = object("StarsBg");
    result.doubleReward = object("DoubleReward");
    result.continueBtn = object("ContinueBtn");
    result.retryBtn = object("RetryBtn");
    page.SetActive(false);  // the level flow shows it
}

// An empty scene to change to, so that no result page is left when a late video answer arrives.
void BuildOther(Scene&) {}

TD_REGISTER_SCENE(kLevelScene, BuildLevel);
TD_REGISTER_SCENE(kOtherScene, BuildOther);

class ResultTest : public ::testing::Test {
  protected:
    // The static flags and the prefs are reset before the engine exists, so the first frame can't
    // see leftovers of the previous test. The framework objects go into the first scene but must
    // outlast it, as the tests use AdManager::instance after LoadScene.
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        GameManager::isLevelComplete = false;
        GameManager::isLevelFailed = false;
        MenuOpening::fromLevelComplete = false;
        Loading::nextlevel.clear();
        g_play = Play{};
        engine = std::make_unique<Engine>();
        AddFrameworkObjects(engine->scenes().activeScene());
        Frames(1);
    }
    void TearDown() override { engine.reset(); }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // Rounds to whole frames, because a plain cast would lose a frame whenever the float product
    // falls just below a whole number. 2.4 seconds are 144 frames, 0.15 seconds 9.
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s * 60.0f))); }

    // Plays level `level` to its end and shows the result page.
    Result& Finish(int level, bool complete) {
        // The level number must be saved before the page is shown, because the finish score
        // depends on it: 1500 per level, so 4500 for level 3.
        PlayerPrefs::SetInt("selectedLevel", level);
        engine->scenes().LoadScene(kLevelScene);
        Frames(2);  // the level flow has started (which clears its counters)
        // The play as the level flow and the scoring leave it.
        GameManager& flow = *GameManager::_instance;
        flow.starsCollected = g_play.stars;
        // Without a car currentPlayer isn't set here, which leads the page to count no drift and
        // to log that.
        if (GameObject* car = engine->scenes().Find("/PlayerCar")) {
            KVD_CarControllerV3& controller = *car->GetComponent<KVD_CarControllerV3>();
            controller.totalDrift = g_play.drift;
            controller.totalEdgeDrift = g_play.edgeDrift;
            flow.currentPlayer = car;
        }
        // Both flags are written, so exactly one of them is true whatever an earlier play left
        // behind.
        GameManager::isLevelComplete = complete;
        GameManager::isLevelFailed = !complete;
        GameObject* page = engine->scenes().Find("/ResultPage");
        // The page is shown last, when stars, drift and flags are in place; the one frame after it
        // lets the page add up and save. The returned page lives in the loaded scene, so don't use
        // the reference after another load.
        page->SetActive(true);
        Frames(1);
        return *page->GetComponent<Result>();
    }
    static bool shown(const Ref<GameObject>& g) { return g->activeSelf(); }
    // Reads the saved balance and not the page's text, so a sum that is shown but not stored is
    // noticed.
    static int money() { return PlayerPrefs::GetInt("totalMoney"); }

    std::unique_ptr<Engine> engine;
};

// ---- the coin sums ----

struct SumCase {
    const char* name;
    int level;
    bool complete;
    Play play;
    int moneyBefore;
    int scoreBefore;
    // expected
    const char* title;
    const char* scores[4];  // drift, edge drift, time, finish
    // Each amount is a tenth of its score, rounded to a whole coin with ties going to the even
    // one.
    int coins[4];
    int levelReward;
    // The old balance plus the level reward. A failed play is paid too: 10 coins and a reward of
    // 780 make 790.
    int balance;
    // The old score plus the whole new balance, not just this level's reward: 500 + 1648 = 2148 in
    // the first case.
    int totalScore;
};

class ResultSumTest : public ResultTest, public ::testing::WithParamInterface<SumCase> {};

TEST_P(ResultSumTest, ScoresCoinsAndSavedTotals) {
    const SumCase& c = GetParam();
    g_play = c.play;
    PlayerPrefs::SetInt("totalMoney", c.moneyBefore);
    PlayerPrefs::SetInt("totalScore", c.scoreBefore);
    Result& r = Finish(c.level, c.complete);

    EXPECT_EQ(r.resultTitleText->text, c.title);
    EXPECT_EQ(r.driftScoreTxt->text, c.scores[0]);
    EXPECT_EQ(r.edgeDriftScoreTxt->text, c.scores[1]);
    EXPECT_EQ(r.timeScoreTxt->text, c.scores[2]);
    EXPECT_EQ(r.driftFinishScoreTxt->text, c.scores[3]);
    const int coins[4] = {r.driftCoins, r.edgeDriftCoins, r.timeCoins, r.driftFinishCoins};
    const Ref<Text>* texts[4] = {&r.driftCoinsTxt, &r.edgeDriftCoinsTxt, &r.timeCoinsTxt,
                                 &r.driftFinishCoinsTxt};
    // The amounts are checked as numbers and as texts, so a field that is right but shown in the
    // wrong place still fails.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(coins[i], c.coins[i]) << "amount " << i;
        EXPECT_EQ((*texts[i])->text, std::to_string(c.coins[i])) << "amount " << i;
    }
    EXPECT_EQ(r.levelRewardTxt->text, std::to_string(c.levelReward));
    EXPECT_EQ(money(), c.balance);
    EXPECT_EQ(r.totalRewardTxt->text, std::to_string(c.balance));
    EXPECT_EQ(PlayerPrefs::GetInt("totalScore"), c.totalScore);

    // Completed: stars, continue and double reward; failed: the retry only.
    EXPECT_EQ(shown(r.starsBg), c.complete);
    EXPECT_EQ(shown(r.continueBtn), c.complete);
    EXPECT_EQ(shown(r.doubleReward), c.complete);
    EXPECT_EQ(shown(r.retryBtn), !c.complete);

    // Paid once: more frames pay nothing more.
    Seconds(3);
    EXPECT_EQ(money(), c.balance);
}

// The largest value a saved balance or score can hold; sums that would go past it have to stop
// there.
constexpr int kMax = std::numeric_limits<int32_t>::max();

// In the first case drift 1234 gives 123 coins, edge drift 250 gives 25, time 500 gives 50 and
// finish 3 x 1500 = 4500 gives 450, together 648. The time score is 500 with at least one minute
// left and 300 with none. In the tie case 25 becomes 2 and 35 becomes 4, as 2.5 and 3.5 go to the
// even coin. In the last case 4750 coins on top of a balance 100 below the limit must end at the
// limit. The lambda turns each name into a test name, so names need to be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(Plays, ResultSumTest,
                         ::testing::Values(SumCase{"Level3WithFourMinutesLeft",
                                                   3,
                                                   true,
                                                   Play{4, 1234, 250},
                                                   1000,
                                                   500,
                                                   "LEVEL COMPLETED",
                                                   {"1234", "250", "500", "4500"},
                                                   {123, 25, 50, 450},
                                                   648,
                                                   1648,
                                                   500 + 1648},
                                           SumCase{"TiesGoToTheEvenCoin",
                                                   1,
                                                   true,
                                                   Play{1, 25, 35},
                                                   0,
                                                   0,
                                                   "LEVEL COMPLETED",
                                                   {"25", "35", "500", "1500"},
                                                   {2, 4, 50, 150},
                                                   206,
                                                   206,
                                                   206},
                                           SumCase{"FailedOnTime",
                                                   5,
                                                   false,
                                                   Play{0, 0, 0},
                                                   10,
                                                   0,
                                                   "LEVEL FAILED",
                                                   {"0", "0", "300", "7500"},
                                                   {0, 0, 30, 750},
                                                   780,
                                                   790,
                                                   790},
                                           SumCase{"FortySecondsLeftIsNoWholeMinute",
                                                   2,
                                                   true,
                                                   Play{0, 45, 15},
                                                   0,
                                                   0,
                                                   "LEVEL COMPLETED",
                                                   {"45", "15", "300", "3000"},
                                                   {4, 2, 30, 300},
                                                   336,
                                                   336,
                                                   336},
                                           SumCase{"BalanceAndScoreAtTheLimitDoNotWrap",
                                                   30,
                                                   true,
                                                   Play{4, 1000, 1000},
                                                   kMax - 100,
                                                   kMax - 10,
                                                   "LEVEL COMPLETED",
                                                   {"1000", "1000", "500", "45000"},
                                                   {100, 100, 50, 4500},
                                                   4750,
                                                   kMax,
                                                   kMax}),
                         [](const auto& info) { return std::string(info.param.name); });

// The coins are 10 for drift, 30 for time and 150 for the finish, and both totals start from
// nothing, so score and balance must both be 190. Adding to the saved -50 would give 140.
TEST_F(ResultTest, ANegativeSavedScoreReadsAsZero) {
    PlayerPrefs::SetInt("totalScore", -50);
    g_play = Play{-1, 100, 0};
    Finish(1, true);
    EXPECT_EQ(PlayerPrefs::GetInt("totalScore"), money());
    EXPECT_TRUE(Debug::Contains("totalScore holds -50; read as 0"));
}

// A missing car or timer is logged and the page still pays. Drift counts 0, time falls back to 300
// and level 2 gives a finish score of 3000, hence 30 + 300 coins.
TEST_F(ResultTest, WithoutCarOrTimerCountsNothingAndSaysSo) {
    g_play = Play{-1, 0, 0, 0, false};
    Result& r = Finish(2, true);
    EXPECT_EQ(r.driftScoreTxt->text, "0");
    EXPECT_EQ(r.timeScore, 300);
    EXPECT_EQ(money(), 30 + 300);
    EXPECT_TRUE(Debug::Contains("result page: no player car"));
    EXPECT_TRUE(Debug::Contains("result page: no level timer"));
}

// ---- stars ----

struct StarsCase {
    int saved;
    int collected;
    int kept;
};

class ResultStarsTest : public ResultTest, public ::testing::WithParamInterface<StarsCase> {};

// The larger of the saved and the collected count is kept: 3 saved and 1 collected stay 3, 1 saved
// and 2 collected become 2. The old count has to be saved before Finish, as the page compares the
// two when it is shown. The log line must carry the kept count, not the collected one.
TEST_P(ResultStarsTest, KeepsTheBestCountOfTheLevel) {
    const StarsCase& c = GetParam();
    PlayerPrefs::SetInt("levelStars7", c.saved);
    g_play.stars = c.collected;
    Finish(7, true);
    EXPECT_EQ(PlayerPrefs::GetInt("levelStars7"), c.kept);
    EXPECT_TRUE(Debug::Contains("+++stars " + std::to_string(c.kept)));
}

INSTANTIATE_TEST_SUITE_P(Best, ResultStarsTest,
                         ::testing::Values(StarsCase{3, 1, 3}, StarsCase{1, 2, 2},
                                           StarsCase{0, 0, 0}, StarsCase{2, 2, 2},
                                           StarsCase{0, 3, 3}));

// Star 1 must still be hidden after 2.4 seconds and visible after 2.55, and star 2 must follow
// within the next 0.2 seconds. Star 3 stays hidden however long the page is open, because two
// stars were collected.
TEST_F(ResultTest, RevealsTheStarsOneByOneAfterTwoAndAHalfSeconds) {
    g_play.stars = 2;
    Result& r = Finish(1, true);
    Seconds(2.4f);
    EXPECT_FALSE(shown(r.star1));
    Seconds(0.15f);
    EXPECT_TRUE(shown(r.star1));
    EXPECT_FALSE(shown(r.star2));
    Seconds(0.2f);
    EXPECT_TRUE(shown(r.star2));
    Seconds(1);
    EXPECT_FALSE(shown(r.star3));
}

TEST_F(ResultTest, ZeroStarsShowsNoneAndAStoppedClockHoldsTheReveal) {
    g_play.stars = 3;
    Result& r = Finish(1, true);
    // The reveal runs on scaled time, so five seconds' worth of frames at scale 0 don't bring it
    // forward. Back at scale 1, three seconds are enough for all three stars.
    Time::SetTimeScale(0.0f);
    Seconds(5);
    EXPECT_FALSE(shown(r.star1));
    Time::SetTimeScale(1.0f);
    Seconds(3);
    EXPECT_TRUE(shown(r.star3));

    g_play.stars = 0;
    // This second play replaces the scene, so r must not be used from here on. The first play has
    // left a best count of 3 for level 1, yet no star may show: the reveal follows the stars of
    // this play, not the saved best.
    Result& none = Finish(1, true);
    Seconds(4);
    EXPECT_FALSE(shown(none.star1) || shown(none.star2) || shown(none.star3));
}

// ---- the double reward ----

TEST_F(ResultTest, AnEarnedVideoPaysTwiceTheLevelOnceAndAToast) {
    g_play = Play{4, 1234, 250};
    Result& r = Finish(3, true);  // 648 coins
    ASSERT_EQ(money(), 648);
    r.WatchVideoFor2xReward();
    EXPECT_TRUE(Debug::Contains("---- MenuWatchVideo Click"));
    AdManager& ads = *AdManager::instance;
    ASSERT_TRUE(ads.rewardPending());
    // The copy is taken while the video is still pending, so the test can later run the callback
    // directly, past the ad manager.
    const RewardVideoCallback copy = ads.RewardSuccessEvent;

    ads.VideoWatchedSuccessfully(true);
    // The video adds twice the level's 648 coins to the 648 already paid: 648 + 1296 = 1944.
    EXPECT_EQ(money(), 648 * 3);
    EXPECT_EQ(r.levelRewardTxt->text, "1296");
    EXPECT_EQ(r.totalRewardTxt->text, std::to_string(648 * 3));
    EXPECT_TRUE(Debug::Contains("2X Reward Successful..."));

    // The same answer again, through the facade or straight to the callback.
    ads.VideoWatchedSuccessfully(true);
    // This call doesn't pass through the ad manager, so the refusal to pay twice can't rest on the
    // manager having dropped its callback.
    copy.Run(true);
    EXPECT_EQ(money(), 648 * 3);

    // A second earned video pays again.
    r.WatchVideoFor2xReward();
    ads.VideoWatchedSuccessfully(true);
    // The second video again adds 2 x 648, so the balance goes from 1944 to 3240. The bonus is
    // worked out from the level's own reward, not from the 1296 now shown on the page.
    EXPECT_EQ(money(), 648 * 5);
}

TEST_F(ResultTest, ASkippedVideoPaysNothingAndShowsNoToast) {
    g_play = Play{4, 100, 0};
    Result& r = Finish(1, true);
    const int before = money();
    r.WatchVideoFor2xReward();
    // Clears what the level and the click have logged, so the search below covers the lines
    // written from the answer on.
    Debug::Clear();
    AdManager::instance->VideoWatchedSuccessfully(false);
    EXPECT_EQ(money(), before);
    EXPECT_FALSE(Debug::Contains("2X Reward Successful..."));
}

// The callback can outlive the page it was made for. Both ways of answering, through the ad
// manager and through the copy, must notice that the page is gone and pay nothing; r must not be
// touched after the scene change.
TEST_F(ResultTest, AnAnswerAfterTheSceneChangedPaysNothing) {
    g_play = Play{4, 100, 0};
    Result& r = Finish(1, true);
    const int before = money();
    r.WatchVideoFor2xReward();
    const RewardVideoCallback copy = AdManager::instance->RewardSuccessEvent;
    engine->scenes().LoadScene(kOtherScene);
    Frames(1);
    AdManager::instance->VideoWatchedSuccessfully(true);
    copy.Run(true);
    Seconds(1);
    EXPECT_EQ(money(), before);
}

// ---- leaving ----

TEST_F(ResultTest, RetrySpendsTwoFuelAndReplaysTheLevel) {
    PlayerPrefs::SetInt("NoOfEnergies", 3);
    Result& r = Finish(4, false);
    r.RetryGame();
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), 1);
    EXPECT_FALSE(GameManager::isLevelComplete);
    EXPECT_FALSE(GameManager::isLevelFailed);
    // The retry passes the name of the level's own scene to Loading and leaves selectedLevel
    // alone, so the same level is played again. The fuel goes from 3 to 1.
    EXPECT_EQ(Loading::nextlevel, kLevelScene);
    EXPECT_EQ(PlayerPrefs::GetInt("selectedLevel"), 4);
}

// Short of a play's fuel the retry is refused: the count never goes below
// zero and the page stays, its continue still open.
TEST_F(ResultTest, RetryWithTooLittleFuelSpendsNothingAndStays) {
    // Both counts lie below the 2 fuel a play costs; 1 is the case where subtracting without a
    // check would give -1.
    for (int fuel : {0, 1}) {
        PlayerPrefs::SetInt("NoOfEnergies", fuel);
        // nextlevel is static and not touched by Finish, so it is emptied in each round to make
        // sure that a name found later comes from this retry.
        Loading::nextlevel.clear();
        Result& r = Finish(4, false);
        r.RetryGame();
        EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), fuel);
        EXPECT_EQ(Loading::nextlevel, "") << "with " << fuel << " fuel";
        // A refused retry must leave the failed state standing, as the page is still open and
        // belongs to that play.
        EXPECT_TRUE(GameManager::isLevelFailed);
    }
}

// Continue clears both end flags and sets fromLevelComplete next to the scene name, so the menu
// can tell this arrival from a normal start.
TEST_F(ResultTest, ContinueGoesToTheMenusLevelSelection) {
    Result& r = Finish(4, true);
    r.Continue();
    EXPECT_FALSE(GameManager::isLevelComplete);
    EXPECT_FALSE(GameManager::isLevelFailed);
    EXPECT_TRUE(MenuOpening::fromLevelComplete);
    EXPECT_EQ(Loading::nextlevel, "Menu");
}

// Looks the members up by their text names in the reflection registry. The compiler can't check
// these strings, so a renamed or unregistered member shows up here, and this list must change
// along with the class.
TEST(ResultFields, AnswerToTheirNames) {
    const TypeInfo* type = Registry::Get().Find("Result");
    // An ASSERT, because the loops below go through the pointer and a null type would crash them.
    ASSERT_NE(type, nullptr);
    for (const char* field : {"resultTitleText",
                              "driftScoreTxt",
                              "edgeDriftScoreTxt",
                              "timeScoreTxt",
                              "driftFinishScoreTxt",
                              "timeScore",
                              "driftFinishScore",
                              "driftCoinsTxt",
                              "edgeDriftCoinsTxt",
                              "timeCoinsTxt",
                              "driftFinishCoinsTxt",
                              "driftCoins",
                              "edgeDriftCoins",
                              "timeCoins",
                              "driftFinishCoins",
                              "levelRewardTxt",
                              "totalRewardTxt",
                              "star1",
                              "star2",
                              "star3",
                              "starsBg",
                              "doubleReward",
                              "continueBtn",
                              "retryBtn"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    for (const char* method :
         {"WatchVideoFor2xReward", "Assign2xReward", "RetryGame", "Continue", "CheckStars"})
        EXPECT_NE(type->FindMethod(method), nullptr) << method;
}

// Whole scores have no decimal point, fractions keep just the digits they need, and large values
// are written out without an exponent. 1e10 fits a float exactly, so its digits have no rounding
// noise.
TEST(ResultScoreText, PrintsTheShortestDecimalForm) {
    EXPECT_EQ(Result::ScoreText(1234.0f), "1234");
    EXPECT_EQ(Result::ScoreText(0.0f), "0");
    EXPECT_EQ(Result::ScoreText(12.5f), "12.5");
    EXPECT_EQ(Result::ScoreText(1e10f), "10000000000");
}

}  // namespace
}  // namespace td
