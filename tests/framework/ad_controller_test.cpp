// The ad network adapter over the simulated networks: the fallbacks of every
// show, the gates that stop a second video, the reports of rewarded videos,
// and a long run of random network behaviour paying exactly once for each
// video that finished.

#include "framework/ad_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "framework/ad_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/ads/simulated_ad_networks.h"

namespace td {
namespace {

using ads::AdKind;
using ads::Fill;
using ads::Network;
using ads::VideoEnd;

// Puts one adapter and one facade in a bare scene, sets what the simulated networks will answer,
// calls the adapter's operations and reads the result off the simulated screen, the debug log and
// two counters. After the one frame of SetUp no test draws frames: Run moves the networks and the
// adapter on together. A rewarded video test calls Expect before the show, since the adapter
// reports through the callback kept in the facade. The last test plays many random sessions and
// compares what was paid with what the networks count as finished.
class AdControllerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        // Puts away the store an earlier test may have left, before the engine and its components
        // start.
        PlayerPrefs::Install(nullptr);
        engine = std::make_unique<Engine>();
        Scene& scene = engine->scenes().activeScene();
        facade = &scene.CreateObject("AdManager").AddComponent<AdManager>();
        adapter = &scene.CreateObject("AdController").AddComponent<AdController>();
        sim = &engine->Service<ads::SimulatedAdNetworks>();
        engine->RunFrame(1.0f / 60.0f);  // the adapter starts
    }
    // The engine goes with its scene, so facade, adapter and sim point to nothing from here on.
    void TearDown() override { engine.reset(); }

    // Simulated seconds of the networks and the adapter, without frames.
    void Run(float seconds, float step = 0.1f) {
        // Whole steps only: a time that is not a multiple of the step is rounded up, so Run(0.05f)
        // moves on by 0.1 s and Run(0.5f, 0.25f) makes two passes.
        for (float t = 0; t < seconds; t += step) {
            // The networks go first, so what they report in a step is already known to the
            // adapter's Tick of that same step.
            sim->Advance(step);
            adapter->Tick(step);
        }
    }
    void AllNetworks(AdKind kind, Fill fill) {
        for (Network n : {Network::Ferrow, Network::Pellix, Network::Vanta})
            sim->SetFill(n, kind, fill);
    }
    // A callback that records how the pending video ended.
    void Expect() {
        // Set straight into the facade, without the scheduler's own request call, so these tests
        // see the adapter's reports alone. A new call replaces the callback but does not reset the
        // counters.
        facade->RewardSuccessEvent = RewardVideoCallback(*facade, [this](bool rewarded) {
            ++reports;
            if (rewarded) ++paid;
        });
    }
    // Empty when nothing is showing, so a test can compare it with a network or with nullopt
    // alike.
    std::optional<Network> OnScreen() const {
        if (!sim->current()) return std::nullopt;
        return sim->current()->network;
    }

    // Owns the scene and the service; the three pointers below only borrow from it.
    std::unique_ptr<Engine> engine;
    AdManager* facade = nullptr;
    AdController* adapter = nullptr;
    ads::SimulatedAdNetworks* sim = nullptr;
    // Reports counts each run of the callback, paid only those with true; both add up over all the
    // videos of one test.
    int reports = 0, paid = 0;
};

// The adapter's operations as plain functions, for the tables below.
using Show = void (*)(AdController&);
// Lambdas without captures turn into plain function pointers, which can stand in a constexpr table
// and be compared, as the interstitial test does to know which operation it ran.
constexpr Show kFerrowInterstitial = [](AdController& a) { a.ShowFerrowInterstitial(); };
constexpr Show kPellixInterstitial = [](AdController& a) { a.ShowPellixInterstitial(); };
constexpr Show kFerrowVideo = [](AdController& a) { a.ShowFerrowRewardVideo(); };
constexpr Show kPellixVideo = [](AdController& a) { a.ShowPellixRewardBasedVideo(); };
constexpr Show kVantaVideo = [](AdController& a) { a.ShowVantaRewardedVideoAd(); };

// ---- interstitials ----

struct InterstitialCase {
    const char* what;
    Show show;
    bool ferrow, pellix, vanta;  // each network has an interstitial ready (network 3 also enabled)
    // Empty when no network should come on screen.
    std::optional<Network> shown;
};

class InterstitialFallback : public AdControllerTest,
                             public ::testing::WithParamInterface<InterstitialCase> {};

