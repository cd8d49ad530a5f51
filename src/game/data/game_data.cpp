/*
 * Passes a few integer settings straight to and from the preference store. Values are not checked
 * against a range here, so callers must do that.
 */
#include "game/data/game_data.h"

#include "platform/prefs/player_prefs.h"

namespace td {

int32_t GameData::GetSelectedCar() {
    return PlayerPrefs::GetInt(selectedCar);
}
void GameData::SetSelectedCar(int32_t indx) {
    PlayerPrefs::SetInt(selectedCar, indx);
}

int32_t GameData::GetSelectedLevel() {
    return PlayerPrefs::GetInt(selectedLevel);
}
void GameData::SetSelectedLevel(int32_t indx) {
    PlayerPrefs::SetInt(selectedLevel, indx);
}

// By the key table 0 means music on, so a missing key leaves it on.
int32_t GameData::GetMusicKey() {
    return PlayerPrefs::GetInt(musicKey);
}
void GameData::SetMusicKey(int32_t num) {
    PlayerPrefs::SetInt(musicKey, num);
}

int32_t GameData::GetSoundKey() {
    return PlayerPrefs::GetInt(soundKey);
}
void GameData::SetSoundKey(int32_t num) {
    PlayerPrefs::SetInt(soundKey, num);
}

}  // namespace td
