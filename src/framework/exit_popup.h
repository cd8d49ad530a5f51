#pragma once
// ExitPopUp: answers the device's back key (Escape, a pad's Back) that no
// page of the game takes for itself. Offline, and with no web page showing,
// it toggles the native exit panel (yes / no); online it hands the key to the
// web view, which closes a showing web page or opens the studio's exit page
// (ExitLink), and with no ExitLink it uses the native panel too. A scene
// singleton of the boot scene (ExitPopUp::instance); it stays active to
// watch the key and hides only its panel, ExitInNoNet.
//
// Pages with a back of their own (the menu's pages, the level's pause) keep
// the key: the menu hands it here from its main page, where it has nowhere
// further to go.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;

class ExitPopUp : public Component {
  public:
    static constexpr float kYesDelay = 0.4f;
    static constexpr float kNoDelay = 0.5f;

    static Ref<ExitPopUp> instance;

    Ref<GameObject> ExitInNoNet;  // the native exit panel's root
    Ref<GameObject> PopUp;        // the panel that slides in
    Ref<GameObject> YesBtn;
    Ref<GameObject> NoBtn;
    bool isNativeExtiOpened = false;

    void Awake() override;
    // After every page has read its keys, so a key a page took is not
    // answered twice.
    void LateUpdate() override;

    // What the back key does here (the watcher and the menu call it).
    void BackKeyPressed();
    void NoClick();
    void YesClick();

  private:
    void ToggleNativePanel();
};

}  // namespace td
