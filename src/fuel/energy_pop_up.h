#pragma once
// EnergyPopUp: the refill popup. Its title says whether the tank is full; its
// button asks for a rewarded video that pays one fuel. The video's answer is
// bound to the popup, so an answer after the popup is gone pays nothing.
// When no video can be shown the popup stays open and the fuel as it was.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class Text;

class EnergyPopUp : public Component {
  public:
    static constexpr const char* kRefillTitle = "REFILL FUEL";
    static constexpr const char* kFullTitle = "FUEL FULL";
    static constexpr const char* kRewardToast = "+1 Fuel Successful...";

    Ref<Text> refillText;  // the title

    void OnEnable() override;

    void WatchVideoToRefil();
    // +1 fuel and a refresh of every fuel display.
    void RewardEnergies();
    // The close button.
    void Close();
};

}  // namespace td
