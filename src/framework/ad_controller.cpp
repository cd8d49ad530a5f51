/*
 * Shows interstitials and rewarded videos from three ad networks, going on to another when the one
 * asked for has nothing ready. A rewarded video runs through a small state machine: BeginVideo
 * notes which network is playing, that network's events bring the reward and the close in either
 * order, and EndVideo clears the state and tells AdManager the outcome. Tick ends videos whose
 * events stop coming. Awake must fill the networks before Start subscribes to them and initialises
 * them.
 */
#include "framework/ad_controller.h"

#include "framework/ad_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/sdk/ads/simulated_ad_networks.h"

namespace td {

using ads::ShowResult;

Ref<AdController> AdController::instance;

namespace {

// An SDK event bound to a handler of the adapter; dropped once it is gone.
template <class... A>
std::function<void(A...)> Bind(AdController& self, void (AdController::*handler)(A...)) {
    return [ref = Ref<AdController>(&self), handler](A... args) {
        if (AdController* c = ref.Peek()) (c->*handler)(args...);
    };
}

// Without an AdManager the message goes to the log, so it is not lost.
void Toast(const char* msg) {
    if (AdManager* facade = AdManager::instance.get())
        facade->ShowToast(msg);
    else
        Debug::Log(std::string("Toast: ") + msg);
}

}  // namespace

void AdController::Awake() {
    instance = Ref<AdController>(this);
    // Networks that are already set are kept. Only ferrow is tested, so they have to be set as a
    // complete group.
    if (!networks_.ferrow) networks_ = Engine::Current().Service<ads::SimulatedAdNetworks>().networks();
}

void AdController::Start() {
    IsRequestedPellixRewardBasedVideo = false;
    IsRewardVideoRequested = false;
    // Handlers go in before the networks are initialised, so an event raised during initialisation
    // already finds them.
    Subscribe();
    networks_.pellix->Initialize(PellixAdUnitID);
    if (networks_.vanta->IsSupported()) networks_.vanta->Initialize(VantaGameID);
    networks_.ferrow->Init(FerrowID, ads::IFerrowSdk::AdUnit::RewardedVideo);
    networks_.ferrow->Init(FerrowID, ads::IFerrowSdk::AdUnit::Interstitial);
    networks_.ferrow->ShouldTrackNetworkState(true);
}

void AdController::Subscribe() {
    PellixRewardBasedVideo = &networks_.pellix->RewardBasedVideo();
    auto& v = PellixRewardBasedVideo->events;
    v.OnAdLoaded = Bind(*this, &AdController::HandleRewardBasedVideoLoaded);
    v.OnAdFailedToLoad = Bind(*this, &AdController::HandleRewardBasedVideoFailedToLoad);
    v.OnAdOpened = Bind(*this, &AdController::HandleRewardBasedVideoOpened);
    v.OnAdStarted = Bind(*this, &AdController::HandleRewardBasedVideoStarted);
    v.OnAdClosed = Bind(*this, &AdController::HandleRewardBasedVideoClosed);
    v.OnAdLeftApplication = Bind(*this, &AdController::HandleRewardBasedVideoLeftApplication);
    // Bind needs a handler with the event's own parameters; this handler takes none, so the lambda
    // drops the reward's type and amount.
    v.OnAdRewarded = [ref = Ref<AdController>(this)](const std::string&, double) {
        if (AdController* c = ref.Peek()) c->HandleRewardBasedVideoRewarded();
    };

    auto& f = networks_.ferrow->events;
    f.InterstitialAdLoadFailed = Bind(*this, &AdController::InterstitialAdLoadFailedEvent);
    f.InterstitialAdShowSucceeded = Bind(*this, &AdController::InterstitialAdShowSucceededEvent);
    f.InterstitialAdShowFailed = Bind(*this, &AdController::InterstitialAdShowFailedEvent);
    f.InterstitialAdClicked = Bind(*this, &AdController::InterstitialAdClickedEvent);
    f.InterstitialAdClosed = Bind(*this, &AdController::InterstitialAdClosedEvent);
    f.InterstitialAdReady = Bind(*this, &AdController::InterstitialAdReadyEvent);
    f.InterstitialAdOpened = Bind(*this, &AdController::InterstitialAdOpenedEvent);
    f.RewardedVideoAdOpened = Bind(*this, &AdController::RewardedVideoAdOpenedEvent);
    f.RewardedVideoAdClosed = Bind(*this, &AdController::RewardedVideoAdClosedEvent);
    f.RewardedVideoAvailabilityChanged = Bind(*this, &AdController::RewardedVideoAvailabilityChangedEvent);
    f.RewardedVideoAdStarted = Bind(*this, &AdController::RewardedVideoAdStartedEvent);
    f.RewardedVideoAdEnded = Bind(*this, &AdController::RewardedVideoAdEndedEvent);
    f.RewardedVideoAdRewarded = Bind(*this, &AdController::RewardedVideoAdRewardedEvent);
    f.RewardedVideoAdShowFailed = Bind(*this, &AdController::RewardedVideoAdShowFailedEvent);
}

void AdController::OnDestroy() {
    // A later controller may have taken over instance in its own Awake, so only the current holder
    // clears it.
    if (instance.Peek() == this) instance = Ref<AdController>();
    if (PellixInterstitial) PellixInterstitial->Destroy();
}

void AdController::Update() {
    // Unscaled time keeps the video deadlines running while the game's time scale is 0.
    Tick(Time::unscaledDeltaTime());
}

void AdController::Tick(float seconds) {
    clock_ += seconds;
    // With no video under way there is no deadline to check, but the clock above still advances.
    if (videoNetwork_ == 0) return;
    // A negative deadline means that wait is off. At most one of the two is on: a reward without a
    // close starts closeDueBy_, a close without a reward starts lateRewardUntil_.
    if (lateRewardUntil_ >= 0 && clock_ >= lateRewardUntil_) {
        // The close handler has already cleared IsRewardVideoRequested, so only the report is
        // left: watched, but with no reward.
        EndVideo(true, false);
    } else if (closeDueBy_ >= 0 && clock_ >= closeDueBy_) {
        Debug::LogWarning("rewarded video: no close after its reward; reported as rewarded");
        IsRewardVideoRequested = false;
        EndVideo(true, true);
    } else if (clock_ - videoShownAt_ >= kLostVideoAfter) {
        Debug::LogWarning("rewarded video: no end reported by its network; video gate opened again");
        // Neither a reward nor a close is known here, so the flags are cleared to allow another
        // video and AdManager is told nothing.
        IsRewardVideoRequested = IsVantaVideoRequested = false;
        EndVideo(false, false);
    }
}

// A new video has earned nothing yet, even when its network never sends the
// opened event (a show that fails at once).
void AdController::BeginVideo(int network) {
    // Call this before the network's show call: the handlers drop rewards and closes unless
    // videoNetwork_ names their network, and an event may arrive while that call is still running.
    IsVideoRewarded = false;
    // 1 is Ferrow, 2 is Pellix, 3 is Vanta, and 0 means no video is under way.
    videoNetwork_ = network;
    videoShownAt_ = clock_;
    lateRewardUntil_ = closeDueBy_ = -1;
}

void AdController::EndVideo(bool report, bool rewarded) {
    // The first ending wins; a second one for the same video finds 0 here and reports nothing, so
    // a reward is not paid twice.
    if (videoNetwork_ == 0) return;
    // The state is cleared before the report, so AdManager may start another video from inside it
    // without that video's state being wiped on return.
    videoNetwork_ = 0;
    lateRewardUntil_ = closeDueBy_ = -1;
    // A show that failed or got lost ends without a report, and then `rewarded` has no effect.
    if (!report) return;
    if (AdManager* facade = AdManager::instance.get())
        facade->VideoWatchedSuccessfully(rewarded);
    else
        Debug::LogError("rewarded video ended with no AdManager to report to");
}

// A close with no reward yet: the reward may still be on its way.
void AdController::ClosedWithoutReward() {
    // The close has come, so that wait is off. videoNetwork_ stays set through the grace time,
    // which is what lets a late reward still be accepted.
    closeDueBy_ = -1;
    lateRewardUntil_ = clock_ + kLateRewardGrace;
}

bool AdController::PellixInterstitialLoaded() const {
    // The pointer is empty before the first request and again after a failed load or a close.
    return PellixInterstitial && PellixInterstitial->IsLoaded();
}

bool AdController::PellixVideoLoaded() const {
    return PellixRewardBasedVideo && PellixRewardBasedVideo->IsLoaded();
}

// ---- interstitials ----

void AdController::RequestPellixInterstitial() {
    // One interstitial is held at a time. Further requests do nothing until its failure or close
    // handler drops it.
    if (PellixInterstitial) return;
    PellixInterstitial = networks_.pellix->CreateInterstitial(PellixAdUnitID);
    auto& e = PellixInterstitial->events;
    e.OnAdLoaded = Bind(*this, &AdController::HandleOnAdLoaded);
    e.OnAdFailedToLoad = Bind(*this, &AdController::HandleOnAdFailedToLoad);
    e.OnAdOpened = Bind(*this, &AdController::HandleOnAdOpened);
    e.OnAdClosed = Bind(*this, &AdController::HandleOnAdClosed);
    e.OnAdLeftApplication = Bind(*this, &AdController::HandleOnAdLeftApplication);
    // Loading starts last, once the handlers are in place to catch its result.
    PellixInterstitial->LoadAd();
}

void AdController::LoadFerrowInterstitial() {
    if (!networks_.ferrow->IsInterstitialReady()) networks_.ferrow->LoadInterstitial();
}

// Tries Ferrow, then Pellix, then Vanta if it is enabled. Readiness is asked at the moment of
// showing, so an ad loaded earlier on another network can step in.
void AdController::ShowFerrowInterstitial() {
    if (networks_.ferrow->IsInterstitialReady())
        networks_.ferrow->ShowInterstitial();
    else if (PellixInterstitialLoaded())
        PellixInterstitial->Show();
    else if (IsEnableVantaInterstital)
        ShowVantaAd();
    else
        Debug::Log("------- Interstital ads not ready to display");
}

// The same fallback with Pellix first. ShowFerrowInterstitial is called only once Ferrow has said
// it is ready, so it normally takes its own first branch; with nothing to show this ends without a
// log line.
void AdController::ShowPellixInterstitial() {
    if (PellixInterstitialLoaded())
        PellixInterstitial->Show();
    else if (networks_.ferrow->IsInterstitialReady())
        ShowFerrowInterstitial();
    else if (IsEnableVantaInterstital)
        ShowVantaAd();
}

void AdController::ShowVantaAd() {
    if (IsVantaAdRequested || !networks_.vanta->IsReady()) return;
    // Set before Show, because the callback ignores results while this is false and may be called
    // straight away. Until a result clears it, further calls return early.
    IsVantaAdRequested = true;
    networks_.vanta->Show(Bind(*this, &AdController::AdCallbackhandler));
}

void AdController::AdCallbackhandler(ShowResult result) {
    Debug::Log("AdCallbackhandler " + std::to_string(static_cast<int>(result)));
    if (!IsVantaAdRequested) return;  // a result again for the same show
    IsVantaAdRequested = false;
    if (result != ShowResult::Failed) return;  // an interstitial pays nothing
    // Only the other two networks are tried after a failure, so a failing Vanta show does not ask
    // Vanta again.
    if (PellixInterstitialLoaded())
        PellixInterstitial->Show();
    else if (networks_.ferrow->IsInterstitialReady())
        ShowFerrowInterstitial();
}

// Loading shows nothing by itself; the ad waits until one of the show methods finds it loaded.
void AdController::HandleOnAdLoaded() { Debug::Log("HandleOnAdLoaded"); }
void AdController::HandleOnAdOpened() { Debug::Log("HandleOnAdOpened"); }
void AdController::HandleOnAdLeftApplication() { Debug::Log("HandleOnAdLeftApplication"); }

void AdController::HandleOnAdFailedToLoad() {
    Debug::Log("HandleOnAdFailedToLoad");
    if (PellixInterstitial) PellixInterstitial->Destroy();
    // Emptying the pointer lets the next RequestPellixInterstitial create a fresh one. There is no
    // retry here.
    PellixInterstitial.reset();
}

// A closed interstitial is used up. It is dropped as after a failed load, and the next one is
// loaded when a caller requests it.
void AdController::HandleOnAdClosed() {
    Debug::Log("HandleOnAdClosed");
    if (PellixInterstitial) PellixInterstitial->Destroy();
    PellixInterstitial.reset();
}

// Ferrow's interstitial events are only logged: no object is held for it here, and its next load
// comes from LoadFerrowInterstitial.
void AdController::InterstitialAdLoadFailedEvent() { Debug::Log("InterstitialAdLoadFailedEvent"); }
void AdController::InterstitialAdShowSucceededEvent() { Debug::Log("InterstitialAdShowSucceededEvent"); }
void AdController::InterstitialAdShowFailedEvent() { Debug::Log("InterstitialAdShowFailedEvent"); }
void AdController::InterstitialAdClickedEvent() { Debug::Log("InterstitialAdClickedEvent"); }
void AdController::InterstitialAdClosedEvent() { Debug::Log("InterstitialAdClosedEvent"); }
void AdController::InterstitialAdReadyEvent() { Debug::Log("InterstitialAdReadyEvent"); }
void AdController::InterstitialAdOpenedEvent() { Debug::Log("InterstitialAdOpenedEvent"); }

// ---- rewarded videos ----

void AdController::RequestPellixRewardBasedVideo() {
    // Keeps a second load from starting while one is pending or its video is waiting to be shown.
    // A failed load, a reward or a close clears the flag.
    if (IsRequestedPellixRewardBasedVideo) return;
    IsRequestedPellixRewardBasedVideo = true;
    // Subscribe sets this pointer, so the method must not be called before Start.
    PellixRewardBasedVideo->LoadAd(PellixRewardID);
}

// Tries Pellix, then Ferrow, then Vanta. Each direct branch sets the request flag, begins the
// video and only then shows it, so the handlers find the state ready.
void AdController::ShowPellixRewardBasedVideo() {
    if (VideoGateClosed()) return;
    if (PellixVideoLoaded()) {
        IsRewardVideoRequested = true;
        BeginVideo(2);
        PellixRewardBasedVideo->Show();
    } else if (networks_.ferrow->IsRewardedVideoAvailable()) {
        IsRewardVideoRequested = true;
        BeginVideo(1);
        networks_.ferrow->ShowRewardedVideo();
    } else if (IsEnableVantaReward) {
        ShowVantaRewardedVideoAd();
    } else {
        Toast("--------- Video not ready to display");
    }
}

// The same steps with Ferrow asked first and Pellix second. Vanta is again the last resort, and
// only when IsEnableVantaReward is set.
void AdController::ShowFerrowRewardVideo() {
    if (VideoGateClosed()) return;
    if (networks_.ferrow->IsRewardedVideoAvailable()) {
        IsRewardVideoRequested = true;
        BeginVideo(1);
        networks_.ferrow->ShowRewardedVideo();
    } else if (PellixVideoLoaded()) {
        IsRewardVideoRequested = true;
        BeginVideo(2);
        PellixRewardBasedVideo->Show();
    } else if (IsEnableVantaReward) {
        ShowVantaRewardedVideoAd();
    } else {
        Toast(AdManager::kVideoNotReady);
    }
}

void AdController::ShowVantaRewardedVideoAd() {
    // The method is also registered to be called by name, so it checks for a running video itself.
    // Callers that fall back to it must leave the flags and BeginVideo to it, or it returns here
    // without showing anything.
    if (IsRewardVideoRequested || IsVantaVideoRequested || videoNetwork_ != 0) return;
    IsVantaVideoRequested = IsRewardVideoRequested = true;
    BeginVideo(3);
    networks_.vanta->Show(VantaPlacementId, Bind(*this, &AdController::VideoAdCallbackhandler));
}

void AdController::VideoAdCallbackhandler(ShowResult result) {
    Debug::Log("VideoAdCallbackhandler " + std::to_string(static_cast<int>(result)));
    if (videoNetwork_ != 3) return;  // a result again for the same show
    IsVantaVideoRequested = IsRewardVideoRequested = false;
    // Vanta gives one result for the whole show, so there is no separate close or late reward to
    // wait for as with the other two.
    if (result == ShowResult::Finished) return EndVideo(true, true);
    if (result == ShowResult::Skipped) return EndVideo(true, false);
    EndVideo(false, false);  // no result for a failed show: another network's video instead
    // The other networks are shown directly and not through ShowFerrowRewardVideo, whose last
    // resort is Vanta; a failing Vanta video therefore cannot start itself again.
    if (networks_.ferrow->IsRewardedVideoAvailable()) {
        IsRewardVideoRequested = true;
        BeginVideo(1);
        networks_.ferrow->ShowRewardedVideo();
    } else if (PellixVideoLoaded()) {
        IsRewardVideoRequested = true;
        BeginVideo(2);
        PellixRewardBasedVideo->Show();
    } else {
        Toast(AdManager::kVideoNotReady);
    }
}

void AdController::HandleRewardBasedVideoLoaded() { Debug::Log("HandleRewardBasedVideoLoaded"); }
void AdController::HandleRewardBasedVideoLeftApplication() {
    Debug::Log("HandleRewardBasedVideoLeftApplication");
}

void AdController::HandleRewardBasedVideoFailedToLoad() {
    Debug::Log("HandleRewardBasedVideoFailedToLoad");
    IsRequestedPellixRewardBasedVideo = false;
    // Allows one retry: a failure at 0 requests again and sets 1, and a failure at 1 stops. A
    // reward or a close sets the count back to 0.
    if (RequestCount == 0) {
        RequestPellixRewardBasedVideo();
        RequestCount = 1;
    }
}

void AdController::HandleRewardBasedVideoOpened() {
    Debug::Log("HandleRewardBasedVideoOpened");
    IsVideoRewarded = false;
}

void AdController::HandleRewardBasedVideoStarted() {
    Debug::Log("HandleRewardBasedVideoStarted");
    IsVideoRewarded = false;
}

void AdController::HandleRewardBasedVideoRewarded() {
    Debug::Log("HandleRewardBasedVideoRewarded");
    if (videoNetwork_ != 2) return;  // after this video was reported
    IsVideoRewarded = true;
    RequestCount = 0;
    IsRequestedPellixRewardBasedVideo = IsRewardVideoRequested = false;
    // If the close came first, this is the late reward and the video ends now. Otherwise the video
    // stays open for its close, and Tick reports it as rewarded if none comes within
    // kLostCloseAfter.
    if (lateRewardUntil_ >= 0)
        EndVideo(true, true);
    else
        closeDueBy_ = clock_ + kLostCloseAfter;
}

void AdController::HandleRewardBasedVideoClosed() {
    Debug::Log("HandleRewardBasedVideoClosed");
    // A running grace time means the close was already handled; handling it again would push the
    // deadline back.
    if (videoNetwork_ != 2 || lateRewardUntil_ >= 0) return;  // closed again
    RequestCount = 0;
    IsRequestedPellixRewardBasedVideo = IsRewardVideoRequested = false;
    if (IsVideoRewarded)
        EndVideo(true, true);
    else
        ClosedWithoutReward();
    // The request flag was cleared above, so this loads the next video at once. If the report in
    // EndVideo already led to a request, the flag is set again and this does nothing.
    RequestPellixRewardBasedVideo();
}

void AdController::RewardedVideoAdOpenedEvent() {
    Debug::Log("RewardedVideoAdOpenedEvent");
    IsVideoRewarded = false;
}

void AdController::RewardedVideoAdRewardedEvent() {
    Debug::Log("RewardedVideoAdRewardedEvent");
    // Ignores a reward that arrives after the video has ended or while another network's video is
    // playing.
    if (videoNetwork_ != 1) return;
    IsVideoRewarded = true;
    IsRewardVideoRequested = false;
    // Pairs reward and close as for Pellix, but touches no load flag, since this class never asks
    // Ferrow to load a video.
    if (lateRewardUntil_ >= 0)
        EndVideo(true, true);
    else
        closeDueBy_ = clock_ + kLostCloseAfter;
}

void AdController::RewardedVideoAdClosedEvent() {
    Debug::Log("RewardedVideoAdClosedEvent");
    // Reward then close ends the video here; close then reward leaves it open for up to
    // kLateRewardGrace.
    if (videoNetwork_ != 1 || lateRewardUntil_ >= 0) return;
    IsRewardVideoRequested = false;
    if (IsVideoRewarded)
        EndVideo(true, true);
    else
        ClosedWithoutReward();
}

// Ends the video without a report. Unlike a failed Vanta show, no other network is tried, so the
// player has to ask again.
void AdController::RewardedVideoAdShowFailedEvent() {
    Debug::Log("RewardedVideoAdShowFailedEvent");
    IsRewardVideoRequested = false;
    if (videoNetwork_ == 1) EndVideo(false, false);
}

// Nothing is stored: the show methods ask Ferrow for availability when they need it.
void AdController::RewardedVideoAvailabilityChangedEvent(bool available) {
    Debug::Log(std::string("RewardedVideoAvailabilityChangedEvent ") + (available ? "true" : "false"));
}
void AdController::RewardedVideoAdStartedEvent() { Debug::Log("RewardedVideoAdStartedEvent"); }
// The end of playback decides nothing; the outcome rests on the reward and close events.
void AdController::RewardedVideoAdEndedEvent() { Debug::Log("RewardedVideoAdEndedEvent"); }

// ---- the rest ----

bool AdController::IsFerrowInterstitialAvailable() {
    return networks_.ferrow->IsInterstitialReady();
}

bool AdController::IsFerrowRewardVideoAvailable() {
    return networks_.ferrow->IsRewardedVideoAvailable();
}

void AdController::ValidateIntegration() {
    networks_.ferrow->ValidateIntegration();
}

void AdController::OnApplicationPause(bool paused) {
    // Of the three networks, only Ferrow is told about pauses from here.
    networks_.ferrow->OnApplicationPause(paused);
}

// The strings are the names these members are registered under, so a renamed member should keep
// its string, spelling included. The deadlines and videoNetwork_ are not registered.
TD_REGISTER_COMPONENT(AdController) {
    type.StaticField("instance", &AdController::instance);
    type.Property("PellixInterstitial", &AdController::hasPellixInterstitial);
    type.Field("PellixAdUnitID", &AdController::PellixAdUnitID);
    type.Field("PellixRewardID", &AdController::PellixRewardID);
    type.Field("VantaGameID", &AdController::VantaGameID);
    type.Field("FerrowID", &AdController::FerrowID);
    type.Field("VantaPlacementId", &AdController::VantaPlacementId);
    type.Field("IsVantaVideoRequested", &AdController::IsVantaVideoRequested);
    type.Field("IsVantaAdRequested", &AdController::IsVantaAdRequested);
    type.Field("IsRequestedPellixRewardBasedVideo", &AdController::IsRequestedPellixRewardBasedVideo);
    type.Field("IsRewardVideoRequested", &AdController::IsRewardVideoRequested);
    type.Field("IsVideoRewarded", &AdController::IsVideoRewarded);
    type.Field("IsEnableVantaInterstital", &AdController::IsEnableVantaInterstital);
    type.Field("IsEnableVantaReward", &AdController::IsEnableVantaReward);
    type.Field("RequestCount", &AdController::RequestCount);
    type.Method("RequestPellixInterstitial", &AdController::RequestPellixInterstitial);
    type.Method("LoadFerrowInterstitial", &AdController::LoadFerrowInterstitial);
    type.Method("RequestPellixRewardBasedVideo", &AdController::RequestPellixRewardBasedVideo);
    type.Method("ShowFerrowInterstitial", &AdController::ShowFerrowInterstitial);
    type.Method("ShowPellixInterstitial", &AdController::ShowPellixInterstitial);
    type.Method("ShowVantaAd", &AdController::ShowVantaAd);
    type.Method("ShowFerrowRewardVideo", &AdController::ShowFerrowRewardVideo);
    type.Method("ShowPellixRewardBasedVideo", &AdController::ShowPellixRewardBasedVideo);
    type.Method("ShowVantaRewardedVideoAd", &AdController::ShowVantaRewardedVideoAd);
    type.Method("IsFerrowInterstitialAvailable", &AdController::IsFerrowInterstitialAvailable);
    type.Method("IsFerrowRewardVideoAvailable", &AdController::IsFerrowRewardVideoAvailable);
    type.Method("ValidateIntegration", &AdController::ValidateIntegration);
}

}  // namespace td
