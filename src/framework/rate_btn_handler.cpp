/*
 * Opens the rate page on a click and makes the button non-interactive once the page reports
 * success. Start sets the state from the saved answer and listens for clicks only if the player
 * has not rated; OnEnable and OnDisable tie the page's event to the time the component is enabled.
 */
#include "framework/rate_btn_handler.h"

#include "framework/ad_manager.h"
#include "game/data/preference_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"

namespace td {

void RateBtnHandler::Start() {
    if (PlayerPrefs::GetString(PrefKey("IsRated").name, "false") == "true") {
        SetInteractable(false);
        return;
    }
    SetInteractable(true);
    if (Button* button = GetComponent<Button>())
        button->onClick.AddListener(*this, [this] { RateClicked(); });
}

void RateBtnHandler::OnEnable() {
    // Zero means not subscribed, so a repeated enable cannot add a second callback.
    if (subscription_ == 0)
        subscription_ = RatePage::RateSuccessCallBack.Add(*this, [this] { SuccessCallBack(); });
}

void RateBtnHandler::OnDisable() {
    RatePage::RateSuccessCallBack.Remove(subscription_);
    // Back to zero, or the next OnEnable would skip subscribing and miss the page's success.
    subscription_ = 0;
}

void RateBtnHandler::RateClicked() {
    if (AdManager* ads = AdManager::instance.get())
        ads->ShowRatePopUp();
    else
        Debug::LogError("rate button with no AdManager in the game");
}

void RateBtnHandler::SuccessCallBack() {
    SetInteractable(false);
}

void RateBtnHandler::FailCallBack() {
    SetInteractable(true);
}

void RateBtnHandler::SetInteractable(bool interactable) {
    if (Button* button = GetComponent<Button>()) button->interactable = interactable;
}

TD_REGISTER_COMPONENT(RateBtnHandler) {
    type.Method("RateClicked", &RateBtnHandler::RateClicked);
    type.Method("SuccessCallBack", &RateBtnHandler::SuccessCallBack);
    type.Method("FailCallBack", &RateBtnHandler::FailCallBack);
}

}  // namespace td
