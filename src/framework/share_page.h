#pragma once
// SharePage: asks the player to share the game and pays ShareCoins two
// seconds after the share. Sharing sets "IsFBShared", after which the page is
// no longer offered. A scene singleton of the boot scene (SharePage::instance)
// that starts hidden; AdManager::ShowSharePopUp opens it.
//
// Sharing pays once in the life of the installation: a share with
// "IsFBShared" already "true" shares again but pays nothing.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;
class Text;

class SharePage : public Component {
  public:
    static constexpr float kCloseDelay = 2.5f;

    static Ref<SharePage> instance;

    Ref<GameObject> PopUp;     // the panel
    Ref<GameObject> CloseBtn;  // pops in late
    Ref<Text> Desc;

    void Awake() override;

    void Open();
    void Close();
    void ShareClick();
};

}  // namespace td
