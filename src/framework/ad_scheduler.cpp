// The ad scheduler: AdManager's side that decides when an ad is asked for and
// shown. Pages report themselves through RunActions; interstitials are
// preloaded for the pages that show them, shown after each page's delay when
// its switch is on and AdDelay has passed since the last, and the networks
// are taken in the order of the two rotations. Rewarded videos go to the
// network adapter (AdController), which falls back to the other networks.

#include <algorithm>
#include <limits>
#include <string>

#include "framework/ad_controller.h"
#include "framework/ad_manager.h"
#include "framework/play_services_controller.h"
#include "framework/rate_page.h"
#include "framework/share_page.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

constexpr const char* kRequestAdWithDelay = "RequestAdWithDelay";
constexpr const char* kShowAd = "ShowAd";

bool Contains(const std::vector<int32_t>& list, int32_t value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// Gives -1 for a position outside the list, a value that none of the network cases match. With the
// list {2, 3}, position 1 gives 3, while positions 2 and -1 both give -1.
int32_t CodeAt(const std::vector<int32_t>& list, int32_t position) {
    if (position < 0 || position >= static_cast<int32_t>(list.size())) return -1;
    return list[static_cast<size_t>(position)];
}

AdController* Adapter() {
    AdController* adapter = AdController::instance.get();
    if (!adapter) Debug::LogError("ad scheduler: no AdController in the game");
    return adapter;
}

}  // namespace

// Maps a page report to ad work. Menu and InGame prepare interstitials for the pages that come
// after them, while the selection, upgrade and end-of-level pages schedule the show. The slot
// numbers pair up: 1 and 2 are prepared in Menu and shown on LvlSelection and Upgrade; 3, 4 and 5
// are prepared in InGame and shown on LC, PreLF and LF.
void AdManager::RunActions(PageType CurrentPage, int32_t LvlNo, int32_t score) {
    Debug::Log(std::string("RunActions ") + PageTypeName(CurrentPage) + " level " + std::to_string(LvlNo) +
               " score " + std::to_string(score));
    switch (CurrentPage) {
        case PageType::Menu:
            CheckAutoSignIn();
            if (AdInPageOn(1) || AdInPageOn(2)) RequestAd();
            RequestRewardVideo();
            break;
        case PageType::LvlSelection:
            RequestRewardVideo();
            // Just the slot switch is tested now. ShowAd tests the time gap itself when the delay
            // has run out, so a scheduled show can still be refused.
            if (AdInPageOn(1)) Invoke(kShowAd, LsAdDelay);
            break;
        case PageType::Upgrade:
            RequestRewardVideo();
            if (AdInPageOn(2)) Invoke(kShowAd, LsAdDelay);
            break;
        case PageType::InGame:
            RequestRewardVideo();
            if (AdInPageOn(3) || AdInPageOn(4) || AdInPageOn(5)) RequestAd();
            break;
        case PageType::LC:
            CheckAndDisplayPopUp(LvlNo);
            if (AdInPageOn(3)) Invoke(kShowAd, LcAdDelay);
            Check_UnlockAchievement(LvlNo);
            // A score of zero or less is not submitted.
            if (score >= 1) SubmitScore(score);
            break;
        case PageType::LF:
            if (AdInPageOn(5)) Invoke(kShowAd, LfAdDelay);
            break;
        case PageType::PreLF:
            if (AdInPageOn(4)) Invoke(kShowAd, PreLfAdDelay);
            break;
    }
}

void AdManager::RequestAd() {
    // Leaving here when offline comes before the cancel below, so a request scheduled earlier
    // stays pending.
    if (!isWifi_OR_Data_Availble()) return;
    // Replaces a request that is still waiting, so several page reports in a row leave one pending
    // request, timed from the latest report.
    CancelInvoke(kRequestAdWithDelay);
    // With the last ad at 100, an AdDelay of 60 and the time now 120, the next ad is due at 160
    // and the request goes out after (160 - 120) * 0.5 = 20 seconds. From 160 on it goes out at
    // once.
    const float due = LastAdShownTime + static_cast<float>(AdDelay);
    const float now = Time::time();
    // Halfway to the moment the next interstitial may be shown.
    if (now < due)
        Invoke(kRequestAdWithDelay, (due - now) * 0.5f);
    else
        RequestAdWithDelay();
}

void AdManager::RequestAdWithDelay() {
    AdController* adapter = Adapter();
    if (!adapter) return;
    // Ferrow and Pellix are requested just when the rotation index points at their code. With the
    // list {1, 2, 3} and index 1 the code is 2, so Pellix is requested and Ferrow is not. Vanta
    // gets a flag instead of a request, and its code may stand anywhere in the list.
    const int32_t code = CodeAt(RotationAdsList, AdIndexAtRAdsList);
    if (RotationAdsList.size() >= 2 && RotationAdsList[1] != 0 && code == 2) adapter->RequestPellixInterstitial();
    if (!RotationAdsList.empty() && RotationAdsList[0] != 0 && code == 1) adapter->LoadFerrowInterstitial();
    if (Contains(RotationAdsList, 3)) adapter->IsEnableVantaInterstital = true;
}

