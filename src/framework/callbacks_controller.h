#pragma once
// CallbacksController: the reward dispatch. Coins of every origin (rewarded
// videos, the welcome gift, rating, sharing, social links, opened reminders)
// land on the saved balance here, and most of them open the coins popup. A
// scene singleton of the boot scene, reached through
// CallbacksController::instance.

#include <cstdint>

#include "framework/ad_manager.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class CallbacksController : public Component {
  public:
    using RewardType = AdManager::RewardType;
    using RewardDescType = AdManager::RewardDescType;

    static Ref<CallbacksController> instance;

    void Awake() override;

    // Adds `coins` to the balance at once (kept within the 32-bit range), then
    // opens the coins popup unless the reward is the welcome gift or a
    // watch-again video, whose pages say it themselves.
    void AddCoins(int32_t coins, RewardDescType rewardDescType, RewardType rewardType);

    // The end of a rewarded video that had no callback: pays what the facade's
    // VideoRewardType says (only Coins pays here).
    void VideoRewardCallback(bool isRewarded);
};

}  // namespace td
