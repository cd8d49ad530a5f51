#pragma once
// The three ad networks as the game's adapter sees them: the operations of
// each network's SDK and its events, shaped like the real SDKs (network 1
// loads its own rewarded videos; network 2 hands out interstitial objects and
// one shared rewarded-video object; network 3 answers each show with one
// result). Every event is delivered on the main thread, during a frame.
// An event handler left empty is simply not called.

#include <functional>
#include <memory>
#include <string>

namespace td::ads {

using Event = std::function<void()>;

// Network 1 ("Ferrow").
class IFerrowSdk {
  public:
    struct Events {
        Event InterstitialAdReady, InterstitialAdLoadFailed, InterstitialAdOpened,
            InterstitialAdShowSucceeded, InterstitialAdShowFailed, InterstitialAdClicked,
            InterstitialAdClosed;
        Event RewardedVideoAdOpened, RewardedVideoAdClosed, RewardedVideoAdStarted,
            RewardedVideoAdEnded, RewardedVideoAdRewarded, RewardedVideoAdShowFailed;
        std::function<void(bool available)> RewardedVideoAvailabilityChanged;
    };
    enum class AdUnit { RewardedVideo, Interstitial };

    virtual ~IFerrowSdk() = default;
    // After the rewarded-video unit is initialised the SDK keeps a video
    // loaded by itself.
    virtual void Init(const std::string& appKey, AdUnit unit) = 0;
    virtual void ShouldTrackNetworkState(bool on) = 0;
    virtual bool IsInterstitialReady() = 0;
    virtual void LoadInterstitial() = 0;
    virtual void ShowInterstitial() = 0;
    virtual bool IsRewardedVideoAvailable() = 0;
    virtual void ShowRewardedVideo() = 0;
    virtual void OnApplicationPause(bool paused) = 0;
    virtual void ValidateIntegration() = 0;

    Events events;
};

// Network 2 ("Pellix"): an interstitial object per load, destroyed after use.
class IPellixInterstitial {
  public:
    struct Events {
        Event OnAdLoaded, OnAdFailedToLoad, OnAdOpened, OnAdClosed, OnAdLeftApplication;
    };
    virtual ~IPellixInterstitial() = default;
    virtual void LoadAd() = 0;  // an empty request: no targeting
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;
    virtual void Destroy() = 0;  // no event arrives after it

    Events events;
};

// Network 2's one shared rewarded-video object. Its rewarded event (type and
// amount) comes before its closed event.
class IPellixRewardBasedVideo {
  public:
    struct Events {
        Event OnAdLoaded, OnAdFailedToLoad, OnAdOpened, OnAdStarted, OnAdClosed,
            OnAdLeftApplication;
        std::function<void(const std::string& type, double amount)> OnAdRewarded;
    };
    virtual ~IPellixRewardBasedVideo() = default;
    virtual void LoadAd(const std::string& unitId) = 0;
    virtual bool IsLoaded() = 0;
    virtual void Show() = 0;

    Events events;
};

class IPellixSdk {
  public:
    virtual ~IPellixSdk() = default;
    virtual void Initialize(const std::string& appId) = 0;
    virtual std::unique_ptr<IPellixInterstitial> CreateInterstitial(const std::string& unitId) = 0;
    virtual IPellixRewardBasedVideo& RewardBasedVideo() = 0;
};

// Network 3 ("Vanta"): one result per show.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class IVantaSdk {
  public:
    using ResultCallback = std::function<void(ShowResult)>;
    virtual ~IVantaSdk() = default;
    virtual bool IsSupported() = 0;
    virtual void Initialize(const std::string& gameId) = 0;
    virtual bool IsReady() = 0;                       // the default (interstitial) placement
    virtual void Show(ResultCallback onResult) = 0;  // the default placement
    virtual void Show(const std::string& placementId, ResultCallback onResult) = 0;
};

// The networks an adapter talks to; on the desktop, the simulated ones.
struct AdNetworks {
    IFerrowSdk* ferrow = nullptr;
    IPellixSdk* pellix = nullptr;
    IVantaSdk* vanta = nullptr;
};

}  // namespace td::ads
