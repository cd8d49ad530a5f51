// The facade's toast, link and promotion operations: the web-view
// controller's toast and more-games page, sharing, the four social pages,
// and the menu ad, more-games strip and social panel of the promotion pages.

#include <string_view>

#include "framework/ad_manager.h"
#include "framework/registered_call.h"
#include "framework/web_view_controller.h"
#include "game/data/preference_keys.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/webview/web_view_activity.h"

namespace td {
namespace {

// Looked up afresh on each call, not stored. The null return is passed on after the error log, so
// callers put the lookup inside an if and skip the platform call.
webview::WebViewActivity* Activity() {
    webview::WebViewActivity* activity = webview::CurrentWebView();
    if (!activity) Debug::LogError("no web-view activity in this run");
    return activity;
}

}  // namespace

// With no controller alive the text goes to the log under the "Toast: " prefix, so a message is
// still traceable in a run without a web view.
void AdManager::ShowToast(std::string msg) {
    if (WebViewController* controller = WebViewController::instance.get())
        controller->ShowToastMsg(msg);
    else
        Debug::Log("Toast: " + msg);
}

void AdManager::ShowMoreGames() {
    if (WebViewController* controller = WebViewController::instance.get())
        controller->ShowMoreGames();
    else
        Debug::LogWarning("ShowMoreGames: no WebViewController in the game");
}

void AdManager::FacebookShare(int32_t rewardCoins) {
    if (webview::WebViewActivity* activity = Activity()) activity->FBShare(ShareUrl, kShareText);
    // The coins are scheduled on the call itself, not on a result from the share dialog. The two
    // seconds count from here, and a reward of zero or less schedules nothing.
    if (rewardCoins > 0) StartAddCoinsWithDelay(2.0f, rewardCoins, RewardDescType::Sharing);
}

void AdManager::ShareIT() {
    if (webview::WebViewActivity* activity = Activity())
        activity->shareIt("Sharing", std::string(kShareText) + " " + ShareUrl);
}

// Shared path of the four social pages, which differ just in the page address and the preference
// key. The key is a view, so the text behind it has to stay alive until SetString has run.
void AdManager::FollowLink(const char* page, std::string_view usedKey, int32_t rewardCoins) {
    if (webview::WebViewActivity* activity = Activity()) activity->OpenURL(page);
    // The mark is the string "true", not a number, so a reader has to use GetString on the same
    // key. This method writes it without reading it, and a second call with a positive reward
    // schedules coins again.
    PlayerPrefs::SetString(usedKey, "true");
    if (rewardCoins > 0) StartAddCoinsWithDelay(2.0f, rewardCoins, RewardDescType::Sharing);
}

void AdManager::YoutubeSubscribe(int32_t rewardCoins) {
    FollowLink(kYoutubePage, PrefKey("YoutubeUsed").name, rewardCoins);
}

void AdManager::TwitterFollow(int32_t rewardCoins) {
    FollowLink(kTwitterPage, PrefKey("TwitterUsed").name, rewardCoins);
}

void AdManager::FBLike(int32_t rewardCoins) {
    FollowLink(kFacebookPage, PrefKey("FacebookUsed").name, rewardCoins);
}

void AdManager::InstagramFollow(int32_t rewardCoins) {
    FollowLink(kInstagramPage, PrefKey("InstagramUsed").name, rewardCoins);
}

void AdManager::ShowSocialBtns() {
    // The panel is reached by class and method name, which spares this file its header. Both
    // strings must therefore follow any renaming of the class or of its Open method.
    CallOnRegisteredInstance("SocialBtnsController", "Open");
}

void AdManager::HideSocialBtns() {
    CallOnRegisteredInstance("SocialBtnsController", "Close");
}

void AdManager::ShowLCMoreGames() {
    CallOnRegisteredInstance("LCMoreGames", "Open");
}

void AdManager::HideLCMoreGames() {
    CallOnRegisteredInstance("LCMoreGames", "Close");
}

void AdManager::GoToPush() {
    Engine::Current().scenes().LoadScene("PushController");
}

void AdManager::OpenMenuAd() {
    // The three checks run before anything is changed, so a refused call leaves the loading
    // overlay and the once-per-launch flag as they were, and a later call can still open the ad.
    if (!AdInPageOn(0)) {
        Debug::Log("OpenMenuAd: the menu-ad slot is off");
        return;
    }
    if (!menuAdImg) {
        Debug::Log("OpenMenuAd: no menu-ad picture");
        return;
    }
    if (IsMenuAdOpened) {
        Debug::Log("OpenMenuAd: opened once in this launch already");
        return;
    }
    // The loading overlay is switched off before the page is asked to open. A missing overlay is
    // accepted and does not stop the ad.
    if (GameObject* loading = Loading.get()) loading->SetActive(false);
    CallOnRegisteredInstance("MenuAdPage", "Open");
    IsMenuAdOpened = true;
}

}  // namespace td
