/*
 * Runs the share popup: Open shows it, and ShareClick shares through AdManager, schedules the
 * coins and closes it. The "IsFBShared" preference is the only record of an earlier share, so it
 * decides whether a click pays.
 */
#include "framework/share_page.h"

#include <string>

#include "framework/ad_manager.h"
#include "framework/popup_motion.h"
#include "game/data/preference_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"

namespace td {

Ref<SharePage> SharePage::instance;

namespace {

constexpr float kShareCoinsDelay = 2.0f;

// The share itself, through the facade's FacebookShare with no reward of
// its own (the page pays).
void Share(AdManager& ads) {
    ads.FacebookShare(0);
}

}  // namespace

// The instance is set before the page hides itself, so that it can be found and opened while
// inactive.
void SharePage::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void SharePage::Open() {
    gameObject().SetActive(true);
    // An empty ShareDesc keeps the text the label already has.
    if (AdManager* ads = AdManager::instance.get(); ads && !ads->ShareDesc.empty())
        if (Text* desc = Desc.get()) desc->text = ads->ShareDesc;
    if (GameObject* panel = PopUp.get()) popup_motion::PanelSlideIn(*panel);
    // The close button gets its own animation, delayed by kCloseDelay, separate from the panel's
    // slide.
    if (GameObject* close = CloseBtn.get()) popup_motion::ButtonPopIn(*close, kCloseDelay);
}

void SharePage::Close() {
    gameObject().SetActive(false);
}

void SharePage::ShareClick() {
    const std::string key(PrefKey("IsFBShared").name);
    // Read before the write below; the other way round each share would look already paid.
    const bool paidBefore = PlayerPrefs::GetString(key, "false") == "true";
    PlayerPrefs::SetString(key, "true");
    if (AdManager* ads = AdManager::instance.get()) {
        Share(*ads);
        if (ads->ShareCoins > 0 && !paidBefore)
            ads->StartAddCoinsWithDelay(kShareCoinsDelay, ads->ShareCoins,
                                        AdManager::RewardDescType::Sharing);
        else if (paidBefore)
            Debug::Log("shared again: sharing was paid before");
    } else {
        Debug::LogError("share page with no AdManager in the game");
    }
    Close();
}

TD_REGISTER_COMPONENT(SharePage) {
    type.StaticField("instance", &SharePage::instance);
    type.Field("PopUp", &SharePage::PopUp);
    type.Field("CloseBtn", &SharePage::CloseBtn);
    type.Field("Desc", &SharePage::Desc);
    type.Method("Open", &SharePage::Open);
    type.Method("Close", &SharePage::Close);
    type.Method("ShareClick", &SharePage::ShareClick);
}

}  // namespace td
