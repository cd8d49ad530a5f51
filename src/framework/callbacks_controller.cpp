#include "framework/callbacks_controller.h"

#include <string>

#include "framework/coins_added_popup.h"
#include "game/data/coin_total.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"

namespace td {

Ref<CallbacksController> CallbacksController::instance;

void CallbacksController::Awake() {
    instance = this;
}

void CallbacksController::AddCoins(int32_t coins, RewardDescType rewardDescType,
                                   RewardType rewardType) {
    // The payment is saved before anything is shown, so a popup that fails
    // never costs the player coins.
    AddToCoinTotal(coins);
    if (rewardType == RewardType::WelcomeGift || rewardType == RewardType::WatchVideoAgain) return;
    CoinsAddedPopUp* popup = CoinsAddedPopUp::instance.get();
    if (!popup) {
        Debug::LogError("coins added with no CoinsAddedPopUp in the game: " +
                        std::to_string(coins) + " coins paid without the popup");
        return;
    }
    popup->Open(coins, static_cast<int32_t>(rewardDescType));
}

void CallbacksController::VideoRewardCallback(bool isRewarded) {
    if (!isRewarded) return;
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    // DoubleCoins and Resume are paid by their callers' callbacks; the welcome
    // gift and watch-again rewards by their pages.
    if (ads->VideoRewardType == RewardType::Coins)
        AddCoins(ads->VideoRewardCoins, RewardDescType::WatchVideo, RewardType::Coins);
}

TD_REGISTER_COMPONENT(CallbacksController) {
    type.StaticField("instance", &CallbacksController::instance);
    type.Method("AddCoins", &CallbacksController::AddCoins);
    type.Method("VideoRewardCallback", &CallbacksController::VideoRewardCallback);
}

}  // namespace td
