/*
 * Plays three ad SDKs over one shared SimulatedAdNetworks, which is asked whether an ad is ready
 * and does the loading, showing and timing. The answer to a load clears the loading flag and,
 * where the SDK has such events, raises one for success or failure. A show ends with a VideoEnd,
 * which is turned into that SDK's own closing events or result; the ends of videos go through
 * Deliver, those of interstitials fire directly. Network 1's videos and both kinds of network 3
 * refill themselves after a show or a failed load, while network 2 loads only when asked.
 */
#include "platform/sdk/ads/simulated_sdks.h"

#include <utility>
#include <vector>

#include "platform/engine/log.h"
#include "platform/sdk/ads/simulated_ad_networks.h"

namespace td::ads {
namespace {

constexpr double kRetryLoadAfter = 5.0;  // a self-loading SDK tries again this soon after no fill

// An event with no handler set is skipped, so callers need not test it first.
void Fire(const Event& event) {
    if (event) event();
}

// The closing events of a video in their normal order, as the simulation
// delivers them: at once, or in chaos mode a little apart, the last two
// swapped, any doubled, and the last (the close) sometimes lost, as real SDKs
// are seen to do. A result the SDK promises once per show (`keepLast`) is
// never lost.
void Deliver(SimulatedAdNetworks& sim, std::vector<std::function<void()>> events, bool keepLast = false) {
    // Loss and swap exclude each other, so what gets dropped is the event the caller put last. For
    // ended, rewarded, closed, a loss leaves ended and rewarded, and a swap gives ended, closed,
    // rewarded: the reward survives both.
    if (!keepLast && sim.Chance(0.05))
        events.pop_back();  // the close is lost
    else if (events.size() >= 2 && sim.Chance(0.3))
        std::swap(events[events.size() - 2], events.back());
    double at = 0;
    for (auto& fire : events) {
        // Waits add up, so a later event never gets an earlier time: three events that draw a
        // wait, no wait and a wait are due at 0.2, 0.2 and 0.4.
        at += sim.Chance(0.5) ? 0.2 : 0.0;
        // The copy has to be scheduled before the move below, which may leave `fire` empty.
        if (sim.Chance(0.1)) sim.After(at, fire);  // doubled
        sim.After(at, std::move(fire));
    }
}

// ---- network 2's objects ----

class PellixInterstitial : public IPellixInterstitial {
  public:
    // Callbacks hold their own reference to this flag, so they can still read it when the object
    // itself is gone.
    explicit PellixInterstitial(SimulatedAdNetworks& sim) : sim_(sim), alive_(std::make_shared<bool>(true)) {}
    ~PellixInterstitial() override { *alive_ = false; }

    void LoadAd() override {
        if (loading_ || loaded_) return;
        loading_ = true;
        sim_.Load(Network::Pellix, AdKind::Interstitial, [this, alive = alive_](bool ok) {
            // Tested before any member is touched, since the answer may come after Destroy or the
            // destructor.
            if (!*alive) return;
            // Both flags are settled before the event, so a handler that calls back into this
            // object sees the new state.
            loading_ = false;
            loaded_ = ok;
            Fire(ok ? events.OnAdLoaded : events.OnAdFailedToLoad);
        });
    }
    // Needs both this object's own successful load and an ad still ready in the network; false
    // after Destroy.
    bool IsLoaded() override { return *alive_ && loaded_ && sim_.ready(Network::Pellix, AdKind::Interstitial); }
    void Show() override {
        if (!IsLoaded()) return;
        // One load is good for one show: the next Show does nothing until LoadAd has succeeded
        // again.
        loaded_ = false;
        auto alive = alive_;
        sim_.Show(
            Network::Pellix, AdKind::Interstitial,
            [this, alive] {
                if (*alive) Fire(events.OnAdOpened);
            },
            [this, alive](VideoEnd) {
                if (*alive) Fire(events.OnAdClosed);
            });
    }
    void Destroy() override { *alive_ = false; }

  private:
    SimulatedAdNetworks& sim_;
    std::shared_ptr<bool> alive_;
    bool loading_ = false, loaded_ = false;
};

class PellixRewardBasedVideo : public IPellixRewardBasedVideo {
  public:
    explicit PellixRewardBasedVideo(SimulatedAdNetworks& sim) : sim_(sim) {}

