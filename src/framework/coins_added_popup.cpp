/*
 * Presents a paid reward and offers one more video for extra coins. The coins are already on the
 * balance when CallbacksController::AddCoins calls Open, so this code only shows them and pays
 * nothing until the extra video ends. WatchVideoClick then goes back through AddCoins with
 * WatchVideoAgain, which adds the coins without opening the popup again. Open switches the object
 * on and Close switches it off; instance still reaches it while it is hidden.
 */
#include "framework/coins_added_popup.h"

#include <string>

#include "framework/ad_manager.h"
#include "framework/callbacks_controller.h"
#include "framework/popup_motion.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace td {

Ref<CoinsAddedPopUp> CoinsAddedPopUp::instance;

// An empty string and null differ for Open: Notification and Other blank the line, while
// WelcomeGift and values outside the enum leave the text of the last showing.
const char* CoinsAddedPopUp::ThankYouLine(int32_t reason) {
    switch (static_cast<AdManager::RewardDescType>(reason)) {
        case AdManager::RewardDescType::WatchVideo:
            return "Thank you for Watching!";
        case AdManager::RewardDescType::Sharing:
            return "Thank you for Sharing!";
        case AdManager::RewardDescType::Rating:
            return "Thank you for Rating!";
        case AdManager::RewardDescType::Notification:
        case AdManager::RewardDescType::Other:
            return "";
        case AdManager::RewardDescType::WelcomeGift:
            break;
    }
    return nullptr;
}

void CoinsAddedPopUp::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void CoinsAddedPopUp::Open(int32_t Coins, int32_t rewardType) {
    gameObject().SetActive(true);
    if (Text* desc = Desc.get()) {
        if (const char* line = ThankYouLine(rewardType)) desc->text = line;
    }
    if (Text* reward = RewardDesc.get())
        reward->text = "Your reward " + std::to_string(Coins) + " Coins";

    if (GameObject* panel = PopUp.get()) popup_motion::PanelSlideIn(*panel);
    if (GameObject* close = CloseBtn.get()) popup_motion::ButtonPopInAfresh(*close, kCloseDelay);
}

void CoinsAddedPopUp::Close() {
    gameObject().SetActive(false);
}

void CoinsAddedPopUp::WatchVideoClick() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        Debug::LogError("watch another video with no AdManager in the game");
        return;
    }
    // Bound to the popup: an answer that comes after the popup is gone pays nothing.
    ads->ShowRewardVideoWithCallback(RewardVideoCallback(*this, [this](bool rewarded) {
        // An unrewarded video leaves the popup open, so the player can try again or close it.
        if (!rewarded) return;
        AdManager* facade = AdManager::instance.get();
        CallbacksController* callbacks = CallbacksController::instance.get();
        if (!facade || !callbacks) return;
        // Read when the video ends and not at the click, so the payment uses the amount the facade
        // holds at that moment.
        const int32_t coins = facade->RewardToWatchAnotherVideo;
        callbacks->AddCoins(coins, AdManager::RewardDescType::WatchVideo,
                            AdManager::RewardType::WatchVideoAgain);
        facade->ShowToast(std::to_string(coins) + " coins added successfully");
        Close();
        facade->ShowToast(std::to_string(coins) + " Coins added successfully");
    }));
}

// The popup's buttons are bound to Close and WatchVideoClick by these strings, so a rename here
// must reach the AddBinding calls too.
TD_REGISTER_COMPONENT(CoinsAddedPopUp) {
    type.StaticField("instance", &CoinsAddedPopUp::instance);
    type.Field("PopUp", &CoinsAddedPopUp::PopUp);
    type.Field("CloseBtn", &CoinsAddedPopUp::CloseBtn);
    type.Field("Desc", &CoinsAddedPopUp::Desc);
    type.Field("RewardDesc", &CoinsAddedPopUp::RewardDesc);
    type.Method("Open", &CoinsAddedPopUp::Open);
    type.Method("Close", &CoinsAddedPopUp::Close);
    type.Method("WatchVideoClick", &CoinsAddedPopUp::WatchVideoClick);
}

}  // namespace td