// Returns true when a network's show method was called, which does not tell whether an ad
// appeared.
bool AdManager::ShowAd() {
    const float now = Time::time();
    // With the last ad at 100 and an AdDelay of 60, a call at 159 is refused and one at 160
    // passes. A refusal changes neither the time nor the rotation, so the same network keeps its
    // turn.
    if (AdIndexAtRAdsList == -1 || RotationAdsList.empty() ||
        now < LastAdShownTime + static_cast<float>(AdDelay)) {
        Debug::LogError("------- Wait for addelay or Ads Not Activated");
        return false;
    }
    bool asked = false;
    if (AdController* adapter = Adapter()) {
        switch (CodeAt(RotationAdsList, AdIndexAtRAdsList)) {
            case 1: adapter->ShowFerrowInterstitial(); asked = true; break;
            case 2: adapter->ShowPellixInterstitial(); asked = true; break;
            case 3: adapter->ShowVantaAd(); asked = true; break;
            default: Debug::LogError("----------- Ads Not Activated"); break;
        }
    }
    // Counted as shown for the gap and the rotation whether or not a network had one.
    LastAdShownTime = now;
    RotationAdCheckCount = 0;
    // The switch above reads the rotation index to pick the network, so moving on to the next one
    // has to come after it.
    setNextInterstitialAdIndex();
    return asked;
}

void AdManager::RequestRewardVideo() {
    AdController* adapter = Adapter();
    if (!adapter) return;
    // Code 2 is the one network asked to load here; code 3 is enabled by its flag below, and code
    // 1 gets no call. A 2 listed twice is requested twice.
    for (int32_t code : RotationVideoAdsList)
        if (code == 2) adapter->RequestPellixRewardBasedVideo();
    if (Contains(RotationVideoAdsList, 3)) adapter->IsEnableVantaReward = true;
}

bool AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    // Stored before the turn is taken, so a network that reports its end during the call finds
    // this callback and not an earlier one.
    RewardSuccessEvent = std::move(SuccessCallback);
    return ShowRewardVideoInTurn();
}

bool AdManager::ShowRewardVideo(int32_t coins, RewardType type) {
    VideoRewardCoins = coins;
    VideoRewardType = type;
    // The next video's end is this request's: a callback left pending by an
    // earlier request must not take it.
    RewardSuccessEvent = RewardVideoCallback();
    return ShowRewardVideoInTurn();
}

// Common tail of both reward entry points, which set up what is to be paid first. The result is
// true when this call took the adapter from idle to a requested or visible video.
bool AdManager::ShowRewardVideoInTurn() {
    if (AdIndexAtVideoRAdsList == -1 || RotationVideoAdsList.empty()) return false;
    AdController* adapter = Adapter();
    if (!adapter) return false;
    // Read before the show call so that a video already under way is not credited to this request.
    // If one is on screen now, the result is false whatever the switch does.
    const bool before = adapter->IsRewardVideoRequested || adapter->videoOnScreen() != 0;
    switch (CodeAt(RotationVideoAdsList, AdIndexAtVideoRAdsList)) {
        case 1: adapter->ShowFerrowRewardVideo(); break;
        case 2: adapter->ShowPellixRewardBasedVideo(); break;
        case 3: adapter->ShowVantaRewardedVideoAd(); break;
        default: break;
    }
    // The turn passes on even when the network had no video, so the next request starts with
    // another entry if the rotation holds one.
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
    return !before && (adapter->IsRewardVideoRequested || adapter->videoOnScreen() != 0);
}

// Schedules at most one pop-up, and rating goes first. For a level in both lists, an unrated
// player gets the rate page; once "IsRated" holds something other than "false", the same level can
// bring up the share page. A preference not yet written reads as "false", so a new player
// qualifies. True means scheduled, not opened.
bool AdManager::CheckAndDisplayPopUp(int32_t LvlNo) {
    const bool online = isWifi_OR_Data_Availble();
    if (online && Contains(RatingPopInLevels, LvlNo) && PlayerPrefs::GetString("IsRated", "false") == "false") {
        Invoke("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    if (online && Contains(SharingPopInLevels, LvlNo) && PlayerPrefs::GetString("IsFBShared", "false") == "false") {
        Invoke("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

// Runs by name from the delayed call in CheckAndDisplayPopUp, so the page is looked up when the
// delay ends and may be gone by then.
void AdManager::ShowRatePopUp() {
    if (RatePage* page = RatePage::instance.get())
        page->Open();
    else
        Debug::LogError("ShowRatePopUp: no RatePage in the game");
}

void AdManager::ShowSharePopUp() {
    if (SharePage* page = SharePage::instance.get())
        page->Open();
    else
        Debug::LogError("ShowSharePopUp: no SharePage in the game");
}

// A game without the play services controller skips this quietly, unlike the adapter lookup, which
// logs an error.
void AdManager::CheckAutoSignIn() {
    if (PlayServicesController* services = PlayServicesController::instance.get()) services->CheckAutoSignIn();
}

void AdManager::Check_UnlockAchievement(int32_t LvlNo) {
    if (PlayServicesController* services = PlayServicesController::instance.get())
        services->Check_UnlockAchievement(LvlNo);
}

}  // namespace td