// Each case gets a new engine. The fills are set before the loads are asked for, a second lets the
// answers arrive, and the short run after the show lets the ad come up before the screen is read.
TEST_P(InterstitialFallback, ShowsTheFirstNetworkInItsOrderThatHasOne) {
    const InterstitialCase& c = GetParam();
    sim->SetFill(Network::Ferrow, AdKind::Interstitial, c.ferrow ? Fill::Ready : Fill::None);
    sim->SetFill(Network::Pellix, AdKind::Interstitial, c.pellix ? Fill::Ready : Fill::None);
    sim->SetFill(Network::Vanta, AdKind::Interstitial, c.vanta ? Fill::Ready : Fill::None);
    // Network 3 takes part only when enabled, so its flag follows its fill; no load is asked of it
    // here, unlike the other two.
    adapter->IsEnableVantaInterstital = c.vanta;
    adapter->LoadFerrowInterstitial();
    adapter->RequestPellixInterstitial();
    Run(1.0f);
    c.show(*adapter);
    Run(0.1f);
    EXPECT_EQ(OnScreen(), c.shown) << c.what;
    // Only the operation that starts at network 1 is held to this log line; the empty case of
    // network 2 checks just the screen.
    if (!c.shown && c.show == kFerrowInterstitial) {
        EXPECT_TRUE(Debug::Contains("------- Interstital ads not ready to display"));
    }
}

// The order is 1, 2, 3 when network 1 is asked and 2, 1, 3 when network 2 is. The cases that fall
// to the second choice keep network 3 ready as well, which proves that it comes last.
INSTANTIATE_TEST_SUITE_P(
    Cases, InterstitialFallback,
    ::testing::Values(
        InterstitialCase{"1 first", kFerrowInterstitial, true, true, true, Network::Ferrow},
        InterstitialCase{"1 falls to 2", kFerrowInterstitial, false, true, true, Network::Pellix},
        InterstitialCase{"1 falls to 3", kFerrowInterstitial, false, false, true, Network::Vanta},
        InterstitialCase{"1 finds none", kFerrowInterstitial, false, false, false, std::nullopt},
        InterstitialCase{"2 first", kPellixInterstitial, true, true, true, Network::Pellix},
        InterstitialCase{"2 falls to 1", kPellixInterstitial, true, false, true, Network::Ferrow},
        InterstitialCase{"2 falls to 3", kPellixInterstitial, false, false, true, Network::Vanta},
        InterstitialCase{"2 finds none", kPellixInterstitial, false, false, false, std::nullopt}));

TEST_F(AdControllerTest, NetworkThreeInterstitialOnceUntilItsResultThenFallsBackWhenItFailed) {
    adapter->IsEnableVantaInterstital = true;
    sim->SetFill(Network::Vanta, AdKind::Interstitial, Fill::Fail);
    // With network 1 empty, only network 2 can step in when network 3 fails.
    sim->SetFill(Network::Ferrow, AdKind::Interstitial, Fill::None);
    adapter->RequestPellixInterstitial();
    Run(1.0f);
    adapter->ShowVantaAd();
    EXPECT_TRUE(adapter->IsVantaAdRequested);
    adapter->ShowVantaAd();  // before its result: nothing
    Run(0.1f);
    // Its show failed: network 2's loaded interstitial instead.
    EXPECT_FALSE(adapter->IsVantaAdRequested);
    EXPECT_EQ(OnScreen(), Network::Pellix);
    // Half a second past the full length, so the interstitial has closed by itself.
    Run(ads::SimulatedAdNetworks::kInterstitialLength + 0.5f);
    EXPECT_FALSE(adapter->hasPellixInterstitial())
        << "closed: dropped, the next preload makes a new one";
}

TEST_F(AdControllerTest, NetworkTwoInterstitialThatFailsToLoadIsDropped) {
    sim->SetFill(Network::Pellix, AdKind::Interstitial, Fill::None);
    adapter->RequestPellixInterstitial();
    // True while the load is still under way: it tells that an interstitial has been made, not
    // that it can be shown.
    EXPECT_TRUE(adapter->hasPellixInterstitial());
    Run(1.0f);
    EXPECT_FALSE(adapter->hasPellixInterstitial());
    EXPECT_TRUE(Debug::Contains("HandleOnAdFailedToLoad"));
}

