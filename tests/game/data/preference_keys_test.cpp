/*
 * Covers how numbered preference keys are composed, how a stored key is traced back to its table
 * entry, and whether the table agrees with the names and limits in GameData. The three belong
 * together: a key that ComposeKey builds within an entry's range should be one that
 * FindPreferenceKey recognises.
 */
#include "game/data/preference_keys.h"

#include <gtest/gtest.h>

#include <set>

#include "game/data/game_data.h"

namespace td {
namespace {

TEST(PreferenceKeys, ComposedKeysAppendTheNumberWithoutSeparator) {
    EXPECT_EQ(ComposeKey(GameData::level, 7), "level7");
    EXPECT_EQ(ComposeKey(GameData::car, 12), "car12");
    EXPECT_EQ(ComposeKey(GameData::levelStars, 30), "levelStars30");
    EXPECT_EQ(ComposeKey(GameData::level, 31), "level31");
}

// A numbered entry needs its number, in range and without a leading zero, so level, level07 and
// level32 all find nothing. Matching is by the whole name: levelStars7 belongs to levelStars
// although it also begins with level, and Level is an entry apart from level.
TEST(PreferenceKeys, StoredKeysFindTheirEntry) {
    struct Case {
        const char* stored;
        const char* entry;  // null: not a key of the game
    };
    const Case cases[] = {
        {"selectedCar", "selectedCar"},
        {"level1", "level"},
        {"level31", "level"},
        {"levelStars7", "levelStars"},
        {"car20", "car"},
        {"Level", "Level"},
        {"NoOfEnergies", "NoOfEnergies"},
        {"ScocialBtnType", "ScocialBtnType"},
        {"level", nullptr},
        {"level0", nullptr},
        {"level07", nullptr},
        {"level32", nullptr},
        {"car21", nullptr},
        {"levelStars31", nullptr},
        {"level-1", nullptr},
        {"levelX", nullptr},
        {"SocialBtnType", nullptr},
    };
    for (const Case& c : cases) {
        const PreferenceKey* key = FindPreferenceKey(c.stored);
        if (c.entry) {
            // Stops the test here on a null result, since the next line reads through the pointer.
            ASSERT_NE(key, nullptr) << c.stored;
            EXPECT_EQ(key->name, c.entry) << c.stored;
        } else {
            EXPECT_EQ(key, nullptr) << c.stored;
        }
    }
}

TEST(PreferenceKeys, TheTableIsConsistent) {
    std::set<std::string_view> names;
    for (const PreferenceKey& key : AllPreferenceKeys()) {
        // The insert reports false for a name already in the set, which also serves the lookups
        // further down.
        EXPECT_TRUE(names.insert(key.name).second) << "declared twice: " << key.name;
        EXPECT_FALSE(key.description.empty()) << key.name;
        // Only numbered entries have a range to check; it starts at 1 or later and may hold a
        // single number.
        if (key.form == PrefKeyForm::Numbered) {
            EXPECT_GE(key.firstNumber, 1) << key.name;
            EXPECT_LE(key.firstNumber, key.lastNumber) << key.name;
        }
    }
    // Every name GameData gives is in the table, with the meaning its users rely on.
    const std::pair<std::string_view, PrefType> gameDataNames[] = {
        {GameData::selectedCar, PrefType::Int},
        {GameData::selectedLevel, PrefType::Int},
        {GameData::totalScore, PrefType::Int},
        {GameData::totalMoney, PrefType::Int},
        {GameData::soundKey, PrefType::Int},
        {GameData::musicKey, PrefType::Int},
        {GameData::level, PrefType::String},
        {GameData::car, PrefType::String},
        {GameData::firstTimeTutorial, PrefType::String},
        {GameData::levelStars, PrefType::Int},
        {GameData::soundVolume, PrefType::Float},
    };
    for (const auto& [name, type] : gameDataNames) {
        // Ends the test on a missing name before PrefKey is asked for it.
        ASSERT_TRUE(names.count(name)) << name;
        EXPECT_EQ(PrefKey(name).type(), type) << name;
    }
    // These names must stay in the table too, but marked as reserved, and no value type is checked
    // for them.
    for (std::string_view reserved :
         {GameData::totalUnlockedLevels, GameData::levelkill, GameData::levelscore,
          GameData::gameType, GameData::raceType, GameData::checkPointType, GameData::flagType}) {
        ASSERT_TRUE(names.count(reserved)) << reserved;
        EXPECT_EQ(PrefKey(reserved).form, PrefKeyForm::Reserved) << reserved;
    }
    // With 30 levels the range ends at 31, which is why level31 is found above and level32 is not.
    EXPECT_EQ(PrefKey(GameData::level).lastNumber, GameData::totalLevels + 1)
        << "completing the last level unlocks the one after it";
    // Cars and stars have no such extra number: they end at 20 and 30, so car21 and levelStars31
    // are refused.
    EXPECT_EQ(PrefKey(GameData::car).lastNumber, GameData::totalCars);
    EXPECT_EQ(PrefKey(GameData::levelStars).lastNumber, GameData::totalLevels);
}

}  // namespace
}  // namespace td
