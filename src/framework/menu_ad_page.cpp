/*
 * Shows a single advertisement picture after a delay and follows its link on a click. Open only
 * schedules showMenuAd by name; that call activates the object Awake left inactive and starts both
 * animations. SetMenuAdTexture copies the facade's picture as it is at that moment, so it has to
 * run again if the facade gets another one.
 */
#include "framework/menu_ad_page.h"

#include "framework/ad_manager.h"
#include "framework/popup_motion.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/sdk/webview/web_view_activity.h"
#include "platform/tween/tween.h"
#include "platform/ui/image.h"

namespace td {

Ref<MenuAdPage> MenuAdPage::instance;

void MenuAdPage::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void MenuAdPage::Open() {
    const AdManager* ads = AdManager::instance.get();
    // Without a facade the delay is one second.
    Invoke("showMenuAd", ads ? ads->menuAdDelay : 1.0f);
}

void MenuAdPage::showMenuAd() {
    gameObject().SetActive(true);
    if (Image* picture = MenuAdImg.get()) {
        GameObject& object = picture->gameObject();
        // A fade left from an earlier opening is cancelled first, or two tweens would drive the
        // same alpha.
        Tweens::CancelAll(object);
        picture->color.a = 0.0f;
        Tweens::Alpha(object, 1.0f, kFadeSeconds).SetIgnoreTimeScale();
    }
    if (GameObject* close = CloseBtn.get())
        popup_motion::ButtonPopInAfresh(*close, kCloseDelay, kCloseSeconds);
}

void MenuAdPage::Close() {
    gameObject().SetActive(false);
}

void MenuAdPage::MenuAdClick() {
    const AdManager* ads = AdManager::instance.get();
    webview::WebViewActivity* activity = webview::CurrentWebView();
    if (ads && activity) activity->OpenURL(ads->MenuAdLinkTo);
    // The page closes even when there was no facade or web view to open the link.
    Close();
}

void MenuAdPage::SetMenuAdTexture() {
    const AdManager* ads = AdManager::instance.get();
    Image* picture = MenuAdImg.get();
    if (!ads || !picture) return;
    picture->texture = ads->menuAdImg;
}

TD_REGISTER_COMPONENT(MenuAdPage) {
    type.StaticField("instance", &MenuAdPage::instance);
    type.Field("MenuAdImg", &MenuAdPage::MenuAdImg);
    type.Field("CloseBtn", &MenuAdPage::CloseBtn);
    type.Method("Open", &MenuAdPage::Open);
    type.Method("showMenuAd", &MenuAdPage::showMenuAd);
    type.Method("Close", &MenuAdPage::Close);
    type.Method("MenuAdClick", &MenuAdPage::MenuAdClick);
    type.Method("SetMenuAdTexture", &MenuAdPage::SetMenuAdTexture);
}

}  // namespace td