// ---- rewarded videos ----

TEST_F(AdControllerTest, ASecondVideoRequestWhileOneIsOnScreenDoesNothing) {
    adapter->RequestPellixRewardBasedVideo();
    Run(1.0f);
    Expect();
    adapter->ShowPellixRewardBasedVideo();
    adapter->ShowPellixRewardBasedVideo();
    adapter->ShowFerrowRewardVideo();
    adapter->ShowVantaRewardedVideoAd();
    // Network 1 has had the same second to load its own video, so its show is stopped by the video
    // on screen and not by want of one.
    EXPECT_EQ(sim->counts().shown, 1);
    Run(ads::SimulatedAdNetworks::kVideoLength + 1.0f);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdControllerTest, SkippedNetworkTwoVideoReportsFalseAndLoadsTheNextAtOnce) {
    sim->SetVideoEnd(VideoEnd::Skipped);
    adapter->RequestPellixRewardBasedVideo();
    Run(1.0f);
    Expect();
    adapter->ShowPellixRewardBasedVideo();
    // Stops just after the skip closes the video, while the next load is still waiting for its
    // answer.
    Run(ads::SimulatedAdNetworks::kSkipAfter + 0.05f);
    EXPECT_TRUE(adapter->IsRequestedPellixRewardBasedVideo)
        << "the next video is asked for at the close";
    // The false report is held back for the grace time, because a reward may still follow the
    // close; only after it are the counts final.
    Run(AdController::kLateRewardGrace + 0.2f);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(paid, 0);
}

// The first failure comes within 0.6 s and starts the retry, which sets RequestCount to 1; the
// retry fails within the next 0.6 s and clears the flag. The 5 s after that show that nothing
// starts by itself.
TEST_F(AdControllerTest, NetworkTwoVideoLoadIsRetriedOnceOnly) {
    sim->SetFill(Network::Pellix, AdKind::Video, Fill::None);
    adapter->RequestPellixRewardBasedVideo();
    Run(0.6f);
    EXPECT_EQ(adapter->RequestCount, 1);
    EXPECT_TRUE(adapter->IsRequestedPellixRewardBasedVideo) << "the one retry is outstanding";
    Run(0.6f);
    EXPECT_FALSE(adapter->IsRequestedPellixRewardBasedVideo);
    Run(5.0f);
    EXPECT_FALSE(adapter->IsRequestedPellixRewardBasedVideo)
        << "no third try until the scheduler asks";
}

TEST_F(AdControllerTest, NoVideoAnywhereToastsTheMessageOfTheOperationAsked) {
    AllNetworks(AdKind::Video, Fill::None);
    struct Case {
        Show show;
        const char* toast;
    };
    // The toast prefix keeps the two texts apart: without it the second text would also be found
    // inside the first.
    static const Case kCases[] = {
        {kPellixVideo, "Toast: --------- Video not ready to display"},
        {kFerrowVideo, "Toast: Video not ready to display"},
    };
    for (const Case& c : kCases) {
        // Cleared for each case, so a message from the one before cannot pass for this one.
        Debug::Clear();
        Expect();
        c.show(*adapter);
        Run(0.5f);
        EXPECT_TRUE(Debug::Contains(c.toast)) << c.toast;
        EXPECT_EQ(reports, 0) << "no callback runs";
    }
}

TEST_F(AdControllerTest, NetworkThreeVideoFinishedPaysAndFailedFallsBackWithoutAReport) {
    adapter->IsEnableVantaReward = true;
    // Takes network 1 out of the fallbacks, so in the second half only network 2 can replace
    // network 3.
    sim->SetFill(Network::Ferrow, AdKind::Video, Fill::None);
    Run(1.0f);  // network 3 has loaded its own video
    Expect();
    adapter->ShowVantaRewardedVideoAd();
    Run(ads::SimulatedAdNetworks::kVideoLength + 1.0f);
    EXPECT_EQ(paid, 1);
    EXPECT_FALSE(adapter->IsRewardVideoRequested);

    // A failed network 3 show goes to network 2's loaded video; only that one reports.
    sim->SetFill(Network::Vanta, AdKind::Video, Fill::Fail);
    adapter->RequestPellixRewardBasedVideo();
    Run(1.0f);
    Expect();
    adapter->ShowVantaRewardedVideoAd();
    Run(0.1f);
    EXPECT_EQ(OnScreen(), Network::Pellix);
    Run(ads::SimulatedAdNetworks::kVideoLength + 1.0f);
    // Totals of both halves, one report each; a report from the failed show as well would make
    // three.
    EXPECT_EQ(reports, 2);
    EXPECT_EQ(paid, 2);
}

