#pragma once
// CoinsAddedPopUp: thanks the player for a reward, shows the amount, and
// offers one more rewarded video for RewardToWatchAnotherVideo coins. A scene
// singleton of the boot scene (CoinsAddedPopUp::instance) that starts hidden.
//
// Its animations run in real time: the popup may open while the game is
// paused, and must still arrive and become closable.

#include <cstdint>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class GameObject;
class Text;

class CoinsAddedPopUp : public Component {
  public:
    static constexpr float kCloseDelay = 2.5f;

    static Ref<CoinsAddedPopUp> instance;

    Ref<GameObject> PopUp;     // the panel that slides in
    Ref<GameObject> CloseBtn;  // pops in late
    Ref<Text> Desc;            // the thank-you line
    Ref<Text> RewardDesc;      // the reward line

    void Awake() override;

    // Shows the popup for `Coins` coins; `rewardType` carries the reason, an
    // AdManager::RewardDescType value. A second Open replays it with the new texts.
    void Open(int32_t Coins, int32_t rewardType);
    void Close();
    void WatchVideoClick();

    // The thank-you line for a reason, or null when the reason keeps the line
    // as it is (the welcome gift, unknown values).
    static const char* ThankYouLine(int32_t reason);
};

}  // namespace td
