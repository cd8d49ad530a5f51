#include "game/game_manager.h"

#include "game/level_manager.h"
#include "menu/settings/audio_manager.h"
#include "platform/engine/reflection.h"
#include "platform/vehicle/kvd_scene_manager.h"

namespace td {

void GameManager::Awake() {
    _instance = this;
}

void GameManager::OnDestroy() {
    // This one reads as destroyed by now: forget it quietly, unless a newer
    // one has taken over.
    if (!_instance.Peek()) _instance.Reset();
}

TD_REGISTER_COMPONENT(GameManager) {
    type.Field("testing", &GameManager::testing);
    type.Field("airPortTheme1", &GameManager::airPortTheme1);
    type.Field("airPortTheme2", &GameManager::airPortTheme2);
    type.Field("desertTheme1", &GameManager::desertTheme1);
    type.Field("desertTheme2", &GameManager::desertTheme2);
    type.Field("sceneManager", &GameManager::sceneManager);
    type.Field("levelManager", &GameManager::levelManager);
    type.Field("playerVehicles", &GameManager::playerVehicles);
    type.Field("currentPlayer", &GameManager::currentPlayer);
    type.Field("Levels", &GameManager::Levels);
    type.Field("hitCount", &GameManager::hitCount);
    type.Field("flagCollectedCount", &GameManager::flagCollectedCount);
    type.StaticField("_instance", &GameManager::_instance);
    type.Field("audioManager", &GameManager::audioManager);
    type.Field("starsCollected", &GameManager::starsCollected);
    type.Field("skyBoxes", &GameManager::skyBoxes);
    type.Field("tutorialCount", &GameManager::tutorialCount);
    type.StaticField("isLevelComplete", &GameManager::isLevelComplete);
    type.StaticField("isLevelFailed", &GameManager::isLevelFailed);
}

}  // namespace td