// Some networks send the reward just after the close; the player watched to
// the end and is paid. A close sent twice reports once.
TEST_F(AdControllerTest, RewardJustAfterTheCloseStillPaysOnceAndADoubledCloseIsIgnored) {
    sim->SetFill(Network::Pellix, AdKind::Video, Fill::None);
    Run(1.0f);  // network 1 has loaded its own video
    ASSERT_TRUE(adapter->IsFerrowRewardVideoAvailable());
    // The simulated network gives no reward of its own, so the reward events sent by hand below
    // are the only ones.
    sim->SetVideoEnd(VideoEnd::Skipped);  // the network's own events: a close without reward
    Expect();
    adapter->ShowFerrowRewardVideo();
    Run(0.1f);
    adapter->RewardedVideoAdClosedEvent();
    adapter->RewardedVideoAdClosedEvent();
    // Halfway through the grace time: the closes are in, but the video is not yet given up as
    // unpaid.
    Run(AdController::kLateRewardGrace * 0.5f);
    EXPECT_EQ(reports, 0) << "the reward may still come";
    adapter->RewardedVideoAdRewardedEvent();
    // Paid inside the reward event itself, with no Tick in between.
    EXPECT_EQ(paid, 1);
    Run(3.0f);
    // The video is already settled, so one more reward changes neither count.
    adapter->RewardedVideoAdRewardedEvent();
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(paid, 1);
}

TEST_F(AdControllerTest, RewardWhoseCloseNeverComesIsReportedAndTheGateOpens) {
    Run(1.0f);
    Expect();
    adapter->ShowFerrowRewardVideo();
    Run(0.1f);
    adapter->RewardedVideoAdRewardedEvent();
    sim->Close(sim->current()->id, VideoEnd::Skipped);  // its own close, ignored from here on...
    adapter->RewardedVideoAdRewardedEvent();
    Run(AdController::kLostCloseAfter + 0.5f);
    EXPECT_EQ(reports, 1);
    EXPECT_EQ(paid, 1);
    // Zero means that the adapter holds no video, so the next show is let through.
    EXPECT_EQ(adapter->videoOnScreen(), 0);
}

// ---- many sessions, random behaviour ----

TEST_F(AdControllerTest, RandomNetworksPayExactlyOnceForEachFinishedVideo) {
    sim->SetChaos(20261223);
    adapter->IsEnableVantaReward = true;
    Debug::SetEcho(false);
    const Show shows[3] = {kFerrowVideo, kPellixVideo, kVantaVideo};
    constexpr int kSessions = 100000;
    int attempted = 0;
    for (int i = 0; i < kSessions; ++i) {
        adapter->RequestPellixRewardBasedVideo();
        Run(0.5f, 0.25f);
        Expect();
        // Compared after the show to tell whether a video really came up.
        const int64_t before = sim->counts().shown;
        shows[i % 3](*adapter);
        // Nothing was shown and the adapter waits for nothing, so there is no end to wait for and
        // the session is not counted.
        if (sim->counts().shown == before && adapter->videoOnScreen() == 0) continue;
        ++attempted;
        // Until the video has ended and its stragglers have arrived.
        for (int guard = 0; guard < 600 && (adapter->videoOnScreen() != 0 || sim->showing());
             ++guard)
            Run(0.25f, 0.25f);
        Run(1.0f, 0.25f);
        // Stops the whole test, since a video that never ends would block the shows of the
        // sessions after it.
        ASSERT_EQ(adapter->videoOnScreen(), 0) << "session " << i << " never ended";
        // Keeps the log from growing through the whole run.
        if (i % 10000 == 0) Debug::Clear();
    }
    const auto& counts = sim->counts();
    // These two floors, 50000 attempts and 25000 finished videos, keep the next check from passing
    // emptily with zero paid for zero finished.
    EXPECT_GT(attempted, kSessions / 2);
    EXPECT_GT(counts.videosFinished, kSessions / 4);
    EXPECT_EQ(paid, counts.videosFinished);
    EXPECT_LE(reports, attempted) << "at most one report per video";
}

}  // namespace
}  // namespace td
