#pragma once
// GameData: the names through which the game addresses its saved state, and the
// few typed shortcuts over them. Static members only; nothing creates one.
// Each name is taken from the preference key table, so a name here that the
// table does not declare does not compile.

#include <cstdint>
#include <string_view>

#include "game/data/preference_keys.h"

namespace td {

class GameData {
  public:
    GameData() = delete;

    static constexpr std::string_view totalUnlockedLevels = PrefKey("totalUnlockedLevels").name;
    static constexpr std::string_view selectedCar = PrefKey("selectedCar").name;
    static constexpr std::string_view selectedLevel = PrefKey("selectedLevel").name;
    static constexpr std::string_view totalScore = PrefKey("totalScore").name;
    static constexpr std::string_view totalMoney = PrefKey("totalMoney").name;
    static constexpr std::string_view soundKey = PrefKey("soundKey").name;
    static constexpr std::string_view musicKey = PrefKey("musicKey").name;
    static constexpr std::string_view level = PrefKey("level").name;  // prefix: level + N
    static constexpr std::string_view car = PrefKey("car").name;      // prefix: car + N
    static constexpr int32_t totalLevels = 30;
    static constexpr int32_t totalCars = 20;
    static constexpr std::string_view levelkill = PrefKey("levelkill").name;
    static constexpr std::string_view levelscore = PrefKey("levelscore").name;
    static constexpr std::string_view gameType = PrefKey("gameType").name;
    static constexpr std::string_view raceType = PrefKey("raceType").name;
    static constexpr std::string_view checkPointType = PrefKey("checkPointType").name;
    static constexpr std::string_view flagType = PrefKey("flagType").name;
    static constexpr std::string_view firstTimeTutorial = PrefKey("firstTimeTutorial").name;
    static constexpr std::string_view levelStars = PrefKey("levelStars").name;  // prefix
    static constexpr std::string_view soundVolume = PrefKey("soundVolume").name;

    // Plain integer reads and writes; a missing key reads 0.
    static int32_t GetSelectedCar();
    static void SetSelectedCar(int32_t indx);
    static int32_t GetSelectedLevel();
    static void SetSelectedLevel(int32_t indx);
    static int32_t GetMusicKey();
    static void SetMusicKey(int32_t num);
    static int32_t GetSoundKey();
    static void SetSoundKey(int32_t num);
};

}  // namespace td
