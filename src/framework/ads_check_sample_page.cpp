/*
 * Turns button presses on the diagnostics page into calls on a single-network ad checker. A
 * handler first goes through Check, which logs the press and resolves the page's reference, and
 * then calls one checker method if that gave an object. Back skips this path and just loads the
 * sample menu. The registration at the end publishes the reference and the handlers by name. The
 * page keeps no ad state itself: readiness and loading are judged in the checker.
 */
#include "framework/ads_check_sample_page.h"

#include <string>

#include "framework/ads_display_check.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"

namespace td {

// Logs before resolving the reference, so a press leaves a trace even when the checker is missing.
// The null return then makes the handler stop without touching a network.
AdsDisplayCheck* AdsCheckSamplePage::Check(const char* what) {
    Debug::Log(std::string("AdsCheckPage: ") + what);
    AdsDisplayCheck* twin = check.get();
    if (!twin) Debug::LogError("AdsCheckPage: no AdsDisplayCheck on the page");
    return twin;
}

void AdsCheckSamplePage::FerrowInterstitialLoad() {
    if (AdsDisplayCheck* c = Check("load Ferrow interstitial")) c->LoadFerrowInterstitial();
}
void AdsCheckSamplePage::FerrowInterstitialShow() {
    if (AdsDisplayCheck* c = Check("show Ferrow interstitial")) c->ShowFerrowInterstitial();
}
// Ferrow's video has no load handler beside it, because the checker merely asks the network
// whether one is available.
void AdsCheckSamplePage::FerrowVideoShow() {
    if (AdsDisplayCheck* c = Check("show Ferrow video")) c->ShowFerrowRewardVideo();
}
void AdsCheckSamplePage::FerrowValidate() {
    if (AdsDisplayCheck* c = Check("validate Ferrow integration")) c->ValidateIntegration();
}
void AdsCheckSamplePage::PellixInterstitialLoad() {
    if (AdsDisplayCheck* c = Check("load Pellix interstitial")) c->RequestPellixInterstitial();
}
void AdsCheckSamplePage::PellixInterstitialShow() {
    if (AdsDisplayCheck* c = Check("show Pellix interstitial")) c->ShowPellixInterstitial();
}
void AdsCheckSamplePage::PellixVideoLoad() {
    if (AdsDisplayCheck* c = Check("load Pellix video")) c->RequestPellixRewardBasedVideo();
}
void AdsCheckSamplePage::PellixVideoShow() {
    if (AdsDisplayCheck* c = Check("show Pellix video")) c->ShowPellixRewardBasedVideo();
}
// Vanta has two show handlers and no load handler, matching the checker, which offers no load step
// for that network.
void AdsCheckSamplePage::VantaInterstitialShow() {
    if (AdsDisplayCheck* c = Check("show Vanta interstitial")) c->ShowVantaAd();
}
void AdsCheckSamplePage::VantaVideoShow() {
    if (AdsDisplayCheck* c = Check("show Vanta video")) c->ShowVantaRewardedVideoAd();
}

// Does not need the checker, so the way out works on a page whose reference is empty.
void AdsCheckSamplePage::Back() {
    Debug::Log("AdsCheckPage: back to the sample menu");
    Engine::Current().scenes().LoadScene(kSampleMenuScene);
}

// The strings are the names under which the field and handlers can be found at run time. A binding
// made by string must match them exactly, so renaming a handler means changing its string and such
// bindings together.
TD_REGISTER_COMPONENT(AdsCheckSamplePage) {
    type.Field("check", &AdsCheckSamplePage::check);
    type.Method("FerrowInterstitialLoad", &AdsCheckSamplePage::FerrowInterstitialLoad);
    type.Method("FerrowInterstitialShow", &AdsCheckSamplePage::FerrowInterstitialShow);
    type.Method("FerrowVideoShow", &AdsCheckSamplePage::FerrowVideoShow);
    type.Method("FerrowValidate", &AdsCheckSamplePage::FerrowValidate);
    type.Method("PellixInterstitialLoad", &AdsCheckSamplePage::PellixInterstitialLoad);
    type.Method("PellixInterstitialShow", &AdsCheckSamplePage::PellixInterstitialShow);
    type.Method("PellixVideoLoad", &AdsCheckSamplePage::PellixVideoLoad);
    type.Method("PellixVideoShow", &AdsCheckSamplePage::PellixVideoShow);
    type.Method("VantaInterstitialShow", &AdsCheckSamplePage::VantaInterstitialShow);
    type.Method("VantaVideoShow", &AdsCheckSamplePage::VantaVideoShow);
    type.Method("Back", &AdsCheckSamplePage::Back);
}

}  // namespace td
