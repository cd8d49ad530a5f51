/*
 * Offers fuel in return for a rewarded video. The facade gets a callback that, if the reward was
 * earned, adds the fuel, refreshes the displays, hides the popup and shows a toast.
 */
#include "fuel/energy_pop_up.h"

#include <string>

#include "framework/ad_manager.h"
#include "fuel/fuel_store.h"
#include "fuel/total_energy.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/ui/text.h"

namespace td {

void EnergyPopUp::OnEnable() {
    // Chosen at each enabling: one below kMaxEnergy shows the refill title, exactly kMaxEnergy the
    // full one.
    if (Text* title = refillText.get())
        title->text = ReadEnergies() < kMaxEnergy ? kRefillTitle : kFullTitle;
}

void EnergyPopUp::WatchVideoToRefil() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) {
        Debug::LogError("fuel refill video asked for with no AdManager in the game");
        return;
    }
    const bool shown =
        ads->ShowRewardVideoWithCallback(RewardVideoCallback(*this, [this](bool rewarded) {
            if (!rewarded) return;
            RewardEnergies();
            gameObject().SetActive(false);
            // The facade is looked up again because it may have gone while the video played.
            if (AdManager* facade = AdManager::instance.get()) facade->ShowToast(kRewardToast);
        }));
    // `shown` says only whether a video was presented; the reward is decided in the callback.
    if (!shown)
        Debug::Log("no rewarded video for the fuel refill; fuel stays at " +
                   std::to_string(ReadEnergies()));
}

void EnergyPopUp::RewardEnergies() {
    AddEnergies(kRewardedRefill);
    // The displays are told to update because AddEnergies is not given them.
    for (TotalEnergy* display : TotalEnergy::All()) display->AssignHealth();
}

void EnergyPopUp::Close() {
    gameObject().SetActive(false);
}

TD_REGISTER_COMPONENT(EnergyPopUp) {
    type.Field("refillText", &EnergyPopUp::refillText);
    type.Method("WatchVideoToRefil", &EnergyPopUp::WatchVideoToRefil);
    type.Method("RewardEnergies", &EnergyPopUp::RewardEnergies);
    type.Method("Close", &EnergyPopUp::Close);
}

}  // namespace td
