/*
 * Shows the stored fuel count as text and as a bar, and brings that count into the tank's range on
 * each refresh. The count is read from the saved data each time, so several displays can stand
 * side by side without sharing state.
 */
#include "fuel/total_energy.h"

#include <string>

#include "fuel/fuel_store.h"
#include "game/data/preference_keys.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace td {

void TotalEnergy::Start() {
    Show(ReadEnergies());
    // The method is named as text and has to match the name registered below.
    Invoke("AssignHealth", kFirstRefreshDelay);
}

void TotalEnergy::AssignHealth() {
    constexpr std::string_view kAssigned = PrefKey("energyAssignKey").name;
    if (PlayerPrefs::GetInt(kAssigned) == 0) {
        // Replaces whatever count is stored instead of adding to it; the flag set next keeps later
        // refreshes from granting again.
        WriteEnergies(kStartingEnergy);
        PlayerPrefs::SetInt(kAssigned, 1);
    }
    // A count of 13 becomes 10, while 9 is left alone.
    if (ReadEnergies() > kMaxEnergy - 1) WriteEnergies(kMaxEnergy);
    Show(ReadEnergies());
}

void TotalEnergy::ShowAnim() {
    if (GameObject* anim = fuelUsedAnimation.get()) anim->SetActive(true);
}

void TotalEnergy::Show(int32_t count) {
    if (Text* text = totalEnergy.get())
        text->text = std::to_string(count) + "/" + std::to_string(maxEnergy);
    if (Image* bar = energyBar.get())
        bar->fillAmount = maxEnergy > 0 ? static_cast<float>(count) / maxEnergy : 0.0f;
}

TD_REGISTER_COMPONENT(TotalEnergy) {
    type.Field("totalEnergy", &TotalEnergy::totalEnergy);
    type.Field("maxEnergy", &TotalEnergy::maxEnergy);
    type.Field("energyBar", &TotalEnergy::energyBar);
    type.Field("fuelUsedAnimation", &TotalEnergy::fuelUsedAnimation);
    type.Method("AssignHealth", &TotalEnergy::AssignHealth);
    type.Method("ShowAnim", &TotalEnergy::ShowAnim);
    type.Method("GainSomethingByTime", &TotalEnergy::GainSomethingByTime);
}

}  // namespace td
