#include "framework/ad_manager.h"

#include <utility>

#include "framework/callbacks_controller.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/net/network.h"

namespace td {

Ref<AdManager> AdManager::instance;

const char* PageTypeName(AdManager::PageType page) {
    switch (page) {
        case AdManager::PageType::Menu:
            return "Menu";
        case AdManager::PageType::LvlSelection:
            return "LvlSelection";
        case AdManager::PageType::Upgrade:
            return "Upgrade";
        case AdManager::PageType::InGame:
            return "InGame";
        case AdManager::PageType::LC:
            return "LC";
        case AdManager::PageType::LF:
            return "LF";
        case AdManager::PageType::PreLF:
            return "PreLF";
    }
    return "unknown page";
}

void AdManager::Awake() {
    instance = this;
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (RewardSuccessEvent) {
        // Emptied before the call: a second report of the same video, or one
        // sent from inside the callback, finds nothing pending.
        RewardVideoCallback pending = std::move(RewardSuccessEvent);
        RewardSuccessEvent = RewardVideoCallback();
        if (!pending.Run(isRewarded))
            Debug::LogWarning("rewarded video ended after the page that asked for it was gone");
        return;
    }
    CallbacksController* callbacks = CallbacksController::instance.get();
    if (!callbacks) {
        Debug::LogError("rewarded video ended with no CallbacksController in the game");
        return;
    }
    callbacks->VideoRewardCallback(isRewarded);
}

Routine AdManager::AddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc) {
    co_await WaitForSeconds(waitTime);
    CallbacksController* callbacks = CallbacksController::instance.get();
    if (!callbacks) {
        Debug::LogError("delayed coins with no CallbacksController in the game: " +
                        std::to_string(coins) + " coins not paid");
        co_return;
    }
    callbacks->AddCoins(coins, TypeofDesc, RewardType::Coins);
}

void AdManager::StartAddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc) {
    StartCoroutine(AddCoinsWithDelay(waitTime, coins, TypeofDesc));
}

void AdManager::RunActions(PageType CurrentPage, int32_t LvlNo, int32_t score) {
    Debug::Log(std::string("RunActions ") + PageTypeName(CurrentPage) + " level " +
               std::to_string(LvlNo) + " score " + std::to_string(score) +
               ": no ad scheduler in this build");
}

bool AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    RewardSuccessEvent = std::move(SuccessCallback);
    Debug::LogError("rewarded video asked for: no video ready");
    ShowToast(kVideoNotReady);
    return false;
}

bool AdManager::ShowRewardVideo(int32_t coins, RewardType type) {
    VideoRewardCoins = coins;
    VideoRewardType = type;
    RewardSuccessEvent = RewardVideoCallback();
    Debug::LogError("rewarded video asked for: no video ready");
    ShowToast(kVideoNotReady);
    return false;
}

bool AdManager::ShowAd() {
    Debug::LogError("interstitial asked for: no ad ready");
    return false;
}

void AdManager::ShowToast(std::string msg) {
    Debug::Log("Toast: " + msg);
}

bool AdManager::isWifi_OR_Data_Availble() {
    return Network::reachable();
}

void AdManager::ShowMoreGames() {
    Debug::Log("ShowMoreGames: no more-games page in this build");
}

void AdManager::ShowLeaderBoards() {
    Debug::Log("ShowLeaderBoards: no game services in this build");
}

void AdManager::ShowAchievements() {
    Debug::Log("ShowAchievements: no game services in this build");
}

void AdManager::SubmitScore(int32_t score) {
    Debug::Log("SubmitScore " + std::to_string(score) + ": no game services in this build");
}

void AdManager::OpenMenuAd() {
    Debug::Log("OpenMenuAd: no menu ad in this build");
}

TD_REGISTER_COMPONENT(AdManager) {
    type.StaticField("instance", &AdManager::instance);
    type.Field("Game_Category", &AdManager::Game_Category);
    type.Field("VideoRewardCoins", &AdManager::VideoRewardCoins);
    type.Field("VideoRewardType", &AdManager::VideoRewardType);
    type.Field("WelcomeGiftReward", &AdManager::WelcomeGiftReward);
    type.Field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo);
    type.Field("RateCoins", &AdManager::RateCoins);
    type.Field("ShareCoins", &AdManager::ShareCoins);
    // A callback cannot be written from outside; it reads as whether one is pending.
    type.Property("RewardSuccessEvent", &AdManager::rewardPending);
    type.Method("VideoWatchedSuccessfully", &AdManager::VideoWatchedSuccessfully);
    type.Method("AddCoinsWithDelay", &AdManager::StartAddCoinsWithDelay);
    type.Method("RunActions", &AdManager::RunActions);
    type.Method("ShowRewardVideo", &AdManager::ShowRewardVideo);
    type.Method("ShowAd", &AdManager::ShowAd);
    type.Method("ShowToast", &AdManager::ShowToast);
    type.Method("isWifi_OR_Data_Availble", &AdManager::isWifi_OR_Data_Availble);
    type.Method("ShowMoreGames", &AdManager::ShowMoreGames);
    type.Method("ShowLeaderBoards", &AdManager::ShowLeaderBoards);
    type.Method("ShowAchievements", &AdManager::ShowAchievements);
    type.Method("SubmitScore", &AdManager::SubmitScore);
    type.Method("OpenMenuAd", &AdManager::OpenMenuAd);
}

}  // namespace td
