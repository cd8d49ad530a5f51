/*
 * Declares three SDK classes that keep no ads of their own: whether an ad is ready is asked of the
 * simulation each holds by reference. Their flags mainly record what has been started, so that a
 * repeated call does not begin a second load. Events and results reach the game through the
 * handlers and callbacks it supplies.
 */
#pragma once
// The faces of the simulated networks: each SDK's operations and events over
// the shared simulation (simulated_ad_networks.h).

#include <memory>
#include <string>

#include "platform/sdk/ads/ad_sdk.h"

namespace td::ads {

class SimulatedAdNetworks;

class SimulatedFerrow : public IFerrowSdk {
  public:
    explicit SimulatedFerrow(SimulatedAdNetworks& sim) : sim_(sim) {}
    void Init(const std::string& appKey, AdUnit unit) override;
    void ShouldTrackNetworkState(bool) override {}
    bool IsInterstitialReady() override;
    void LoadInterstitial() override;
    void ShowInterstitial() override;
    bool IsRewardedVideoAvailable() override;
    void ShowRewardedVideo() override;
    void OnApplicationPause(bool paused) override { paused_ = paused; }
    void ValidateIntegration() override;

  private:
    void LoadVideo();  // the SDK keeps a rewarded video loaded by itself
    // Held by reference and not owned, so the simulation must outlive this object.
    SimulatedAdNetworks& sim_;
    // The loading flags are set when a load starts and cleared by its answer, one for each kind of
    // ad.
    bool videoUnit_ = false, loadingVideo_ = false, loadingInterstitial_ = false, paused_ = false;
};

class SimulatedPellix : public IPellixSdk {
  public:
    explicit SimulatedPellix(SimulatedAdNetworks& sim);
    ~SimulatedPellix() override;
    void Initialize(const std::string& appId) override;
    std::unique_ptr<IPellixInterstitial> CreateInterstitial(const std::string& unitId) override;
    IPellixRewardBasedVideo& RewardBasedVideo() override;

  private:
    SimulatedAdNetworks& sim_;
    // Made in the constructor and kept as long as the SDK, so references from RewardBasedVideo
    // stay valid for that time.
    std::unique_ptr<IPellixRewardBasedVideo> video_;
};

class SimulatedVanta : public IVantaSdk {
  public:
    explicit SimulatedVanta(SimulatedAdNetworks& sim) : sim_(sim) {}
    bool IsSupported() override { return true; }
    void Initialize(const std::string& gameId) override;
    bool IsReady() override;
    void Show(ResultCallback onResult) override;
    void Show(const std::string& placementId, ResultCallback onResult) override;

  private:
    void Keep(int kind);  // the SDK keeps each placement loaded by itself
    SimulatedAdNetworks& sim_;
    // loading_ is indexed by the `kind` given to Keep, so the two kinds load independently.
    bool initialised_ = false, loading_[2] = {};
};

}  // namespace td::ads
