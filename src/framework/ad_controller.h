#pragma once
// AdController: the framework's adapter to the three ad networks, known by
// their rotation codes (1 Ferrow, 2 Pellix, 3 Vanta). The scheduler names a
// network; the adapter loads and shows that network's interstitial or
// rewarded video, falls back to the others when it has nothing ready, keeps
// the flags that stop a second video while one is on screen, and reports the
// end of every rewarded video to AdManager::VideoWatchedSuccessfully.
//
// Each rewarded video is reported once: a close or result that arrives again
// is ignored. A reward that comes just after its video's close (some networks
// send them in that order) still pays, within kLateRewardGrace; a video whose
// reward came but whose close never does is reported after kLostCloseAfter,
// and one that never ends at all frees the video gate after kLostVideoAfter.
// These clocks run on unscaled time.

#include <cstdint>
#include <memory>
#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sdk/ads/ad_sdk.h"

namespace td {

class AdController : public Component {
  public:
    static constexpr float kLateRewardGrace = 1.0f;
    static constexpr float kLostCloseAfter = 10.0f;
    static constexpr float kLostVideoAfter = 120.0f;

    static Ref<AdController> instance;

    std::unique_ptr<ads::IPellixInterstitial> PellixInterstitial;
    ads::IPellixRewardBasedVideo* PellixRewardBasedVideo = nullptr;
    std::string PellixAdUnitID = "pellix-tarmacdrift-interstitial";
    std::string PellixRewardID = "pellix-tarmacdrift-rewarded";
    std::string VantaGameID = "vanta-tarmacdrift";
    std::string FerrowID = "7c1e94b2";
    std::string VantaPlacementId = "rewardedVideo";
    bool IsVantaVideoRequested = false;
    bool IsVantaAdRequested = false;
    bool IsRequestedPellixRewardBasedVideo = false;
    bool IsRewardVideoRequested = false;
    bool IsVideoRewarded = false;
    bool IsEnableVantaInterstital = false;
    bool IsEnableVantaReward = false;
    int32_t RequestCount = 0;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Networks other than this engine's simulated ones (a test's, a real SDK's).
    void UseNetworks(const ads::AdNetworks& networks) { networks_ = networks; }
    const ads::AdNetworks& networks() const { return networks_; }
    // The adapter's own clocks (late rewards, lost closes), by unscaled time.
    void Tick(float seconds);

    // ---- called by the scheduler ----
    void RequestPellixInterstitial();
    void LoadFerrowInterstitial();
    void RequestPellixRewardBasedVideo();
    void ShowFerrowInterstitial();
    void ShowPellixInterstitial();
    void ShowVantaAd();
    void ShowFerrowRewardVideo();
    void ShowPellixRewardBasedVideo();
    void ShowVantaRewardedVideoAd();

    bool IsFerrowInterstitialAvailable();
    bool IsFerrowRewardVideoAvailable();
    void CreateAdRequest() {}  // an empty request: the simulated and real SDKs take no targeting
    void ValidateIntegration();
    void OnApplicationPause(bool paused);

    // ---- network 2 interstitial events ----
    void HandleOnAdLoaded();
    void HandleOnAdFailedToLoad();
    void HandleOnAdOpened();
    void HandleOnAdClosed();
    void HandleOnAdLeftApplication();
    // ---- network 2 rewarded-video events ----
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad();
    void HandleRewardBasedVideoOpened();
    void HandleRewardBasedVideoStarted();
    void HandleRewardBasedVideoClosed();
    void HandleRewardBasedVideoRewarded();
    void HandleRewardBasedVideoLeftApplication();
    // ---- network 1 events ----
    void InterstitialAdLoadFailedEvent();
    void InterstitialAdShowSucceededEvent();
    void InterstitialAdShowFailedEvent();
    void InterstitialAdClickedEvent();
    void InterstitialAdClosedEvent();
    void InterstitialAdReadyEvent();
    void InterstitialAdOpenedEvent();
    void RewardedVideoAdOpenedEvent();
    void RewardedVideoAdClosedEvent();
    void RewardedVideoAvailabilityChangedEvent(bool available);
    void RewardedVideoAdStartedEvent();
    void RewardedVideoAdEndedEvent();
    void RewardedVideoAdRewardedEvent();
    void RewardedVideoAdShowFailedEvent();
    // ---- network 3 results ----
    void AdCallbackhandler(ads::ShowResult result);
    void VideoAdCallbackhandler(ads::ShowResult result);

    bool hasPellixInterstitial() const { return PellixInterstitial != nullptr; }
    // The code of the network whose rewarded video is on screen or closing; 0 for none.
    int videoOnScreen() const { return videoNetwork_; }

  private:
    bool PellixInterstitialLoaded() const;
    bool PellixVideoLoaded() const;
    bool VideoGateClosed() const { return IsRewardVideoRequested || videoNetwork_ != 0; }
    void BeginVideo(int network);
    void EndVideo(bool report, bool rewarded);  // reports at most once per video
    void ClosedWithoutReward();
    void Subscribe();

    ads::AdNetworks networks_;
    double clock_ = 0;
    int videoNetwork_ = 0;          // the network whose video is on screen or closing, 0 for none
    double videoShownAt_ = 0;
    double lateRewardUntil_ = -1;   // closed unrewarded: a reward still pays until then
    double closeDueBy_ = -1;        // rewarded, not closed: reported at this time
};

}  // namespace td
