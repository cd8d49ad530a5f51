/*
 * Shows one follow button at a time out of four social networks, and wires separate link buttons
 * to the same kind of AdManager calls. Open fills in the coin labels and calls GetBtnDisplay,
 * which picks the next network not yet followed and stores the position after it, so the next
 * opening or click goes on from there. The keys that mark a network as followed are only read
 * here. The SocialLinkHandler types work without the controller: Start hooks the button and each
 * Follow override chooses the call.
 */
#include "framework/social_buttons.h"

#include <array>
#include <string>

#include "framework/ad_manager.h"
#include "game/data/preference_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"

namespace td {

Ref<SocialBtnsController> SocialBtnsController::instance;

namespace {

constexpr std::string_view kRotation = PrefKey("ScocialBtnType").name;
// By rotation position: 0 Facebook, 1 YouTube, 2 Twitter, 3 Instagram.
constexpr std::array<std::string_view, 4> kUsedKeys{
    PrefKey("FacebookUsed").name, PrefKey("YoutubeUsed").name, PrefKey("TwitterUsed").name,
    PrefKey("InstagramUsed").name};

// `position` must be 0 to 3, which GetBtnDisplay checks before calling. A key that was never
// written reads as "false", so the network counts as not followed.
bool Followed(int position) {
    return PlayerPrefs::GetString(kUsedKeys[static_cast<size_t>(position)], "false") != "false";
}

void Show(const Ref<GameObject>& button, bool on) {
    if (GameObject* b = button.get()) b->SetActive(on);
}

void Write(const Ref<Text>& text, int32_t coins) {
    if (Text* t = text.get()) t->text = std::to_string(coins);
}

}  // namespace

void SocialBtnsController::Awake() {
    instance = this;
    // It sits in the boot scene, over every page: hidden until a page opens it.
    gameObject().SetActive(false);
}

// Refreshes the page when something else activates the object, but not before started_ is set.
void SocialBtnsController::OnEnable() {
    if (started_) Open();
}

void SocialBtnsController::Open() {
    if (opening_) return;  // activating below enables it, which opens it again
    // Stays set until the end of this method. Without it the nested call through OnEnable would
    // also run GetBtnDisplay, and one opening could move the rotation on twice.
    opening_ = true;
    gameObject().SetActive(true);
    Write(FBCoinsTxt, FBRewardCoins);
    Write(YoutubeCoinsTxt, YoutubeRewardCoins);
    Write(TwitterCoinsTxt, TwitterRewardCoins);
    Write(InstagramCoinsTxt, InstagramRewardCoins);
    BtnType = PlayerPrefs::GetInt(kRotation, 0);
    hideAllBtns();
    GetBtnDisplay();
    opening_ = false;
}

void SocialBtnsController::Close() {
    gameObject().SetActive(false);
}

void SocialBtnsController::hideAllBtns() {
    for (const Ref<GameObject>* b : {&FacebookBtn, &YoutubeBtn, &TwitterBtn, &InstagramBtn})
        Show(*b, false);
}

// Each pass shows the button at the stored position or moves that position on by one. With 1
// stored, YouTube followed and Twitter not, the first pass stores 2, and the second shows Twitter
// and stores 3, so the next call starts at Instagram.
void SocialBtnsController::GetBtnDisplay() {
    // Must keep the order of kUsedKeys, since BtnType indexes both.
    const std::array<const Ref<GameObject>*, 4> buttons{&FacebookBtn, &YoutubeBtn, &TwitterBtn,
                                                        &InstagramBtn};
    // Six passes reach every position from any start. A key holding neither
    // "true" nor "false" counts as followed; when that leaves nothing to show,
    // the search gives up with the rotation where it found it.
    const int32_t found = PlayerPrefs::GetInt(kRotation, 0);
    for (int pass = 0; pass < 6; ++pass) {
        hideAllBtns();
        IsFoundPossibility = false;
        bool allFollowed = true;
        for (std::string_view key : kUsedKeys)
            allFollowed = allFollowed && PlayerPrefs::GetString(key, "false") == "true";
        // With all four followed no button is shown, IsFoundPossibility is false and the stored
        // position is left alone.
        if (allFollowed) return;
        BtnType = PlayerPrefs::GetInt(kRotation, 0);
        if (BtnType >= 0 && BtnType <= 3 && !Followed(BtnType)) {
            Show(*buttons[static_cast<size_t>(BtnType)], true);
            IsFoundPossibility = true;
            // BtnType keeps the position shown while the stored one is already a step ahead. After
            // Instagram the stored value is 4, which the next search wraps to 0; that costs one
            // pass, and four more cover all the positions.
            PlayerPrefs::SetInt(kRotation, BtnType + 1);
            return;
        }
        // Past Instagram wraps to Facebook; a stored position below 0 starts there too.
        BtnType = BtnType < 0 || BtnType > 3 ? 0 : BtnType + 1;
        if (BtnType > 3) BtnType = 0;
        PlayerPrefs::SetInt(kRotation, BtnType);
    }
    hideAllBtns();
    BtnType = found;
    PlayerPrefs::SetInt(kRotation, found);
}

// The display is chosen after the AdManager call, so any change the call makes to the followed
// keys counts in the choice. It is refreshed even without an AdManager. The other three clicks
// keep the same order.
void SocialBtnsController::FacebookBtnClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->FBLike(FBRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::YoutubeBtnClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->YoutubeSubscribe(YoutubeRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::TwitterBtnClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->TwitterFollow(TwitterRewardCoins);
    GetBtnDisplay();
}

void SocialBtnsController::InstagramBtnClick() {
    if (AdManager* ads = AdManager::instance.get()) ads->InstagramFollow(InstagramRewardCoins);
    GetBtnDisplay();
}

// Needs a Button on the same object; without one the handler only logs a warning and stays
// unconnected.
void SocialLinkHandler::Start() {
    Button* button = GetComponent<Button>();
    if (!button) {
        Debug::LogWarning("social link on '" + gameObject().name + "' has no button");
        return;
    }
    button->onClick.AddListener(*this, [this] {
        // AdManager is looked up at each click rather than in Start, so the two need no fixed
        // order of creation, and a click without one does nothing.
        if (AdManager* ads = AdManager::instance.get()) Follow(*ads);
    });
}

// The overrides from here on differ only in the AdManager call they make; the shared Start does
// the wiring, and RewardCoins is passed on as the reward.
void FBShareHandler::Follow(AdManager& ads) {
    ads.FacebookShare(RewardCoins);
}
void FBLikeHandler::Follow(AdManager& ads) {
    ads.FBLike(RewardCoins);
}
void YoutubeSubscribeHandler::Follow(AdManager& ads) {
    ads.YoutubeSubscribe(RewardCoins);
}
void TwitterFollowHandler::Follow(AdManager& ads) {
    ads.TwitterFollow(RewardCoins);
}
void InstagramFollowHandler::Follow(AdManager& ads) {
    ads.InstagramFollow(RewardCoins);
}

TD_REGISTER_COMPONENT(SocialBtnsController) {
    type.StaticField("instance", &SocialBtnsController::instance);
    type.Field("FacebookBtn", &SocialBtnsController::FacebookBtn);
    type.Field("YoutubeBtn", &SocialBtnsController::YoutubeBtn);
    type.Field("TwitterBtn", &SocialBtnsController::TwitterBtn);
    type.Field("InstagramBtn", &SocialBtnsController::InstagramBtn);
    type.Field("FBCoinsTxt", &SocialBtnsController::FBCoinsTxt);
    type.Field("YoutubeCoinsTxt", &SocialBtnsController::YoutubeCoinsTxt);
    type.Field("TwitterCoinsTxt", &SocialBtnsController::TwitterCoinsTxt);
    type.Field("InstagramCoinsTxt", &SocialBtnsController::InstagramCoinsTxt);
    type.Field("FBRewardCoins", &SocialBtnsController::FBRewardCoins);
    type.Field("YoutubeRewardCoins", &SocialBtnsController::YoutubeRewardCoins);
    type.Field("TwitterRewardCoins", &SocialBtnsController::TwitterRewardCoins);
    type.Field("InstagramRewardCoins", &SocialBtnsController::InstagramRewardCoins);
    type.Field("BtnType", &SocialBtnsController::BtnType);
    type.Field("IsFoundPossibility", &SocialBtnsController::IsFoundPossibility);
    type.Method("Open", &SocialBtnsController::Open);
    type.Method("Close", &SocialBtnsController::Close);
    type.Method("hideAllBtns", &SocialBtnsController::hideAllBtns);
    type.Method("GetBtnDisplay", &SocialBtnsController::GetBtnDisplay);
    type.Method("FacebookBtnClick", &SocialBtnsController::FacebookBtnClick);
    type.Method("YoutubeBtnClick", &SocialBtnsController::YoutubeBtnClick);
    type.Method("TwitterBtnClick", &SocialBtnsController::TwitterBtnClick);
    type.Method("InstagramBtnClick", &SocialBtnsController::InstagramBtnClick);
}

// RewardCoins is declared in the base, so its member pointer has the base's type; the cast turns
// it into a member pointer of the component being registered. A new handler needs its own line in
// the list below.
#define TD_SOCIAL_HANDLER(Type)                                                                   \
    TD_REGISTER_COMPONENT(Type) {                                                                 \
        type.Field("RewardCoins", static_cast<int32_t Type::*>(&SocialLinkHandler::RewardCoins)); \
    }
TD_SOCIAL_HANDLER(FBShareHandler)
TD_SOCIAL_HANDLER(FBLikeHandler)
TD_SOCIAL_HANDLER(YoutubeSubscribeHandler)
TD_SOCIAL_HANDLER(TwitterFollowHandler)
TD_SOCIAL_HANDLER(InstagramFollowHandler)
#undef TD_SOCIAL_HANDLER

}  // namespace td
