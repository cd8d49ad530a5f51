#pragma once
// WelcomeGiftPage: the gift of the very first launch. The boot opens it
// (AdManager::LoadFirstScene, which marks the gift given first, so it comes
// once in the life of the installation) and waits; the claim pays
// WelcomeGiftReward without the coins popup, and the close lets the boot go
// on to the menu. A scene singleton of the boot scene that starts hidden.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;
class Text;

class WelcomeGiftPage : public Component {
  public:
    static Ref<WelcomeGiftPage> instance;

    Ref<GameObject> PopUp;     // the panel that slides in
    Ref<GameObject> ClaimBtn;  // carries the claim button
    Ref<Text> Desc;            // the page's own wording

    void Awake() override;
    void OnDestroy() override;

    void Open();
    void Close();
    void claimBtnClick();
};

}  // namespace td
