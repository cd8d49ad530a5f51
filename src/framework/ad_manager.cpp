/*
 * Builds the configuration addresses, advances the two ad rotations, pays out the end of rewarded
 * videos and delayed coins, and registers the facade's members by name. Awake publishes the object
 * through instance and prepares the ad delay and the category address. Each rotation is a list, a
 * position and a check count, and both go through the same stepping helper. The end of a video
 * goes to the pending callback or, when there is none, to CallbacksController, never to both;
 * delayed coins end at that controller too. Controllers are looked up at the moment of use, and
 * when one is absent nothing is paid or opened.
 */
#include "framework/ad_manager.h"

#include <utility>

#include "framework/callbacks_controller.h"
#include "framework/play_services_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/network.h"
#include "platform/net/studio_server.h"

namespace td {

Ref<AdManager> AdManager::instance;

// There is no default label, so a compiler can warn when a new page lacks a case. A number cast to
// PageType that matches no enumerator falls through to the text after the switch.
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

namespace {

// The redirect is read on every call, but an address already stored in a field keeps the base it
// was built with. File names are appended without a separator, so a redirected base must end in a
// slash.
std::string ServerBase() {
    const std::string& redirected = StudioServer::base();
    return redirected.empty() ? std::string(AdManager::kStudioServer) : redirected;
}

// One advance of a rotation: at most three steps, stopping on a non-zero entry.
void AdvanceRotation(const std::vector<int32_t>& list, int32_t& position, int32_t& checkCount) {
    // An empty list leaves position and count untouched, so after SetInitialAdIndex the position
    // stays at -1 and must not be used as an index.
    if (list.empty()) return;
    // The step comes before the test so that a call always leaves the current entry. From position
    // -1 and count 0, the list {0, 2, 3} goes to position 0, finds 0, goes on to position 1 and
    // stops there with count 2. With {0, 0, 0} the count ends the loop at position 2, so the
    // chosen entry can still be 0.
    do {
        checkCount += 1;
        // Wraps past the end: with three entries, position 2 is followed by 0. A position left
        // beyond a list that has since become shorter also returns to 0.
        position = position + 1 >= static_cast<int32_t>(list.size()) ? 0 : position + 1;
    } while (list[static_cast<size_t>(position)] == 0 && checkCount < 3);
}

}  // namespace

std::string AdManager::CommonConfigUrl() {
    return ServerBase() + kCommonFile;
}

std::string AdManager::CategoryConfigUrl(GameCategory category) {
    const char* file = nullptr;
    switch (category) {
        case GameCategory::Driving:
            file = "Driving.xml";
            break;
        case GameCategory::Simulation:
            file = "Simulation.xml";
            break;
        case GameCategory::Action:
            file = "Action.xml";
            break;
        case GameCategory::Racing:
            file = "Racing.xml";
            break;
        case GameCategory::Casual:
            file = "Casual.xml";
            break;
        case GameCategory::Tapping:
            file = "Tapping.xml";
            break;
        case GameCategory::Match3:
            file = "Match3.xml";
            break;
        case GameCategory::Other:
            file = "Innovative.xml";
            break;
    }
    // A value outside the enumeration leaves file null, and appending a null pointer to a string
    // is undefined behaviour, so this check must precede the concatenation.
    if (!file) return {};
    return ServerBase() + kCategoryFolder + file;
}

void AdManager::Awake() {
    instance = this;
    // Puts the last ad one full delay in the past, so the first interstitial need not wait. With
    // AdDelay 90 this stores -90, and at game time 0 the 90 seconds have already passed.
    LastAdShownTime = -static_cast<float>(AdDelay);
    MenuAdUrl = CategoryConfigUrl(Game_Category);
}

void AdManager::SetInitialAdIndex() {
    // One before the first entry, since an advance steps before it looks; starting at 0 would skip
    // the first network.
    AdIndexAtRAdsList = -1;
    AdIndexAtVideoRAdsList = -1;
    // Zeroed before the advance because the count limits the search. A leftover 3 would stop it
    // after one step, even on an entry of 0.
    RotationAdCheckCount = 0;
    setNextInterstitialAdIndex();
    RotationVideoAdCheckCount = 0;
    setNextVideoAdIndex();
}

// The check count carries over between calls, so a new search for an enabled entry needs it zeroed
// first. With {1, 0, 3}, position 0 and count 3, a call moves to position 1 and stops on the 0.
void AdManager::setNextInterstitialAdIndex() {
    AdvanceRotation(RotationAdsList, AdIndexAtRAdsList, RotationAdCheckCount);
}

void AdManager::setNextVideoAdIndex() {
    AdvanceRotation(RotationVideoAdsList, AdIndexAtVideoRAdsList, RotationVideoAdCheckCount);
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (RewardSuccessEvent) {
        // Emptied before the call: a second report of the same video, or one
        // sent from inside the callback, finds nothing pending.
        RewardVideoCallback pending = std::move(RewardSuccessEvent);
        // Reset explicitly because a move need not leave its source empty. Doing it before the run
        // also keeps any new callback that the running one sets by asking for another video.
        RewardSuccessEvent = RewardVideoCallback();
        // When the owner is gone the result is dropped with a warning. It does not fall through to
        // the default reward, which belongs to requests made without a callback.
        if (!pending.Run(isRewarded))
            Debug::LogWarning("rewarded video ended after the page that asked for it was gone");
        return;
    }
    CallbacksController* callbacks = CallbacksController::instance.get();
    if (!callbacks) {
        Debug::LogError("rewarded video ended with no CallbacksController in the game");
        return;
    }
    // An unrewarded end is passed on as well, so the receiver has to check the flag before paying.
    callbacks->VideoRewardCallback(isRewarded);
}

Routine AdManager::AddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc) {
    co_await WaitForSeconds(waitTime);
    // Looked up after the wait, since a pointer taken before it could dangle if the controller
    // were destroyed meanwhile.
    CallbacksController* callbacks = CallbacksController::instance.get();
    if (!callbacks) {
        Debug::LogError("delayed coins with no CallbacksController in the game: " +
                        std::to_string(coins) + " coins not paid");
        co_return;
    }
    // The payment type is Coins whatever the reason; TypeofDesc only says what the coins are for.
    // The amount is passed on unchecked, including zero or a negative number.
    callbacks->AddCoins(coins, TypeofDesc, RewardType::Coins);
}

