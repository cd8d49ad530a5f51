#pragma once
// The three ad networks simulated on this machine, behind the SDK interfaces
// of ad_sdk.h. They behave like real networks: a load takes time and may find
// no ad (no fill) or fail; a shown ad opens, runs and closes; a rewarded video
// can finish, be skipped or fail. In the game an ad is drawn by AdOverlay over
// a paused game; without an overlay (headless checks) a shown ad runs its
// length and ends as steered.
//
// Steering, per network and per kind of ad (the scenario command `ads`):
//   Ready  loads succeed (after the load latency)
//   None   loads answer "no fill"
//   Fail   loads succeed, but a show fails
// and the end of the next videos: finished, skipped or failed. Chaos mode (a
// seeded random source) draws the fill, the latency and the order, doubling
// and loss of the closing events instead, for the reliability checks.
//
// One per engine (engine.Service<SimulatedAdNetworks>()). Its events are
// queued on its own clock, advanced by unscaled time once per frame (Pump) so
// that ads keep running while the game under them is paused.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/ref.h"
#include "platform/sdk/ads/ad_sdk.h"

namespace td::ads {

class AdOverlay;

enum class Network { Ferrow = 0, Pellix = 1, Vanta = 2 };
enum class AdKind { Interstitial = 0, Video = 1 };
enum class Fill { Ready, None, Fail };
enum class VideoEnd { Finished, Skipped, Failed };

const char* NetworkName(Network network);  // "Ferrow", "Pellix", "Vanta"

// One ad on screen.
struct AdSession {
    int id = 0;
    Network network = Network::Ferrow;
    AdKind kind = AdKind::Interstitial;
    float length = 0;                   // seconds until it may be closed (video: until it has finished)
    std::optional<VideoEnd> scripted;   // how it ends by itself; none: the player closes it
};

class SimulatedAdNetworks {
  public:
    static constexpr float kInterstitialLength = 5.0f;
    static constexpr float kVideoLength = 15.0f;
    static constexpr float kSkipAfter = 1.0f;  // a scripted skip closes this soon

    SimulatedAdNetworks();
    ~SimulatedAdNetworks();
    SimulatedAdNetworks(const SimulatedAdNetworks&) = delete;
    SimulatedAdNetworks& operator=(const SimulatedAdNetworks&) = delete;

    AdNetworks networks();

    // ---- steering ----
    void SetFill(Network network, AdKind kind, Fill fill);
    Fill fill(Network network, AdKind kind) const;
    void SetVideoEnd(std::optional<VideoEnd> end) { videoEnd_ = end; }
    void SetLoadLatency(float seconds) { loadLatency_ = seconds; }
    // Random behaviour from `seed` (fill rate, latency, event order, doubled
    // and lost events); off again with std::nullopt.
    void SetChaos(std::optional<uint64_t> seed);

    // ---- the clock ----
    void Advance(float seconds);
    void Pump();  // Advance by this frame's unscaled time, at most once per frame
    double now() const { return clock_; }

    // ---- the overlay ----
    void SetPresenter(Ref<AdOverlay> overlay) { presenter_ = overlay; }
    // The player closed session `id` (a video before its end is a skip).
    void Close(int id, VideoEnd end);
    bool showing() const { return current_.has_value(); }
    const std::optional<AdSession>& current() const { return current_; }

    // ---- counts, for checks ----
    struct Counts {
        int64_t shown = 0, videosFinished = 0, videosSkipped = 0, videosFailed = 0;
    };
    const Counts& counts() const { return counts_; }

    // ---- used by the SDK faces ----
    void After(double seconds, std::function<void()> fire);
    // Loads one ad of `kind` on `network`: `onDone(true)` when one is ready.
    void Load(Network network, AdKind kind, std::function<void(bool)> onDone);
    bool ready(Network network, AdKind kind) const;
    // Shows the ready ad; `onOpen` now, then `onEnd(how)` when it ends. False
    // (nothing shown, the ad kept or dropped as the fill says) when it cannot.
    bool Show(Network network, AdKind kind, std::function<void()> onOpen,
              std::function<void(VideoEnd)> onEnd);
    // In chaos mode: true with probability p (false otherwise).
    bool Chance(double p);

  private:
    struct Pending {
        double due;
        uint64_t order;
        std::function<void()> fire;
    };
    struct Face;

    void Finish(VideoEnd end);

    double clock_ = 0;
    uint64_t nextOrder_ = 0;
    long long pumpedFrame_ = -1;
    std::vector<Pending> pending_;
    Fill fill_[3][2] = {{Fill::Ready, Fill::Ready}, {Fill::Ready, Fill::Ready}, {Fill::Ready, Fill::Ready}};
    bool ready_[3][2] = {};
    float loadLatency_ = 0.5f;
    std::optional<VideoEnd> videoEnd_;
    std::optional<std::mt19937_64> chaos_;
    std::optional<AdSession> current_;
    std::function<void(VideoEnd)> onEnd_;
    int nextSession_ = 1;
    Ref<AdOverlay> presenter_;
    Counts counts_;
    std::unique_ptr<Face> face_;
};

}  // namespace td::ads
