/*
 * Copies the facade's pictures onto a row of slots and shows one slot per opening, with the last
 * index kept in the preferences. CreateMGList has to run before Open for the rotation to advance:
 * while MgListCount is 0, SetMGList falls back to slot 0 each time. Pictures and slots are paired
 * by index, and a click looks its link up by index as well.
 */
#include "framework/lc_more_games.h"

#include <string>

#include "framework/ad_manager.h"
#include "game/data/preference_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/webview/web_view_activity.h"
#include "platform/ui/image.h"

namespace td {

Ref<LCMoreGames> LCMoreGames::instance;

namespace {

constexpr std::string_view kLastShown = PrefKey("LastShownMGIndex").name;

}  // namespace

void LCMoreGames::Awake() {
    instance = this;
    IsCreatedMGList = false;
    gameObject().SetActive(false);
}

void LCMoreGames::CreateMGList(int32_t count) {
    const AdManager* ads = AdManager::instance.get();
    MgListCount = count;
    IsCreatedMGList = true;
    // The count and the flag are set even without a facade; only the pictures are left out.
    if (!ads) return;
    for (size_t i = 0; i < ads->MgImgList.size(); ++i) {
        if (i >= MGList.size()) {
            Debug::LogWarning("more-games strip: " + std::to_string(ads->MgImgList.size()) +
                              " pictures for " + std::to_string(MGList.size()) + " slots");
            break;
        }
        GameObject* slot = MGList[i].get();
        Image* image = slot ? slot->GetComponent<Image>() : nullptr;
        if (image) image->texture = ads->MgImgList[i];
    }
}

void LCMoreGames::Open() {
    const AdManager* ads = AdManager::instance.get();
    // With no downloaded pictures the strip stays hidden, and the stored index does not move.
    if (!ads || ads->MgImgList.empty()) return;
    gameObject().SetActive(true);
    for (const Ref<GameObject>& slot : MGList)
        if (GameObject* s = slot.get()) s->SetActive(false);
    // The slots were all hidden just above, so the one switched on here is the only one showing.
    SetMGList();
}

void LCMoreGames::SetMGList() {
    if (MGList.empty()) return;
    // With nothing stored, -1 + 1 starts at slot 0. With three slots and a count of 3, a stored 2
    // gives 3, which wraps to 0.
    int32_t i = PlayerPrefs::GetInt(kLastShown, -1) + 1;
    // A stored slot outside the strip (another build's, or edited) starts over.
    if (i >= MgListCount || i < 0 || static_cast<size_t>(i) >= MGList.size()) i = 0;
    if (GameObject* slot = MGList[static_cast<size_t>(i)].get()) slot->SetActive(true);
    PlayerPrefs::SetInt(kLastShown, i);
}

void LCMoreGames::Close() {
    gameObject().SetActive(false);
}

void LCMoreGames::MGBtnClick(int32_t index) {
    const AdManager* ads = AdManager::instance.get();
    // The index is checked against the links, whose number may differ from the number of slots.
    if (!ads || index < 0 || static_cast<size_t>(index) >= ads->MgLinkToList.size()) return;
    if (webview::WebViewActivity* activity = webview::CurrentWebView())
        activity->OpenURL(ads->MgLinkToList[static_cast<size_t>(index)]);
}

TD_REGISTER_COMPONENT(LCMoreGames) {
    type.StaticField("instance", &LCMoreGames::instance);
    type.Field("MGList", &LCMoreGames::MGList);
    type.Field("IsCreatedMGList", &LCMoreGames::IsCreatedMGList);
    type.Field("MgListCount", &LCMoreGames::MgListCount);
    type.Method("CreateMGList", &LCMoreGames::CreateMGList);
    type.Method("Open", &LCMoreGames::Open);
    type.Method("SetMGList", &LCMoreGames::SetMGList);
    type.Method("Close", &LCMoreGames::Close);
    type.Method("MGBtnClick", &LCMoreGames::MGBtnClick);
}

}  // namespace td