void AdManager::StartAddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc) {
    StartCoroutine(AddCoinsWithDelay(waitTime, coins, TypeofDesc));
}

bool AdManager::isWifi_OR_Data_Availble() {
    return Network::reachable();
}

// This and the three calls below do nothing, without a log line, when there is no play-services
// controller.
void AdManager::ShowLeaderBoards() {
    if (PlayServicesController* services = PlayServicesController::instance.get()) services->ShowLeaderBoards();
}

void AdManager::ShowAchievements() {
    if (PlayServicesController* services = PlayServicesController::instance.get()) services->ShowAchievements();
}

void AdManager::SubmitScore(int32_t score) {
    if (PlayServicesController* services = PlayServicesController::instance.get()) services->SubmitScoreToLB(score);
}

void AdManager::UnlockAchievements(int32_t LvlNo) {
    if (PlayServicesController* services = PlayServicesController::instance.get())
        services->Check_UnlockAchievement(LvlNo);
}

// The strings are the names under which members are reached from outside, so renaming a C++ member
// must leave its string unchanged.
TD_REGISTER_COMPONENT(AdManager) {
    type.StaticField("instance", &AdManager::instance);
    type.Field("Game_Category", &AdManager::Game_Category);
    type.Field("VideoRewardCoins", &AdManager::VideoRewardCoins);
    type.Field("VideoRewardType", &AdManager::VideoRewardType);
    type.Field("WelcomeGiftReward", &AdManager::WelcomeGiftReward);
    type.Field("RewardToWatchAnotherVideo", &AdManager::RewardToWatchAnotherVideo);
    type.Field("RateCoins", &AdManager::RateCoins);
    type.Field("ShareCoins", &AdManager::ShareCoins);
    type.Field("AllCommonUrl", &AdManager::AllCommonUrl);
    type.Field("MenuAdUrl", &AdManager::MenuAdUrl);
    type.Field("RatingPopInLevels", &AdManager::RatingPopInLevels);
    type.Field("SharingPopInLevels", &AdManager::SharingPopInLevels);
    type.Field("RotationAdsList", &AdManager::RotationAdsList);
    type.Field("RotationVideoAdsList", &AdManager::RotationVideoAdsList);
    type.Field("RateDesc", &AdManager::RateDesc);
    type.Field("ShareDesc", &AdManager::ShareDesc);
    type.Field("LcAdDelay", &AdManager::LcAdDelay);
    type.Field("LfAdDelay", &AdManager::LfAdDelay);
    type.Field("PreLfAdDelay", &AdManager::PreLfAdDelay);
    type.Field("LsAdDelay", &AdManager::LsAdDelay);
    type.Field("AdDelay", &AdManager::AdDelay);
    type.Field("ShareUrl", &AdManager::ShareUrl);
    type.Field("AdInPages", &AdManager::AdInPages);
    type.Field("MgImgLinkList", &AdManager::MgImgLinkList);
    type.Field("MgLinkToList", &AdManager::MgLinkToList);
    type.Field("MgImgList", &AdManager::MgImgList);
    type.Field("MenuAdImgLink", &AdManager::MenuAdImgLink);
    type.Field("MenuAdLinkTo", &AdManager::MenuAdLinkTo);
    type.Field("MgLink", &AdManager::MgLink);
    type.Field("ExitLink", &AdManager::ExitLink);
    type.Field("menuAdImg", &AdManager::menuAdImg);
    type.Field("menuAdDelay", &AdManager::menuAdDelay);
    type.Field("PopUpDelayTime", &AdManager::PopUpDelayTime);
    type.Field("LastAdShownTime", &AdManager::LastAdShownTime);
    type.Field("AdIndexAtRAdsList", &AdManager::AdIndexAtRAdsList);
    type.Field("AdIndexAtVideoRAdsList", &AdManager::AdIndexAtVideoRAdsList);
    type.Field("RotationAdCheckCount", &AdManager::RotationAdCheckCount);
    type.Field("RotationVideoAdCheckCount", &AdManager::RotationVideoAdCheckCount);
    type.Field("IsMenuLoaded", &AdManager::IsMenuLoaded);
    type.Field("Loading", &AdManager::Loading);
    type.Field("SessionCount", &AdManager::SessionCount);
    type.Method("SetInitialAdIndex", &AdManager::SetInitialAdIndex);
    type.Method("setNextInterstitialAdIndex", &AdManager::setNextInterstitialAdIndex);
    type.Method("setNextVideoAdIndex", &AdManager::setNextVideoAdIndex);
    // Registered through the starting wrapper, as is AddCoinsWithDelay below: the method of the
    // same name returns a Routine, which a caller by name would still have to start.
    type.Method("OpenMenuScene", &AdManager::StartOpenMenuScene);
    type.Method("LoadFirstScene", &AdManager::LoadFirstScene);
    // A callback cannot be written from outside; it reads as whether one is pending.
    type.Property("RewardSuccessEvent", &AdManager::rewardPending);
    type.Method("VideoWatchedSuccessfully", &AdManager::VideoWatchedSuccessfully);
    type.Method("AddCoinsWithDelay", &AdManager::StartAddCoinsWithDelay);
    type.Method("RunActions", &AdManager::RunActions);
    type.Method("RequestAd", &AdManager::RequestAd);
    type.Method("RequestAdWithDelay", &AdManager::RequestAdWithDelay);
    type.Method("RequestRewardVideo", &AdManager::RequestRewardVideo);
    type.Method("CheckAndDisplayPopUp", &AdManager::CheckAndDisplayPopUp);
    type.Method("ShowRatePopUp", &AdManager::ShowRatePopUp);
    type.Method("ShowSharePopUp", &AdManager::ShowSharePopUp);
    type.Method("ShowRewardVideo", &AdManager::ShowRewardVideo);
    type.Method("ShowAd", &AdManager::ShowAd);
    type.Method("ShowToast", &AdManager::ShowToast);
    type.Method("isWifi_OR_Data_Availble", &AdManager::isWifi_OR_Data_Availble);
    type.Method("ShowMoreGames", &AdManager::ShowMoreGames);
    type.Method("ShowLeaderBoards", &AdManager::ShowLeaderBoards);
    type.Method("ShowAchievements", &AdManager::ShowAchievements);
    type.Method("SubmitScore", &AdManager::SubmitScore);
    type.Method("UnlockAchievements", &AdManager::UnlockAchievements);
    type.Method("OpenMenuAd", &AdManager::OpenMenuAd);
    type.Field("IsMenuAdOpened", &AdManager::IsMenuAdOpened);
    type.Method("FacebookShare", &AdManager::FacebookShare);
    type.Method("ShareIT", &AdManager::ShareIT);
    type.Method("YoutubeSubscribe", &AdManager::YoutubeSubscribe);
    type.Method("TwitterFollow", &AdManager::TwitterFollow);
    type.Method("FBLike", &AdManager::FBLike);
    type.Method("InstagramFollow", &AdManager::InstagramFollow);
    type.Method("ShowSocialBtns", &AdManager::ShowSocialBtns);
    type.Method("HideSocialBtns", &AdManager::HideSocialBtns);
    type.Method("ShowLCMoreGames", &AdManager::ShowLCMoreGames);
    type.Method("HideLCMoreGames", &AdManager::HideLCMoreGames);
    type.Method("GoToPush", &AdManager::GoToPush);
}

}  // namespace td
