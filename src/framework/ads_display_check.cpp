/*
 * Runs load and show calls against one named ad network at a time and toasts when that network has
 * nothing ready. Awake picks the set of networks, and the operations then work on that set, so it
 * has to be filled before the first of them runs. Ferrow, Vanta and the Pellix video are used
 * through objects that belong to the networks. The Pellix interstitial is created and owned here,
 * and lives from its request until it fails, closes or the component is destroyed.
 */
#include "framework/ads_display_check.h"

#include <string>

#include "framework/ad_controller.h"
#include "framework/ad_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/sdk/ads/simulated_ad_networks.h"

namespace td {
namespace {

// A free function, so the Vanta callbacks can call it without holding a pointer to the component.
void Toast(const std::string& msg) {
    if (AdManager* facade = AdManager::instance.get())
        facade->ShowToast(msg);
    else
        Debug::Log("Toast: " + msg);
}

}  // namespace

// The adapter's set is preferred, so the page tests the very objects the game uses. An empty
// ferrow pointer stands for an empty set and brings in the simulated networks. A set passed to
// UseNetworks before Awake is replaced if an adapter exists; without one it stays, provided its
// ferrow is set.
void AdsDisplayCheck::Awake() {
    if (AdController* adapter = AdController::instance.get()) networks_ = adapter->networks();
    if (!networks_.ferrow)
        networks_ = Engine::Current().Service<ads::SimulatedAdNetworks>().networks();
}

void AdsDisplayCheck::OnDestroy() {
    // Just the interstitial made here is destroyed. The networks themselves may be in use by the
    // adapter and are left alone.
    if (pellixInterstitial_) pellixInterstitial_->Destroy();
}

void AdsDisplayCheck::LoadFerrowInterstitial() {
    if (!networks_.ferrow->IsInterstitialReady()) networks_.ferrow->LoadInterstitial();
}

void AdsDisplayCheck::ShowFerrowInterstitial() {
    if (networks_.ferrow->IsInterstitialReady())
        networks_.ferrow->ShowInterstitial();
    else
        Toast("Ferrow interstitial not ready");
}

void AdsDisplayCheck::ShowFerrowRewardVideo() {
    if (networks_.ferrow->IsRewardedVideoAvailable())
        networks_.ferrow->ShowRewardedVideo();
    else
        Toast("Ferrow video not ready");
}

void AdsDisplayCheck::ValidateIntegration() {
    networks_.ferrow->ValidateIntegration();
}

void AdsDisplayCheck::RequestPellixInterstitial() {
    // One object at a time: a second request while one is loading or waiting to be shown would
    // otherwise replace it and lose its events.
    if (pellixInterstitial_) return;  // loading or loaded
    const AdController* adapter = AdController::instance.get();
    pellixInterstitial_ = networks_.pellix->CreateInterstitial(
        adapter ? adapter->PellixAdUnitID : std::string("pellix-tarmacdrift-interstitial"));
    // Dropped after a failed load or its close, so the next request makes a fresh one.
    auto drop = [self = Ref<AdsDisplayCheck>(this)] {
        if (AdsDisplayCheck* check = self.Peek(); check && check->pellixInterstitial_) {
            check->pellixInterstitial_->Destroy();
            check->pellixInterstitial_.reset();
        }
    };
    // Both handlers are attached before LoadAd, so a failure reported during that call is not
    // missed.
    pellixInterstitial_->events.OnAdFailedToLoad = drop;
    pellixInterstitial_->events.OnAdClosed = drop;
    pellixInterstitial_->LoadAd();
}

void AdsDisplayCheck::ShowPellixInterstitial() {
    // A null pointer means not requested yet or already dropped, and a false IsLoaded means still
    // loading. Both end in the same toast.
    if (pellixInterstitial_ && pellixInterstitial_->IsLoaded())
        pellixInterstitial_->Show();
    else
        Toast("Pellix interstitial not ready");
}

void AdsDisplayCheck::RequestPellixRewardBasedVideo() {
    // The video is a single object handed out by the network by reference, so there is nothing to
    // create, own or destroy here, and a video loaded elsewhere through the same network counts as
    // loaded too.
    ads::IPellixRewardBasedVideo& video = networks_.pellix->RewardBasedVideo();
    if (video.IsLoaded()) return;
    const AdController* adapter = AdController::instance.get();
    video.LoadAd(adapter ? adapter->PellixRewardID : std::string("pellix-tarmacdrift-rewarded"));
}

void AdsDisplayCheck::ShowPellixRewardBasedVideo() {
    ads::IPellixRewardBasedVideo& video = networks_.pellix->RewardBasedVideo();
    if (video.IsLoaded())
        video.Show();
    else
        Toast("Pellix video not ready");
}

void AdsDisplayCheck::ShowVantaAd() {
    if (!networks_.vanta->IsReady()) {
        Toast("Vanta interstitial not ready");
        return;
    }
    // The callback captures nothing, so it can run after the page has been left.
    networks_.vanta->Show([](ads::ShowResult result) {
        Debug::Log("AdsDisplayCheck Vanta interstitial result " +
                   std::to_string(static_cast<int>(result)));
    });
}

void AdsDisplayCheck::ShowVantaRewardedVideoAd() {
    const AdController* adapter = AdController::instance.get();
    const std::string placement =
        adapter ? adapter->VantaPlacementId : std::string("rewardedVideo");
    networks_.vanta->Show(placement, [](ads::ShowResult result) {
        // No readiness test comes before this show, so a missing video is noticed through the
        // Failed result. The numeric result is logged in that case as well.
        if (result == ads::ShowResult::Failed) Toast("Vanta video not ready");
        Debug::Log("AdsDisplayCheck Vanta video result " +
                   std::to_string(static_cast<int>(result)));
    });
}

// Makes the operations callable by name. The two life-cycle methods and UseNetworks are not in the
// list.
TD_REGISTER_COMPONENT(AdsDisplayCheck) {
    type.Method("LoadFerrowInterstitial", &AdsDisplayCheck::LoadFerrowInterstitial);
    type.Method("ShowFerrowInterstitial", &AdsDisplayCheck::ShowFerrowInterstitial);
    type.Method("ShowFerrowRewardVideo", &AdsDisplayCheck::ShowFerrowRewardVideo);
    type.Method("ValidateIntegration", &AdsDisplayCheck::ValidateIntegration);
    type.Method("RequestPellixInterstitial", &AdsDisplayCheck::RequestPellixInterstitial);
    type.Method("ShowPellixInterstitial", &AdsDisplayCheck::ShowPellixInterstitial);
    type.Method("RequestPellixRewardBasedVideo", &AdsDisplayCheck::RequestPellixRewardBasedVideo);
    type.Method("ShowPellixRewardBasedVideo", &AdsDisplayCheck::ShowPellixRewardBasedVideo);
    type.Method("ShowVantaAd", &AdsDisplayCheck::ShowVantaAd);
    type.Method("ShowVantaRewardedVideoAd", &AdsDisplayCheck::ShowVantaRewardedVideoAd);
}

}  // namespace td
