// Which scenery theme and which target hint each level shows, and the
// fallback for a saved selection the scene has no entry for.

#include "game/play_selection.h"

#include <gtest/gtest.h>

#include <map>

namespace td {
namespace {

// Pins the lookup tables that turn a level number into a scenery theme and a target hint, and the
// rule that replaces an unusable saved selection. The functions take plain numbers, so no engine
// or scene is needed. The loop also runs over levels without a theme: 0, 1 and 26 to 31 must give
// None.
TEST(PlaySelection, EachLevelShowsItsTheme) {
    using T = SceneryTheme;
    const std::map<int, T> themed = {
        {2, T::desertTheme1},   {5, T::desertTheme1},   {10, T::desertTheme1},
        {12, T::desertTheme1},  {16, T::desertTheme1},  {20, T::desertTheme1},
        {25, T::desertTheme1},  {6, T::desertTheme2},   {9, T::desertTheme2},
        {13, T::desertTheme2},  {19, T::desertTheme2},  {22, T::desertTheme2},
        {3, T::airPortTheme1},  {4, T::airPortTheme1},  {8, T::airPortTheme1},
        {11, T::airPortTheme1}, {15, T::airPortTheme1}, {17, T::airPortTheme1},
        {18, T::airPortTheme1}, {23, T::airPortTheme1}, {7, T::airPortTheme2},
        {14, T::airPortTheme2}, {21, T::airPortTheme2}, {24, T::airPortTheme2},
    };
    for (int level = 0; level <= 31; ++level) {
        auto it = themed.find(level);
        EXPECT_EQ(ThemeOfLevel(level), it == themed.end() ? T::None : it->second) << level;
    }
}

// The whole range from 1 to 30 is walked, so a hint that slips onto a neighbouring level is caught
// too.
TEST(PlaySelection, OnlyLevelsTwoAndFourHaveATargetHint) {
    for (int level = 1; level <= 30; ++level) {
        const TargetHint want = level == 2   ? TargetHint::HitTarget
                                : level == 4 ? TargetHint::CollectTarget
                                             : TargetHint::None;
        EXPECT_EQ(HintOfLevel(level), want) << level;
    }
}

// A number from 1 to count is used as it is, and anything else becomes 1. With 20 entries a saved
// 21 gives 1, while 30 of 30 is kept. An empty list also gives 1, which then names no entry.
TEST(PlaySelection, ASavedNumberOutsideTheListIsTheFirst) {
    struct Case {
        int saved, count, used;
    };
    for (const Case& c :
         {Case{1, 30, 1}, Case{30, 30, 30}, Case{7, 30, 7}, Case{0, 30, 1}, Case{31, 30, 1},
          Case{-5, 30, 1}, Case{21, 20, 1}, Case{5, 4, 1}, Case{1, 0, 1}})
        EXPECT_EQ(ValidSelection(c.saved, c.count), c.used) << c.saved << " of " << c.count;
}

}  // namespace
}  // namespace td
