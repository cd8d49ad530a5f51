/*
 * Pins the preference key strings and game limits, then checks that the typed getters and setters
 * use the right key in the installed store.
 */
#include "game/data/game_data.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/prefs/memory_preference_store.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

// Saved games are found by these strings, so a changed one would leave existing values unread.
TEST(GameData, NameFieldsHoldTheirOwnNames) {
    EXPECT_EQ(GameData::totalUnlockedLevels, "totalUnlockedLevels");
    EXPECT_EQ(GameData::selectedCar, "selectedCar");
    EXPECT_EQ(GameData::firstTimeTutorial, "firstTimeTutorial");
    EXPECT_EQ(GameData::levelStars, "levelStars");
    EXPECT_EQ(GameData::totalLevels, 30);
    EXPECT_EQ(GameData::totalCars, 20);
}

TEST(GameData, TypedShortcutsReadAndWriteTheirIntegerKey) {
    struct Shortcut {
        std::string_view key;
        std::function<int32_t()> get;
        std::function<void(int32_t)> set;
    };
    const Shortcut shortcuts[] = {
        {"selectedCar", GameData::GetSelectedCar, GameData::SetSelectedCar},
        {"selectedLevel", GameData::GetSelectedLevel, GameData::SetSelectedLevel},
        {"musicKey", GameData::GetMusicKey, GameData::SetMusicKey},
        {"soundKey", GameData::GetSoundKey, GameData::SetSoundKey},
    };
    auto store = std::make_shared<MemoryPreferenceStore>();
    PlayerPrefs::Install(store);
    // Each key must still read 0 when its turn comes, so a setter that wrote to a later shortcut's
    // key would show up there as 17.
    for (const Shortcut& s : shortcuts) {
        EXPECT_EQ(s.get(), 0) << s.key << " reads 0 on a fresh install";
        s.set(17);
        // Reads the store directly, past the getter, so a getter and setter sharing the same wrong
        // key can't pass. The value must also be held as a 32-bit integer.
        EXPECT_EQ(store->Find(s.key), PrefValue{int32_t{17}}) << s.key;
        EXPECT_EQ(s.get(), 17) << s.key;
    }
    // Detaches this test's store so that later tests don't read the 17s left in it.
    PlayerPrefs::Install(nullptr);
}

}  // namespace
}  // namespace td
