/*
 * Shows one level's saved state and acts on its press. Stars and lock are read from preferences
 * under keys composed with the level number, so currentLevel must be set before Start runs. The
 * display is filled once, while a press reads the lock afresh.
 */
#include "menu/load_current_level.h"

#include <string>

#include "game/data/game_data.h"
#include "game/data/preference_keys.h"
#include "menu/loading/loading.h"
#include "menu/loading/scene_list.h"
#include "menu/menu_manager.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace td {

std::string LoadCurrentLevel::LevelLabel(int32_t level) {
    return (level <= 9 ? "0" : "") + std::to_string(level);
}

void LoadCurrentLevel::Start() {
    // Every star goes off first, so the result does not depend on how the scene left them.
    for (const Ref<GameObject>& star : stars)
        if (GameObject* s = star.get()) s->SetActive(false);
    const std::string starsKey = ComposeKey(GameData::levelStars, currentLevel);
    Debug::Log("level" + std::to_string(currentLevel) + " stars are " +
               std::to_string(PlayerPrefs::GetInt(starsKey)));
    // A saved 5 becomes 3 for good, so later readers of the key see the capped count too.
    if (PlayerPrefs::GetInt(starsKey) >= kMaxStars) PlayerPrefs::SetInt(starsKey, kMaxStars);
    const int32_t shown = PlayerPrefs::GetInt(starsKey);
    // The list size also bounds the loop, and a negative count lights nothing.
    for (int32_t i = 0; i < shown && static_cast<size_t>(i) < stars.size(); ++i)
        if (GameObject* s = stars[static_cast<size_t>(i)].get()) s->SetActive(true);

    const std::string lock = PlayerPrefs::GetString(ComposeKey(GameData::level, currentLevel));
    Debug::Log(lock);
    // The lock is only ever switched off here, so a locked level relies on the scene having it
    // enabled.
    if (lock == kUnlocked)
        if (Image* image = lockImg.get()) image->SetEnabled(false);
    if (Text* label = levelNumTxt.get()) label->text = LevelLabel(currentLevel);
}

void LoadCurrentLevel::LoadLevel() {
    if (PlayerPrefs::GetString(ComposeKey(GameData::level, currentLevel)) != kUnlocked) return;
    Debug::Log("this level is unlocked");
    // The destination and level are stored now, although the garage page comes before the game
    // scene.
    Loading::nextlevel = kGameScene;
    GameData::SetSelectedLevel(currentLevel);
    Debug::Log("selected lvl " + std::to_string(GameData::GetSelectedLevel()));
    if (MenuManager* menu = MenuManager::_instance.get()) menu->ShowVehicleSelection();
}

TD_REGISTER_COMPONENT(LoadCurrentLevel) {
    type.Field("currentLevel", &LoadCurrentLevel::currentLevel);
    type.Field("levelNumTxt", &LoadCurrentLevel::levelNumTxt);
    type.Field("lockImg", &LoadCurrentLevel::lockImg);
    type.Field("levelTheme", &LoadCurrentLevel::levelTheme);
    type.Field("stars", &LoadCurrentLevel::stars);
    type.Method("LoadLevel", &LoadCurrentLevel::LoadLevel);
}

}  // namespace td
