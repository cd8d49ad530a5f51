/*
 * Awake leaves full-screen mode and schedules ShowFullScreen by name, which returns to it and only
 * then writes the flag Awake tests, so a run that ends in between repeats the switch next launch.
 */
#include "framework/full_screen_controller.h"

#include "game/data/preference_keys.h"
#include "platform/engine/reflection.h"
#include "platform/engine/screen.h"
#include "platform/prefs/player_prefs.h"

namespace td {

void FullScreenController::Awake() {
    if (PlayerPrefs::GetInt(PrefKey("EnableFullScreen").name, 0) != 0) return;
    Screen::SetFullScreen(false);
    Invoke("ShowFullScreen", kReenterDelay);
}

void FullScreenController::ShowFullScreen() {
    Screen::SetFullScreen(true);
    PlayerPrefs::SetInt(PrefKey("EnableFullScreen").name, 1);
}

TD_REGISTER_COMPONENT(FullScreenController) {
    type.Method("ShowFullScreen", &FullScreenController::ShowFullScreen);
}

}  // namespace td
