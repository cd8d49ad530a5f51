/*
 * Follows a reward from the report that a video was watched to the coins and the thank-you popup.
 * A report goes to the pending callback if a page left one, and otherwise to the default path,
 * which pays through the callbacks controller. The callback is used up by the first report, is
 * replaced by a later request and does not run once its page is gone. The framework objects
 * outlive scene loads while the page does not, which is why several tests load the page scene
 * between a request and its answer.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "framework_fixture.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/time.h"
#include "platform/ui/text.h"

namespace td::testing {
namespace {

using Desc = AdManager::RewardDescType;
using Type = AdManager::RewardType;

// The page that asks for a rewarded video; lives in the page scene.
class RewardPage : public Component {
  public:
    // The count separates a callback that ran twice from one that ran once, which the last answer
    // alone could not show.
    int answers = 0;
    bool lastAnswer = false;
    RewardVideoCallback Callback() {
        // The page is passed as the owner beside the function. The function uses this page's
        // fields, so it must not run after the page has been destroyed, and the owner is what lets
        // that be noticed.
        return RewardVideoCallback(*this, [this](bool rewarded) {
            ++answers;
            lastAnswer = rewarded;
        });
    }
};

void BuildPage(Scene& scene) {
    scene.CreateObject("Page").AddComponent<RewardPage>();
}
// Registering the builder under a name lets a test load the scene again and get a new page with
// its counters at zero.
TD_REGISTER_SCENE(kPageScene, BuildPage);

// Looks the page up at each call, so after a scene load it gives the new page. There must be one
// in the scene, since the result is dereferenced unchecked.
RewardPage& Page() {
    return *Object::FindObjectOfType<RewardPage>();
}

TEST_F(FrameworkTest, TheFrameworkObjectsSurviveASceneLoad) {
    LoadPage();
    EXPECT_EQ(engine->scenes().activeSceneName(), kPageScene);
    ASSERT_TRUE(AdManager::instance);
    ASSERT_TRUE(CallbacksController::instance);
    ASSERT_TRUE(CoinsAddedPopUp::instance);
    EXPECT_FALSE(popupOpen());  // starts hidden
    // The popup's references have to survive the load as well, because AddCoins writes into its
    // texts from whichever scene is active.
    EXPECT_TRUE(popup().Desc && popup().RewardDesc && popup().PopUp && popup().CloseBtn);
}

// Scenarios address these by name; each must resolve.
TEST_F(FrameworkTest, EveryNameOfTheFacadeIsRegistered) {
    const struct {
        const char* type;
        std::vector<const char*> fields;
        std::vector<const char*> methods;
    } names[] = {
        {"AdManager",
         {"instance", "Game_Category", "VideoRewardCoins", "VideoRewardType", "WelcomeGiftReward",
          "RewardToWatchAnotherVideo", "RateCoins", "ShareCoins", "RewardSuccessEvent"},
         {"VideoWatchedSuccessfully", "AddCoinsWithDelay", "RunActions", "ShowRewardVideo",
          "ShowAd", "ShowToast", "isWifi_OR_Data_Availble", "ShowMoreGames", "ShowLeaderBoards",
          "ShowAchievements", "SubmitScore", "OpenMenuAd"}},
        {"CallbacksController", {"instance"}, {"AddCoins", "VideoRewardCallback"}},
        {"CoinsAddedPopUp",
         {"instance", "PopUp", "CloseBtn", "Desc", "RewardDesc"},
         {"Open", "Close", "WatchVideoClick"}},
        {"DontDestroyOnLoad", {}, {}},
    };
    for (const auto& n : names) {
        // Lookup is by text, so a renamed member would still compile and fail only here. The type
        // is asserted first because the field and method lookups go through its pointer.
        const TypeInfo* type = Registry::Get().Find(n.type);
        ASSERT_NE(type, nullptr) << n.type;
        for (const char* f : n.fields) EXPECT_NE(type->FindField(f), nullptr) << n.type << "." << f;
        for (const char* m : n.methods)
            EXPECT_NE(type->FindMethod(m), nullptr) << n.type << "." << m;
    }
}

struct AddCoinsCase {
    int32_t coins;
    Desc reason;
    Type type;
    bool popup;
    const char* thanks;  // the line after a previous "before" line
};

class AddCoinsByReason : public FrameworkTest,
                         public ::testing::WithParamInterface<AddCoinsCase> {};

TEST_P(AddCoinsByReason, PaysFirstThenOpensThePopupWithItsLine) {
    const AddCoinsCase c = GetParam();
    PlayerPrefs::SetInt("totalMoney", 40);
    // A marker line tells a text that was cleared, as for Notification, from one that was left
    // alone, as for WelcomeGift.
    popup().Desc->text = "before";
    callbacks().AddCoins(c.coins, c.reason, c.type);
    // Checked before the popup, since the coins are paid even where no popup opens: a welcome gift
    // of 500 gives 540.
    EXPECT_EQ(coins(), 40 + c.coins);
    EXPECT_EQ(popupOpen(), c.popup);
    if (!c.popup) return;
    EXPECT_EQ(popup().Desc->text, c.thanks);
    EXPECT_EQ(popup().RewardDesc->text, "Your reward " + std::to_string(c.coins) + " Coins");
}

// Whether the popup opens depends on the reward type, while its line depends on the reason. The
// same WelcomeGift reason therefore appears twice, with the popup for Coins and without it for its
// own type. A payment of 0 still opens the popup.
INSTANTIATE_TEST_SUITE_P(
    Reasons, AddCoinsByReason,
    ::testing::Values(
        AddCoinsCase{100, Desc::WatchVideo, Type::Coins, true, "Thank you for Watching!"},
        AddCoinsCase{30, Desc::Sharing, Type::Coins, true, "Thank you for Sharing!"},
        AddCoinsCase{30, Desc::Rating, Type::Coins, true, "Thank you for Rating!"},
        AddCoinsCase{50, Desc::Notification, Type::Coins, true, ""},
        AddCoinsCase{5, Desc::Other, Type::DoubleCoins, true, ""},
        AddCoinsCase{0, Desc::WatchVideo, Type::Coins, true, "Thank you for Watching!"},
        // the welcome gift's reason keeps whatever line was there
        AddCoinsCase{500, Desc::WelcomeGift, Type::Coins, true, "before"},
        AddCoinsCase{500, Desc::WelcomeGift, Type::WelcomeGift, false, ""},
        AddCoinsCase{100, Desc::WatchVideo, Type::WatchVideoAgain, false, ""}));

TEST_F(FrameworkTest, AReasonOutsideTheKnownOnesKeepsTheLine) {
    popup().Desc->text = "before";
    // The reason arrives here as a plain number, so a value outside the enum can reach the popup.
    // The amount is still written.
    popup().Open(10, 9);
    EXPECT_EQ(popup().Desc->text, "before");
    EXPECT_EQ(popup().RewardDesc->text, "Your reward 10 Coins");
}

TEST_F(FrameworkTest, CoinsNearTheLimitAreClampedNotWrapped) {
    // Five below the limit plus 100 would overshoot it by 95. The total must stop at the limit,
    // and the popup still opens.
    PlayerPrefs::SetInt("totalMoney", std::numeric_limits<int32_t>::max() - 5);
    callbacks().AddCoins(100, Desc::WatchVideo, Type::Coins);
    EXPECT_EQ(coins(), std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(Debug::Contains("totalMoney would reach"));
    EXPECT_TRUE(popupOpen());
}

TEST_F(FrameworkTest, APendingCallbackRunsOnceAndTheNextVideoGoesToTheDefault) {
    LoadPage();
    ads().VideoRewardType = Type::Coins;
    ads().VideoRewardCoins = 100;
    // The call returns false because no video is ready, but the callback stays pending, so a
    // report made by hand below can still reach it.
    EXPECT_FALSE(ads().ShowRewardVideoWithCallback(Page().Callback()));  // nothing ready
    EXPECT_TRUE(Debug::Contains("Toast: Video not ready to display"));
    EXPECT_TRUE(ads().rewardPending());

    // A skipped video is an answer too: the page is told false, the callback is used up and no
    // coins are paid.
    ads().VideoWatchedSuccessfully(false);  // skipped
    EXPECT_EQ(Page().answers, 1);
    EXPECT_FALSE(Page().lastAnswer);
    EXPECT_FALSE(ads().rewardPending());
    EXPECT_EQ(coins(), 0);

    // With the callback gone, the report falls through to the default path, which pays the 100
    // coins set above.
    ads().VideoWatchedSuccessfully(true);  // a second report: no callback is pending
    EXPECT_EQ(Page().answers, 1);
    EXPECT_EQ(coins(), 100);
    EXPECT_EQ(popup().Desc->text, "Thank you for Watching!");
}

TEST_F(FrameworkTest, ACallbackThatReportsAgainFromInsideRunsOnce) {
    int runs = 0;
    // The callback reports again while it is running. It has to be taken out of the pending place
    // before it is called, or it would call itself without end.
    ads().ShowRewardVideoWithCallback(RewardVideoCallback([&](bool) {
        ++runs;
        ads().VideoWatchedSuccessfully(true);
    }));
    ads().VideoWatchedSuccessfully(true);
    EXPECT_EQ(runs, 1);
}

TEST_F(FrameworkTest, ALaterRequestReplacesThePendingOne) {
    LoadPage();
    int first = 0;
    ads().ShowRewardVideoWithCallback(RewardVideoCallback([&](bool) { ++first; }));
    ads().ShowRewardVideoWithCallback(Page().Callback());
    ads().VideoWatchedSuccessfully(true);
    // The replaced callback is dropped silently: it gets no answer, not even false.
    EXPECT_EQ(first, 0);
    EXPECT_EQ(Page().answers, 1);
}

TEST_F(FrameworkTest, AnAnswerAfterThePageIsGoneRunsNothing) {
    for (bool sceneChange : {false, true}) {
        SCOPED_TRACE(sceneChange ? "after a scene change" : "after the page was destroyed");
        LoadPage();
        ads().ShowRewardVideoWithCallback(Page().Callback());
        if (sceneChange) {
            LoadPage();  // a fresh page scene: the old page is gone
        } else {
            // No frame runs between this and the report, so the page must count as gone at once.
            Object::Destroy(Page().gameObject());
        }
        ads().VideoWatchedSuccessfully(true);
        EXPECT_FALSE(ads().rewardPending());
        EXPECT_TRUE(Debug::Contains("after the page that asked for it was gone"));
        // After a scene change there is a new page to ask, and it must not receive the old page's
        // answer. In the other case no page is left to look up.
        if (sceneChange) {
            EXPECT_EQ(Page().answers, 0);
        }
        // Otherwise the message from the first round would satisfy the check in the second.
        Debug::Clear();
    }
}

TEST_F(FrameworkTest, WithNoCallbackOnlyACoinsVideoPays) {
    // The default path pays for one combination, a Coins video watched to its end. The other types
    // are left to the callback that asked for them.
    const struct {
        Type type;
        bool rewarded;
        int paid;
    } cases[] = {{Type::Coins, true, 100},     {Type::Coins, false, 0},
                 {Type::DoubleCoins, true, 0}, {Type::Resume, true, 0},
                 {Type::WelcomeGift, true, 0}, {Type::WatchVideoAgain, true, 0}};
    for (const auto& c : cases) {
        // Coins and popup carry over between rows, so both are put back before the next report.
        PlayerPrefs::SetInt("totalMoney", 0);
        popup().Close();
        ads().VideoRewardType = c.type;
        ads().VideoRewardCoins = 100;
        ads().VideoWatchedSuccessfully(c.rewarded);
        EXPECT_EQ(coins(), c.paid) << static_cast<int>(c.type) << " " << c.rewarded;
        EXPECT_EQ(popupOpen(), c.paid > 0);
    }
}

TEST_F(FrameworkTest, ShowRewardVideoDropsAPendingCallback) {
    int runs = 0;
    ads().ShowRewardVideoWithCallback(RewardVideoCallback([&](bool) { ++runs; }));
    // The plain request clears the earlier callback even though no video is ready, so the report
    // below pays the default 100 coins and never reaches it.
    EXPECT_FALSE(ads().ShowRewardVideo(100, Type::Coins));
    ads().VideoWatchedSuccessfully(true);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(coins(), 100);
}

TEST_F(FrameworkTest, DelayedCoinsPayAfterTheWaitInGameTimeAcrossASceneLoad) {
    // The wait belongs to an object that survives scene loads, so the coins still arrive after the
    // page that asked is gone.
    ads().StartAddCoinsWithDelay(2.0f, 30, Desc::Rating);
    Seconds(1.0f);
    Time::SetTimeScale(0.0f);  // a pause holds the wait
    // Five seconds at time scale 0 add nothing to the wait, which stays at 1 of 2 seconds.
    Seconds(5.0f);
    EXPECT_EQ(coins(), 0);
    Time::SetTimeScale(1.0f);
    LoadPage();  // the page that asked has gone
    // Brings the wait to 1.9 seconds, just short of the 2 asked for. The next 0.2 take it past the
    // end, so the payment is pinned between the two checks.
    Seconds(0.9f);
    EXPECT_EQ(coins(), 0);
    Seconds(0.2f);
    EXPECT_EQ(coins(), 30);
    EXPECT_TRUE(popupOpen());
    EXPECT_EQ(popup().Desc->text, "Thank you for Rating!");
}

}  // namespace
}  // namespace td::testing
