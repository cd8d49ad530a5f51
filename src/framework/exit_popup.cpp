/*
 * Decides what a back key that reaches the popup does, and runs the native yes / no panel. The key
 * comes from LateUpdate or from a direct call to BackKeyPressed, such as the panel's navigator
 * makes, and goes on to the web view or to ToggleNativePanel. isNativeExtiOpened records whether
 * the panel is open, so code that shows or hides ExitInNoNet must change the flag with it.
 */
#include "framework/exit_popup.h"

#include "framework/ad_manager.h"
#include "framework/popup_motion.h"
#include "framework/web_view_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween.h"
#include "platform/ui/focus_navigator.h"

namespace td {

Ref<ExitPopUp> ExitPopUp::instance;

void ExitPopUp::Awake() {
    instance = this;
    if (GameObject* panel = ExitInNoNet.get()) panel->SetActive(false);
    isNativeExtiOpened = false;
}

void ExitPopUp::LateUpdate() {
    const bool back =
        Input::GetKeyDown(KeyCode::Escape) || Input::GetGamepadButtonDown(GamepadButton::Back);
    // While the panel is open its navigator also answers back with BackKeyPressed; answering the
    // same press here too would close the panel and open it again.
    if (!back || FocusNavigator::KeyTakenThisFrame()) return;
    BackKeyPressed();
}

void ExitPopUp::BackKeyPressed() {
    AdManager* ads = AdManager::instance.get();
    // With no AdManager the game counts as offline.
    const bool online = ads && ads->isWifi_OR_Data_Availble();
    WebViewController* web = WebViewController::instance.get();
    const bool webShowing = web && (web->showWebView || web->showExitView);
    if (!online && !webShowing) {
        ToggleNativePanel();
        return;
    }
    // Reached online, or offline with a web page showing: an open native panel is closed before
    // the web view gets the key.
    if (isNativeExtiOpened) {
        ToggleNativePanel();
        return;
    }
    if (ads && !ads->ExitLink.empty()) {
        if (web) {
            web->BackPressedAction();
            return;
        }
        Debug::LogWarning(
            "back key: no WebViewController for the exit page; the native panel instead");
    }
    ToggleNativePanel();
}

void ExitPopUp::ToggleNativePanel() {
    GameObject* panel = ExitInNoNet.get();
    if (isNativeExtiOpened) {
        if (panel) panel->SetActive(false);
        isNativeExtiOpened = false;
        return;
    }
    if (panel) panel->SetActive(true);
    // A panel closed during its entry can leave tweens unfinished, so they are cancelled and the
    // buttons put back to full scale before the entry starts again.
    if (GameObject* popUp = PopUp.get()) {
        Tweens::CancelAll(*popUp);
        popup_motion::PanelSlideIn(*popUp);
    }
    for (GameObject* button : {YesBtn.get(), NoBtn.get()}) {
        if (!button) continue;
        Tweens::CancelAll(*button);
        button->transform().localScale = Vec3(1.0f);
    }
    if (GameObject* yes = YesBtn.get()) popup_motion::ButtonPopIn(*yes, kYesDelay);
    if (GameObject* no = NoBtn.get()) popup_motion::ButtonPopIn(*no, kNoDelay);
    isNativeExtiOpened = true;
}

// Closes outright instead of toggling, so a second call leaves the panel closed.
void ExitPopUp::NoClick() {
    if (GameObject* panel = ExitInNoNet.get()) panel->SetActive(false);
    isNativeExtiOpened = false;
}

void ExitPopUp::YesClick() {
    Debug::Log("exit popup: quitting the game");
    Engine::Current().RequestQuit();
}

TD_REGISTER_COMPONENT(ExitPopUp) {
    type.StaticField("instance", &ExitPopUp::instance);
    type.Field("ExitInNoNet", &ExitPopUp::ExitInNoNet);
    type.Field("PopUp", &ExitPopUp::PopUp);
    type.Field("YesBtn", &ExitPopUp::YesBtn);
    type.Field("NoBtn", &ExitPopUp::NoBtn);
    type.Field("isNativeExtiOpened", &ExitPopUp::isNativeExtiOpened);
    type.Method("BackKeyPressed", &ExitPopUp::BackKeyPressed);
    type.Method("NoClick", &ExitPopUp::NoClick);
    type.Method("YesClick", &ExitPopUp::YesClick);
}

}  // namespace td
