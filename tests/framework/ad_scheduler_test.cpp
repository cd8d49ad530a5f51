// The ad scheduler over the adapter and the simulated networks: the least
// gap between interstitials, the rotation, the halfway preload, the pages'
// reports, the rate and share popups and the launch count.

#include <optional>

#include "framework/ad_controller.h"
#include "framework/framework_fixture.h"
#include "framework/play_services_ids.h"
#include "framework/rate_page.h"
#include "framework/share_page.h"
#include "platform/engine/time.h"
#include "platform/net/network.h"
#include "platform/sdk/ads/simulated_ad_networks.h"
#include "platform/sdk/services/services_store.h"

namespace td::testing {
namespace {

using ads::AdKind;
using ads::Fill;
using ads::Network;
using Page = AdManager::PageType;

// Calls the scheduler as the game's pages do, lets engine time pass and looks at what the
// simulated networks show, what was logged and which popup is open. Pages act after delays of
// their own, so a test waits for the delay and a few frames more before it looks. The gap between
// interstitials runs on the same clock, so the waits inside a test add up towards it. The base
// fixture starts the game offline; SetUp then brings the network back.
class AdSchedulerTest : public FrameworkTest {
  protected:
    void SetUp() override {
        FrameworkTest::SetUp();  // offline, so the remote files were not fetched
        // Needs the td:: in front, as plain Network here means the ad networks' enum.
        td::Network::SetReachable(true);
        // Every shown ad closes by itself at its end.
        sim().SetVideoEnd(ads::VideoEnd::Finished);
    }
    // Asked of the engine each time, not kept, because a test may replace the engine.
    ads::SimulatedAdNetworks& sim() { return engine->Service<ads::SimulatedAdNetworks>(); }
    std::optional<Network> OnScreen() {
        if (!sim().current()) return std::nullopt;
        return sim().current()->network;
    }
    // Loads an interstitial on every network.
    void Preload() {
        AdController& adapter = *AdController::instance;
        adapter.LoadFerrowInterstitial();
        adapter.RequestPellixInterstitial();
        // Time for the loads to answer.
        Seconds(1);
    }
};

TEST_F(AdSchedulerTest, LevelCompleteShowsNetworkOneThenTheGapHoldsThenNetworkTwo) {
    // The waits below are worked out from these 90 s.
    ASSERT_EQ(ads().AdDelay, 90);
    Preload();
    ads().RunActions(Page::LC, 5, 0);
    Seconds(ads().LcAdDelay);
    Frames(2);
    EXPECT_EQ(OnScreen(), Network::Ferrow);
    Seconds(ads::SimulatedAdNetworks::kInterstitialLength + 0.5f);
    EXPECT_FALSE(OnScreen());

    Seconds(30);
    Debug::Clear();
    ads().RunActions(Page::LF, 5, 0);
    Seconds(ads().LfAdDelay);
    Frames(2);
    // Little more than 30 s have passed since the first interstitial, well under the 90.
    EXPECT_FALSE(OnScreen());
    EXPECT_TRUE(Debug::Contains("------- Wait for addelay or Ads Not Activated"));

    // With the 30 s before, this fills the gap counted from the first interstitial. Had the
    // refused try restarted the gap, only about 60 s would have passed and the next show would be
    // refused too.
    Seconds(60);
    Preload();
    ads().RunActions(Page::LF, 5, 0);
    Seconds(ads().LfAdDelay);
    Frames(2);
    // Networks 1 and 2 were both asked to load again, so network 2 comes from the rotation, which
    // the refused try did not move on.
    EXPECT_EQ(OnScreen(), Network::Pellix);
}

TEST_F(AdSchedulerTest, AShowThatFindsNothingStillCountsForTheGapAndTheRotation) {
    for (Network n : {Network::Ferrow, Network::Pellix, Network::Vanta})
        sim().SetFill(n, AdKind::Interstitial, Fill::None);
    const float before = ads().LastAdShownTime;
    EXPECT_TRUE(ads().ShowAd());
    // The time of the try is kept even though no ad came up, so the next interstitial has to wait
    // the full gap.
    EXPECT_GT(ads().LastAdShownTime, before);
    EXPECT_EQ(ads().AdIndexAtRAdsList, 1);
    EXPECT_FALSE(OnScreen());
}

TEST_F(AdSchedulerTest, APreloadSoonAfterAnInterstitialWaitsHalfwayToTheNextOne) {
    // Nothing may be loaded beforehand, or the check at 14 s would find an interstitial that the
    // delayed preload did not bring.
    for (Network n : {Network::Ferrow, Network::Pellix, Network::Vanta})
        sim().SetFill(n, AdKind::Interstitial, Fill::None);
    ads().ShowAd();  // shown (nothing there) at t
    Seconds(60);
    // Network 1 at each place, so the preload goes to it wherever the rotation stands after the
    // first show.
    ads().RotationAdsList = {1, 1, 1};
    sim().SetFill(Network::Ferrow, AdKind::Interstitial, Fill::Ready);
    ads().RequestAd();  // due at t + 90: the load waits (90 - 60) / 2 = 15 s
    Seconds(14);
    EXPECT_FALSE(AdController::instance->IsFerrowInterstitialAvailable());
    // Now 16 s after the request: the load began at 15 s and has had a second to come in.
    Seconds(2);
    EXPECT_TRUE(AdController::instance->IsFerrowInterstitialAvailable());
}

TEST_F(AdSchedulerTest, OfflineNoInterstitialIsPreloaded) {
    td::Network::SetReachable(false);
    ads().RunActions(Page::InGame, 3, 0);
    Seconds(2);
    EXPECT_FALSE(AdController::instance->IsFerrowInterstitialAvailable());
    EXPECT_FALSE(AdController::instance->hasPellixInterstitial());
}

TEST_F(AdSchedulerTest, LevelCompleteSubmitsOnlyAScore) {
    ads().RunActions(Page::Menu, 0, 0);  // signs the player in
    // The sign-in needs a moment, and the submissions below need a signed-in player.
    Seconds(1.5f);
    Debug::Clear();
    ads().RunActions(Page::LC, 5, 0);
    Frames(2);
    EXPECT_TRUE(Debug::Contains("Achievement unlocked true"));
    // The last argument is the score: with 0 the achievement is still unlocked, but nothing goes
    // to the leaderboard.
    EXPECT_FALSE(Debug::Contains("Score submitted to LB"));
    ads().RunActions(Page::LC, 5, 1200);
    Frames(2);
    EXPECT_TRUE(Debug::Contains("Score submitted to LB true"));
    // Read from the services' store, so the score itself arrived and not just the log line.
    EXPECT_EQ(services::ServicesStore::BestScore(play_services::kLeaderboardId), 1200);
}

TEST_F(AdSchedulerTest, RateThenShareAfterTheirLevels) {
    ads().RatingPopInLevels = {3};
    ads().SharingPopInLevels = {3};
    // Level 3 is in both lists, and the rate popup goes first as long as the player has not rated.
    EXPECT_TRUE(ads().CheckAndDisplayPopUp(3));
    Seconds(0.9f);
    EXPECT_FALSE(RatePage::instance->gameObject().activeInHierarchy()) << "after PopUpDelayTime";
    Seconds(0.2f);
    EXPECT_TRUE(RatePage::instance->gameObject().activeInHierarchy());
    RatePage::instance->Close();
    // Saved as text, not as a flag; with it set, the same level falls through to the share popup.
    PlayerPrefs::SetString("IsRated", "true");
    Debug::Clear();
    EXPECT_TRUE(ads().CheckAndDisplayPopUp(3));
    Seconds(1.1f);
    EXPECT_TRUE(SharePage::instance->gameObject().activeInHierarchy());
    EXPECT_FALSE(RatePage::instance->gameObject().activeInHierarchy());
    EXPECT_FALSE(ads().CheckAndDisplayPopUp(4));
    td::Network::SetReachable(false);
    // Makes the rate popup due again, so being offline is the one thing that holds it back.
    PlayerPrefs::SetString("IsRated", "false");
    EXPECT_FALSE(ads().CheckAndDisplayPopUp(3)) << "offline: no popup";
}

TEST_F(AdSchedulerTest, EveryLaunchIsCounted) {
    // The member holds the launches before this one and the saved value already includes it: 0 and
    // 1 now, 1 and 2 after the relaunch.
    EXPECT_EQ(ads().SessionCount, 0);
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 1);
    // The old engine goes before the new one is made; the saved store is left alone, which makes
    // this a second launch.
    engine.reset();
    engine = std::make_unique<Engine>();
    AddFrameworkObjects(engine->scenes().activeScene());
    Frames(1);
    EXPECT_EQ(ads().SessionCount, 1);
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 2);
}

TEST_F(AdSchedulerTest, ARewardedVideoPausesTheGameAndPaysOnceWhenItCloses) {
    Seconds(1);  // network 1 has loaded its own video
    int paid = 0;
    EXPECT_TRUE(ads().ShowRewardVideoWithCallback(RewardVideoCallback([&](bool rewarded) { paid += rewarded; })));
    // Refused, yet its callback takes the place of the first. The amounts tell them apart: 1 would
    // be the first callback, 101 both, 200 the second run twice.
    EXPECT_FALSE(ads().ShowRewardVideoWithCallback(RewardVideoCallback([&](bool) { paid += 100; })))
        << "one video at a time";
    Frames(2);
    EXPECT_EQ(Time::timeScale(), 0.0f);
    // The video runs to its end although the game's time scale is 0.
    Seconds(ads::SimulatedAdNetworks::kVideoLength + 1.0f);
    EXPECT_EQ(Time::timeScale(), 1.0f);
    EXPECT_EQ(paid, 100) << "the second request's callback replaced the first's; the one video paid once";
}

}  // namespace
}  // namespace td::testing
