#pragma once
// AdsDisplayCheck: a single-network twin of the ad adapter for the ad
// diagnostics page. Each operation tries only the network it names, with no
// fallback, and toasts the network's name when it has nothing ready. It
// talks to the same networks as AdController and leaves the adapter's event
// subscriptions alone (its own network 2 interstitial object and network 3
// result callbacks are its own).

#include <memory>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/sdk/ads/ad_sdk.h"

namespace td {

class AdsDisplayCheck : public Component {
  public:
    void Awake() override;
    void OnDestroy() override;

    void LoadFerrowInterstitial();
    void ShowFerrowInterstitial();
    void ShowFerrowRewardVideo();
    void ValidateIntegration();
    void RequestPellixInterstitial();
    void ShowPellixInterstitial();
    void RequestPellixRewardBasedVideo();
    void ShowPellixRewardBasedVideo();
    void ShowVantaAd();
    void ShowVantaRewardedVideoAd();

    // Uses other networks than the adapter's (a test's).
    void UseNetworks(const ads::AdNetworks& networks) { networks_ = networks; }

  private:
    ads::AdNetworks networks_;
    std::unique_ptr<ads::IPellixInterstitial> pellixInterstitial_;
};

}  // namespace td