    void LoadAd(const std::string&) override {
        // Only a running load turns a call away here; unlike the interstitial, an ad that is
        // already loaded does not.
        if (loading_) return;
        loading_ = true;
        sim_.Load(Network::Pellix, AdKind::Video, [this](bool ok) {
            loading_ = false;
            Fire(ok ? events.OnAdLoaded : events.OnAdFailedToLoad);
        });
    }
    bool IsLoaded() override { return sim_.ready(Network::Pellix, AdKind::Video); }
    void Show() override {
        sim_.Show(
            Network::Pellix, AdKind::Video,
            [this] {
                Fire(events.OnAdOpened);
                Fire(events.OnAdStarted);
            },
            [this](VideoEnd end) {
                std::vector<std::function<void()>> closing;
                // Only a video that finished adds the reward, and it goes ahead of the close; any
                // other end gives OnAdClosed alone.
                if (end == VideoEnd::Finished)
                    closing.push_back([this] {
                        if (events.OnAdRewarded) events.OnAdRewarded("coins", 1.0);
                    });
                closing.push_back([this] { Fire(events.OnAdClosed); });
                Deliver(sim_, std::move(closing));
            });
    }

  private:
    SimulatedAdNetworks& sim_;
    bool loading_ = false;
};

}  // namespace

// ---- network 1 ----

void SimulatedFerrow::Init(const std::string&, AdUnit unit) {
    // The first request for the rewarded unit starts the loading cycle; repeats and other units do
    // nothing.
    if (unit == AdUnit::RewardedVideo && !videoUnit_) {
        videoUnit_ = true;
        LoadVideo();
    }
}

// Entered from Init, from the end of a shown video and from its own retry after a failed load. The
// guard lets these overlap without two loads running at once.
void SimulatedFerrow::LoadVideo() {
    if (loadingVideo_ || sim_.ready(Network::Ferrow, AdKind::Video)) return;
    loadingVideo_ = true;
    sim_.Load(Network::Ferrow, AdKind::Video, [this](bool ok) {
        // Cleared before the retry is scheduled, or the guard above would turn that retry away and
        // the cycle would stop.
        loadingVideo_ = false;
        if (events.RewardedVideoAvailabilityChanged) events.RewardedVideoAvailabilityChanged(ok);
        if (!ok) sim_.After(kRetryLoadAfter, [this] { LoadVideo(); });
    });
}

bool SimulatedFerrow::IsInterstitialReady() {
    return sim_.ready(Network::Ferrow, AdKind::Interstitial);
}

void SimulatedFerrow::LoadInterstitial() {
    if (loadingInterstitial_ || IsInterstitialReady()) return;
    loadingInterstitial_ = true;
    sim_.Load(Network::Ferrow, AdKind::Interstitial, [this](bool ok) {
        loadingInterstitial_ = false;
        Fire(ok ? events.InterstitialAdReady : events.InterstitialAdLoadFailed);
    });
}

void SimulatedFerrow::ShowInterstitial() {
    const bool shown = sim_.Show(
        Network::Ferrow, AdKind::Interstitial,
        [this] {
            Fire(events.InterstitialAdOpened);
            Fire(events.InterstitialAdShowSucceeded);
        },
        [this](VideoEnd) { Fire(events.InterstitialAdClosed); });
    // When the show cannot start, neither callback above is counted on; the failure is scheduled
    // with no delay instead.
    if (!shown) sim_.After(0, [this] { Fire(events.InterstitialAdShowFailed); });
}

bool SimulatedFerrow::IsRewardedVideoAvailable() {
    return sim_.ready(Network::Ferrow, AdKind::Video);
}

void SimulatedFerrow::ShowRewardedVideo() {
    const bool shown = sim_.Show(
        Network::Ferrow, AdKind::Video,
        [this] {
            Fire(events.RewardedVideoAdOpened);
            Fire(events.RewardedVideoAdStarted);
        },
        [this](VideoEnd end) {
            std::vector<std::function<void()>> closing;
            // A failed show has one closing event, and `keepLast` below is true for exactly this
            // case so that it cannot be dropped.
            if (end == VideoEnd::Failed) {
                closing.push_back([this] { Fire(events.RewardedVideoAdShowFailed); });
            } else {
                if (end == VideoEnd::Finished) {
                    closing.push_back([this] { Fire(events.RewardedVideoAdEnded); });
                    closing.push_back([this] { Fire(events.RewardedVideoAdRewarded); });
                }
                closing.push_back([this] { Fire(events.RewardedVideoAdClosed); });
            }
            Deliver(sim_, std::move(closing), end == VideoEnd::Failed);
            // Runs once the closing events are scheduled, so an event that Deliver put off can
            // arrive when the next load is already under way.
            if (events.RewardedVideoAvailabilityChanged) events.RewardedVideoAvailabilityChanged(false);
            LoadVideo();
        });
    if (!shown) sim_.After(0, [this] { Fire(events.RewardedVideoAdShowFailed); });
}

void SimulatedFerrow::ValidateIntegration() {
    Debug::Log("Ferrow: integration valid (simulated network)");
}

// ---- network 2 ----

SimulatedPellix::SimulatedPellix(SimulatedAdNetworks& sim)
    : sim_(sim), video_(std::make_unique<PellixRewardBasedVideo>(sim)) {}
SimulatedPellix::~SimulatedPellix() = default;

void SimulatedPellix::Initialize(const std::string&) {}

std::unique_ptr<IPellixInterstitial> SimulatedPellix::CreateInterstitial(const std::string&) {
    return std::make_unique<PellixInterstitial>(sim_);
}

// Each call returns the same object, owned by this SDK, so handlers set through one reference are
// seen through the others.
IPellixRewardBasedVideo& SimulatedPellix::RewardBasedVideo() {
    return *video_;
}

// ---- network 3 ----

void SimulatedVanta::Initialize(const std::string&) {
    initialised_ = true;
    Keep(0);
    Keep(1);
}

// `kind` serves both as the index into loading_ and as the number cast to AdKind, so it must be 0
// or 1. Does nothing before Initialize, during a load or while an ad is ready; a failed load calls
// it again after kRetryLoadAfter.
void SimulatedVanta::Keep(int kind) {
    const AdKind k = static_cast<AdKind>(kind);
    if (!initialised_ || loading_[kind] || sim_.ready(Network::Vanta, k)) return;
    loading_[kind] = true;
    sim_.Load(Network::Vanta, k, [this, kind](bool ok) {
        loading_[kind] = false;
        if (!ok) sim_.After(kRetryLoadAfter, [this, kind] { Keep(kind); });
    });
}

bool SimulatedVanta::IsReady() {
    return initialised_ && sim_.ready(Network::Vanta, AdKind::Interstitial);
}

// The callback is captured on both paths: the end of the show reports through one, a show that
// could not start through the other.
void SimulatedVanta::Show(ResultCallback onResult) {
    const bool shown = sim_.Show(Network::Vanta, AdKind::Interstitial, [] {},
                                 [this, onResult](VideoEnd end) {
                                     // An interstitial has no skipped result: any end other than
                                     // Failed counts as Finished.
                                     if (onResult)
                                         onResult(end == VideoEnd::Failed ? ShowResult::Failed : ShowResult::Finished);
                                     Keep(0);
                                 });
    if (!shown) sim_.After(0, [onResult] {
        if (onResult) onResult(ShowResult::Failed);
    });
}

void SimulatedVanta::Show(const std::string&, ResultCallback onResult) {
    const bool shown = sim_.Show(Network::Vanta, AdKind::Video, [] {}, [this, onResult](VideoEnd end) {
        const ShowResult result = end == VideoEnd::Finished  ? ShowResult::Finished
                                  : end == VideoEnd::Skipped ? ShowResult::Skipped
                                                             : ShowResult::Failed;
        // With a single event there is nothing to swap, and `keepLast` rules out its loss, but it
        // can still come 0.2 late or twice.
        Deliver(
            sim_,
            {[onResult, result] {
                if (onResult) onResult(result);
            }},
            true);
        Keep(1);
    });
    if (!shown) sim_.After(0, [onResult] {
        if (onResult) onResult(ShowResult::Failed);
    });
}

}  // namespace td::ads
