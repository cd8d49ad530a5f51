#pragma once
// AdManager: the one object through which the game reaches the studio
// framework (a scene singleton of the boot scene, reached through
// AdManager::instance). This is its reward side: the result of every rewarded
// video comes back through VideoWatchedSuccessfully, and delayed coins are
// paid by a routine that runs on the facade, which outlives every page.
//
// The ad scheduler is not part of this build: the operations that would show
// an ad or report a page log what was asked and answer that nothing could be
// shown (false); their callers carry on without the ad.

#include <cstdint>
#include <string>

#include "framework/reward_video_callback.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"

namespace td {

class AdManager : public Component {
  public:
    enum class PageType : int32_t {
        Menu = 0,
        LvlSelection = 1,
        Upgrade = 2,
        InGame = 3,
        LC = 4,     // level complete
        LF = 5,     // level failed
        PreLF = 6,  // the page before level failed
    };
    enum class RewardType : int32_t {
        WelcomeGift = 0,
        Coins = 1,
        DoubleCoins = 2,
        Resume = 3,
        WatchVideoAgain = 4,
    };
    enum class RewardDescType : int32_t {
        WelcomeGift = 0,
        WatchVideo = 1,
        Sharing = 2,
        Rating = 3,
        Notification = 4,
        Other = 5,
    };
    enum class GameCategory : int32_t {
        Driving = 0,
        Simulation = 1,
        Action = 2,
        Racing = 3,
        Casual = 4,
        Tapping = 5,
        Match3 = 6,
        Other = 7,
    };
    using RewardVideoCallback = td::RewardVideoCallback;

    // Toast shown when a rewarded video was asked for and none can be shown.
    static constexpr const char* kVideoNotReady = "Video not ready to display";

    // Set when the component is created; empty in a scene without a facade.
    static Ref<AdManager> instance;

    GameCategory Game_Category = GameCategory::Driving;
    int32_t VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;  // pays nothing until a video sets it
    int32_t WelcomeGiftReward = 0;
    int32_t RewardToWatchAnotherVideo = 0;
    int32_t RateCoins = 0;
    int32_t ShareCoins = 0;
    // The pending rewarded-video callback, at most one; empty when none.
    RewardVideoCallback RewardSuccessEvent;

    void Awake() override;

    // The end of a rewarded video (finished, skipped or closed): runs the
    // pending callback once, or else the default video reward.
    void VideoWatchedSuccessfully(bool isRewarded);

    // Waits `waitTime` seconds of game time, then pays `coins` with the coins
    // popup. Start it on the facade (StartAddCoinsWithDelay does), so that it
    // pays even when the page that asked has gone.
    Routine AddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc);
    void StartAddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc);

    // ---- operations of the ad scheduler (not built: logged, nothing shown) ----
    void RunActions(PageType CurrentPage, int32_t LvlNo, int32_t score);
    // Makes SuccessCallback the pending callback (replacing any) and shows a
    // video; true when one is on screen. False when none can be shown: the
    // toast says so and the callback stays pending until a later request
    // replaces it or a later video ends, as the ad networks may still answer.
    bool ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    // The same without a callback: a rewarded end pays `coins` as `type`
    // through the default video reward. It drops a pending callback, since
    // the next video's end is this request's.
    bool ShowRewardVideo(int32_t coins, RewardType type);
    bool ShowAd();

    // ---- other services of the facade ----
    void ShowToast(std::string msg);
    bool isWifi_OR_Data_Availble();
    void ShowMoreGames();
    void ShowLeaderBoards();
    void ShowAchievements();
    void SubmitScore(int32_t score);
    void OpenMenuAd();

    bool rewardPending() const { return RewardSuccessEvent && RewardSuccessEvent.ownerAlive(); }
};

const char* PageTypeName(AdManager::PageType page);

}  // namespace td
