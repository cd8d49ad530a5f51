#pragma once
// AdManager: the one object through which the game reaches the studio
// framework (a scene singleton of the boot scene, reached through
// AdManager::instance). This is its reward side: the result of every rewarded
// video comes back through VideoWatchedSuccessfully, and delayed coins are
// paid by a routine that runs on the facade, which outlives every page.
//
// Its settings (ad rotations, page switches, delays, popup levels, coins,
// texts, links, the menu ad and the more-games lists) start at the defaults
// below and are replaced by the remote configuration (XMLReader) when its
// files arrive.
//
// The boot sequence (boot_sequence.cpp) is its start: the launch counted,
// the loading overlay, the welcome gift on the very first launch, and the
// menu scene opened once, after kBootMenuWait or as soon as the menu-ad
// picture is there.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/reward_video_callback.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/routine.h"
#include "platform/engine/texture.h"

namespace td {

class GameObject;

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

    // The studio's server: the common file, and the folder that holds
    // categoryxmls/ with one file per game category.
    static constexpr const char* kStudioServer = "https://framework.corvane.example/";
    static constexpr const char* kCommonFile = "allcomman.xml";
    static constexpr const char* kCategoryFolder = "categoryxmls/";
    static constexpr const char* kDefaultShareUrl = "https://corvane.example/games/tarmac-drift";
    // The game's application identifier: its element in the category file.
    static constexpr const char* kApplicationIdentifier = "com.corvane.tarmacdrift";
    static constexpr int kPageSlots = 6;
    // How long the boot waits for the menu-ad picture before opening the menu.
    static constexpr float kBootMenuWait = 8.0f;

    // The common file's address: the studio's, or the redirected server's
    // (StudioServer). The category file's is CategoryConfigUrl's.
    static std::string CommonConfigUrl();
    // The category file of `category` ("Driving.xml" ... "Innovative.xml") in
    // the studio's (or the redirected) category folder; empty for a value
    // outside the enumeration.
    static std::string CategoryConfigUrl(GameCategory category);

    // Set when the component is created; empty in a scene without a facade.
    static Ref<AdManager> instance;

    GameCategory Game_Category = GameCategory::Driving;
    std::string AllCommonUrl = CommonConfigUrl();
    std::string MenuAdUrl;  // chosen from Game_Category when the facade is created

    // ---- remote settings, at their defaults until a remote file arrives ----
    std::vector<int32_t> RatingPopInLevels;
    std::vector<int32_t> SharingPopInLevels;
    std::vector<int32_t> RotationAdsList{1, 2, 3};       // interstitial rotation, network codes
    std::vector<int32_t> RotationVideoAdsList{1, 2, 3};  // rewarded-video rotation
    std::string RateDesc;
    std::string ShareDesc;
    float LcAdDelay = 0.0f;
    float LfAdDelay = 0.0f;
    float PreLfAdDelay = 0.0f;
    float LsAdDelay = 0.0f;  // level selection and upgrade
    int32_t AdDelay = 90;    // least seconds between two interstitials
    std::string ShareUrl = kDefaultShareUrl;
    // Slot i is on when it holds i + 1: the menu ad, then the interstitials of
    // level selection, upgrade, level complete, pre-level-failed, level failed.
    std::array<int32_t, kPageSlots> AdInPages{1, 0, 0, 4, 0, 6};
    std::vector<std::string> MgImgLinkList;  // more-games image addresses
    std::vector<std::string> MgLinkToList;   // more-games store links, by position
    // One entry per image address; empty until that image has arrived.
    std::vector<std::shared_ptr<const Texture2D>> MgImgList;
    std::string MenuAdImgLink;
    std::string MenuAdLinkTo;
    std::string MgLink;
    std::string ExitLink;
    std::shared_ptr<const Texture2D> menuAdImg;  // the menu-ad picture, once downloaded
    float menuAdDelay = 1.0f;
    float PopUpDelayTime = 1.0f;

    // ---- ad rotation state and the boot ----
    Ref<GameObject> Loading;       // the boot's loading overlay, shown until the menu has loaded
    float LastAdShownTime = 0.0f;  // game time; -AdDelay when created and after each configuration
    int32_t AdIndexAtRAdsList = -1;
    int32_t AdIndexAtVideoRAdsList = -1;
    int32_t RotationAdCheckCount = 0;
    int32_t RotationVideoAdCheckCount = 0;
    bool IsMenuLoaded = false;  // the menu scene has been opened in this launch
    int32_t SessionCount = 0;   // earlier launches, as read at this one

    int32_t VideoRewardCoins = 0;
    RewardType VideoRewardType = RewardType::WelcomeGift;  // pays nothing until a video sets it
    int32_t WelcomeGiftReward = 0;
    int32_t RewardToWatchAnotherVideo = 0;
    int32_t RateCoins = 0;
    int32_t ShareCoins = 0;
    // The pending rewarded-video callback, at most one; empty when none.
    RewardVideoCallback RewardSuccessEvent;

