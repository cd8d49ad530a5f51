/*
 * Shows one garage car at a time, chosen by vehicleIndx, a slot from 0 to 19, while the saved data
 * counts cars from 1, so slot 4 is car 5. Browsing ends in ShowCurrentVehicleSlot, which reads
 * ownership and coins afresh from the saved data and sets the buttons to match. Buying writes the
 * unlock, the coin total and the selected car in one call. Starting a level is a timed chain:
 * LoadGame spends the fuel, OnLoadGame follows 0.5 s later with the transition, and DisplayLoading
 * loads the loading scene 0.5 s after that.
 */
#include "menu/menu_manager.h"

// MenuManager's garage: browsing the cars, buying one with coins and
// starting the level with it (the fuel it costs, the loading scene).

#include <algorithm>
#include <string>

#include "fuel/fuel_store.h"
#include "fuel/total_energy.h"
#include "game/data/coin_total.h"
#include "game/data/game_data.h"
#include "game/data/preference_keys.h"
#include "menu/loading/scene_list.h"
#include "menu/menu_objects.h"
#include "menu/settings/audio_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"

namespace td {

using menu_detail::RefreshFuelDisplay;
using menu_detail::SetActive;

// ---- garage ----

void MenuManager::CheckVehicleIndex() {
    // Locks the browse buttons for 0.7 s while the new car turns in. Cancelling the pending
    // EnableClick first makes the lock count from this call; otherwise a timer left by an earlier
    // call could end it too soon.
    canClick = false;
    CancelInvoke("EnableClick");
    Invoke("EnableClick", kBrowseLock);
    vehicleIndx = std::clamp(vehicleIndx, 0, kCars - 1);
    ShowCurrentVehicleSlot();
}

void MenuManager::ShowCurrentVehicle() {
    const int32_t saved = GameData::GetSelectedCar();
    // Saved car 7 becomes slot 6. A saved 0 gives -1, which the clamp raises to slot 0, so car 1
    // is shown.
    vehicleIndx = std::clamp(saved - 1, 0, kCars - 1);
    ShowCurrentVehicleSlot();
}

void MenuManager::ShowCurrentVehicleSlot() {
    const size_t slot = static_cast<size_t>(vehicleIndx);
    // Hiding all cars and panels first means the previous slot needn't be known, whichever way the
    // index was changed.
    for (const Ref<GameObject>& car : AllVehicles) SetActive(car, false);
    for (const Ref<GameObject>& panel : specs) SetActive(panel, false);
    if (slot < AllVehicles.size())
        if (GameObject* car = AllVehicles[slot].get()) {
            car->SetActive(true);
            Tweens::RotateFrom(*car, Vec3(0.0f, 270.0f, 0.0f), 1.0f).SetEase(Ease::EaseOutExpo);
        }
    if (slot < specs.size())
        if (GameObject* panel = specs[slot].get()) {
            panel->SetActive(true);
            // The tween starts from zero height but keeps the panel's own width and depth, so it
            // unfolds upright to the scale it was placed with.
            const Vec3 placed = panel->transform().localScale;
            Tweens::ScaleFrom(*panel, Vec3(placed.x, 0.0f, placed.z), 1.0f)
                .SetEase(Ease::EaseOutExpo)
                .SetDelay(0.1f);
        }
    if (Text* cost = carCostTxt.get()) cost->text = std::to_string(CarCost(vehicleIndx));
    // Play and buy exclude each other: an owned car shows play, any other shows buy and the cost
    // patch.
    const bool owned = CarOwned(vehicleIndx);
    SetActive(playBtn, owned);
    SetActive(purchaseBtn, !owned);
    SetActive(costPatch, !owned);
    SetCoinTexts(ReadCoinTotal());
}

void MenuManager::OnNext() {
    if (!canClick) return;
    // Browsing stops at the ends instead of wrapping. At slot 19 the index stays, yet
    // CheckVehicleIndex still runs, so car 20 is shown again and the lock starts.
    if (vehicleIndx < kCars - 1) ++vehicleIndx;
    CheckVehicleIndex();
}

void MenuManager::OnPrev() {
    if (!canClick) return;
    if (vehicleIndx > 0) --vehicleIndx;
    CheckVehicleIndex();
}

void MenuManager::ShowPurchasePopUp() {
    if (CarOwned(vehicleIndx)) return;
    // The price is checked before the popup opens, so the player isn't asked to confirm what they
    // can't pay. BuyCar repeats both checks because it can be called without the popup.
    if (ReadCoinTotal() < CarCost(vehicleIndx)) {
        Refuse("Not enough coins: " + std::to_string(CarCost(vehicleIndx)) + " needed");
        return;
    }
    SetActive(purchasePopUp, true);
}

void MenuManager::HidePurchasePopUp() {
    SetActive(purchasePopUp, false);
}

void MenuManager::BuyCar() {
    const int32_t price = CarCost(vehicleIndx);
    const int32_t carNumber = vehicleIndx + 1;
    // A second press of buy (or one on a car already owned) would charge the
    // price again for nothing.
    if (CarOwned(vehicleIndx)) {
        Debug::Log("car " + std::to_string(carNumber) + " is already yours");
        SetActive(purchasePopUp, false);
        return;
    }
    if (ReadCoinTotal() < price) {
        Refuse("Not enough coins: " + std::to_string(price) + " needed");
        return;
    }
    Debug::Log("can buy this car for " + std::to_string(price));
    PlayerPrefs::SetString(ComposeKey(GameData::car, carNumber), kUnlocked);
    // The new total comes back from the same call that charges the price: 5000 coins less 3000
    // gives 2000, which goes to the coin texts without another read.
    const int32_t balance = AddToCoinTotal(-static_cast<int64_t>(price));
    GameData::SetSelectedCar(carNumber);
    SetCoinTexts(balance);
    // The buttons are switched directly here, since ShowCurrentVehicleSlot would play the car's
    // turn and the panel's unfolding again.
    SetActive(playBtn, true);
    SetActive(purchaseBtn, false);
    SetActive(costPatch, false);
    SetActive(purchasePopUp, false);
    Debug::Log("now selected car is " + std::to_string(carNumber));
    SetActive(purchaseParticle, true);
    Invoke("DisableParticle", kPurchaseEffect);
}

// Fuel is tested before ownership, so a player short of fuel gets the refill popup whichever car
// is shown. The spending comes after both tests, so a refused press costs nothing, and
// loadingGame_ is set after the spending, so the player can press again once the reason for the
// refusal is gone.
void MenuManager::LoadGame() {
    if (loadingGame_) return;
    if (ReadEnergies() < kPlayCost) {
        Debug::Log("no life to play game");
        ShowRefilPopUp();
        return;
    }
    // The play button is hidden on a car not owned; a press that reaches
    // here anyway must not drive it for free.
    if (!CarOwned(vehicleIndx)) {
        Refuse("Buy this car first");
        return;
    }
    if (!SpendEnergies(kPlayCost)) {
        ShowRefilPopUp();
        return;
    }
    loadingGame_ = true;
    RefreshFuelDisplay(energyBar);
    RefreshFuelDisplay(energyBarLs);
    Invoke("OnLoadGame", kPageSwitch);
    if (GameObject* display = energyBar.get())
        if (TotalEnergy* fuel = display->GetComponent<TotalEnergy>()) fuel->ShowAnim();
    if (AudioManager* audio = audioManager.get()) audio->PlaySound(kPlaySound);
}

// Browsing doesn't save the car; it becomes the selected one here or in BuyCar.
void MenuManager::OnLoadGame() {
    GameData::SetSelectedCar(vehicleIndx + 1);
    Transition();
    Invoke("DisplayLoading", kPageSwitch);
}

void MenuManager::DisplayLoading() {
    // The level button named the game scene; without one in this visit the
    // destination is whatever was last asked for, as the loading scene keeps it.
    Engine::Current().scenes().LoadScene(kLoadingScene);
}

void MenuManager::EnableClick() {
    canClick = true;
}

void MenuManager::DisableParticle() {
    SetActive(purchaseParticle, false);
}

void MenuManager::HideRefusal() {
    if (Text* text = refusalTxt.get()) text->gameObject().SetActive(false);
}

// Reads the same key BuyCar writes, numbered from 1. Any stored text other than kUnlocked counts
// as not owned.
bool MenuManager::CarOwned(int32_t slot) const {
    return PlayerPrefs::GetString(ComposeKey(GameData::car, slot + 1)) == kUnlocked;
}

// A slot without an entry in carCosts costs 0. A negative entry is raised to 0 as well, since
// BuyCar negates the price and would otherwise add coins.
int32_t MenuManager::CarCost(int32_t slot) const {
    const size_t i = static_cast<size_t>(slot);
    return slot >= 0 && i < carCosts.size() ? std::max(carCosts[i], 0) : 0;
}

}  // namespace td
