/*
 * Shows the gift, pays it and hands control back to the boot. Open activates the object and slides
 * the panel in; claimBtnClick pays through CallbacksController and then ends in Close, which hides
 * the page and calls AdManager::LoadFirstScene to continue.
 */
#include "framework/welcome_gift_page.h"

#include "framework/ad_manager.h"
#include "framework/callbacks_controller.h"
#include "framework/popup_motion.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace td {

Ref<WelcomeGiftPage> WelcomeGiftPage::instance;

void WelcomeGiftPage::Awake() {
    instance = this;
    // Hides the page only after `instance` is set, so that the boot can find the inactive page and
    // open it.
    gameObject().SetActive(false);
}

void WelcomeGiftPage::OnDestroy() {
    // Clears the reference only if it still names this object, so destroying an old page cannot
    // drop a newer one.
    if (instance.Peek() == this) instance = nullptr;
}

void WelcomeGiftPage::Open() {
    gameObject().SetActive(true);
    if (GameObject* panel = PopUp.get()) popup_motion::PanelSlideIn(*panel);
}

void WelcomeGiftPage::Close() {
    // XMLReader holds the menu back while this page is active, so it is hidden before the boot
    // goes on.
    gameObject().SetActive(false);
    if (AdManager* ads = AdManager::instance.get())
        ads->LoadFirstScene();
    else
        Debug::LogError("welcome gift closed with no AdManager in the game");
}

void WelcomeGiftPage::claimBtnClick() {
    AdManager* ads = AdManager::instance.get();
    CallbacksController* callbacks = CallbacksController::instance.get();
    if (ads && callbacks)
        callbacks->AddCoins(ads->WelcomeGiftReward, AdManager::RewardDescType::WelcomeGift,
                            AdManager::RewardType::WelcomeGift);
    else
        Debug::LogError(
            "welcome gift claimed with no AdManager or CallbacksController: nothing paid");
    // Disables the button whether or not anything was paid, so that a second click cannot pay
    // twice.
    if (GameObject* claim = ClaimBtn.get()) {
        if (Button* button = claim->GetComponent<Button>()) button->interactable = false;
    }
    Close();
}

TD_REGISTER_COMPONENT(WelcomeGiftPage) {
    type.StaticField("instance", &WelcomeGiftPage::instance);
    type.Field("PopUp", &WelcomeGiftPage::PopUp);
    type.Field("ClaimBtn", &WelcomeGiftPage::ClaimBtn);
    type.Field("Desc", &WelcomeGiftPage::Desc);
    type.Method("Open", &WelcomeGiftPage::Open);
    type.Method("Close", &WelcomeGiftPage::Close);
    type.Method("claimBtnClick", &WelcomeGiftPage::claimBtnClick);
}

}  // namespace td