    void Awake() override;
    // The boot: shows Loading, LoadFirstScene, counts the launch
    // ("SessionCount"), places both rotations, and from then on hides Loading
    // whenever the menu scene (build position 1) has loaded.
    void Start() override;

    bool AdInPageOn(int slot) const {
        return slot >= 0 && slot < kPageSlots && AdInPages[slot] == slot + 1;
    }

    // Both rotations back to their first enabled entries (an advance of at
    // most three steps from before the first entry).
    void SetInitialAdIndex();
    void setNextInterstitialAdIndex();
    void setNextVideoAdIndex();

    // The very first launch opens the welcome gift (marked given first), whose
    // close calls this again; otherwise, once per launch, the menu after
    // kBootMenuWait, or at once when the menu-ad picture has arrived.
    void LoadFirstScene();
    // Waits `waitTime` seconds of game time, then loads the menu scene (build
    // position 1) unless it has been opened in this launch already.
    Routine OpenMenuScene(float waitTime, bool IsFromXml);
    void StartOpenMenuScene(float waitTime, bool IsFromXml);

    // The end of a rewarded video (finished, skipped or closed): runs the
    // pending callback once, or else the default video reward.
    void VideoWatchedSuccessfully(bool isRewarded);

    // Waits `waitTime` seconds of game time, then pays `coins` with the coins
    // popup. Start it on the facade (StartAddCoinsWithDelay does), so that it
    // pays even when the page that asked has gone.
    Routine AddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc);
    void StartAddCoinsWithDelay(float waitTime, int32_t coins, RewardDescType TypeofDesc);

    // ---- the ad scheduler (ad_scheduler.cpp) ----
    // A page's entry: preloads for it, and its interstitial after its delay
    // when its switch is on.
    void RunActions(PageType CurrentPage, int32_t LvlNo, int32_t score);
    // Preloads an interstitial: now, or halfway to the moment AdDelay since
    // the last one has passed (one pending run at a time).
    void RequestAd();
    void RequestAdWithDelay();
    void RequestRewardVideo();
    // The interstitial of the network in turn (or the adapter's fallback),
    // when AdDelay has passed since the last; counted as shown either way.
    // False when nothing was asked of the networks.
    bool ShowAd();
    // Makes SuccessCallback the pending callback (replacing any) and asks the
    // network in turn for a video; true when one went on screen. False when
    // none could: the adapter's toast says so and the callback stays pending
    // until a later request replaces it or a late video ends.
    bool ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback);
    // The same without a callback: a rewarded end pays `coins` as `type`
    // through the default video reward. It drops a pending callback, since
    // the next video's end is this request's.
    bool ShowRewardVideo(int32_t coins, RewardType type);
    // After completing level LvlNo: the rate or share popup after
    // PopUpDelayTime (not both); true when one was scheduled.
    bool CheckAndDisplayPopUp(int32_t LvlNo);
    // Open the rate page and the share page (RatePage, SharePage).
    void ShowRatePopUp();
    void ShowSharePopUp();
    // Forwarded to the play-services controller (play_services_controller.h).
    void CheckAutoSignIn();
    void Check_UnlockAchievement(int32_t LvlNo);

    // ---- other services of the facade ----
    void ShowToast(std::string msg);
    bool isWifi_OR_Data_Availble();
    void ShowMoreGames();
    void ShowLeaderBoards();
    void ShowAchievements();
    void SubmitScore(int32_t score);
    void UnlockAchievements(int32_t LvlNo);
    void OpenMenuAd();

    // ---- links and promotion (ad_manager_links.cpp) ----
    static constexpr const char* kShareText =
        "Drift through airports and deserts with me in Tarmac Drift:";
    static constexpr const char* kYoutubePage = "https://www.youtube.com/@CorvaneGames";
    static constexpr const char* kTwitterPage = "https://twitter.com/CorvaneGames";
    static constexpr const char* kFacebookPage = "https://www.facebook.com/CorvaneGames";
    static constexpr const char* kInstagramPage = "https://www.instagram.com/corvanegames";
    bool IsMenuAdOpened = false;  // the menu ad has been opened in this launch
    // Each opens its page; a positive reward arrives 2 s later as Sharing.
    void FacebookShare(int32_t rewardCoins);
    void ShareIT();
    void YoutubeSubscribe(int32_t rewardCoins);
    void TwitterFollow(int32_t rewardCoins);
    void FBLike(int32_t rewardCoins);
    void InstagramFollow(int32_t rewardCoins);
    void ShowSocialBtns();
    void HideSocialBtns();
    void ShowLCMoreGames();
    void HideLCMoreGames();
    void GoToPush();

  private:
    bool ShowRewardVideoInTurn();
    // Opens `page`, marks `usedKey` "true" and pays a positive reward later.
    void FollowLink(const char* page, std::string_view usedKey, int32_t rewardCoins);

  public:
    bool rewardPending() const { return RewardSuccessEvent && RewardSuccessEvent.ownerAlive(); }
};

const char* PageTypeName(AdManager::PageType page);

}  // namespace td
