/*
 * Holds fixed selection rules as plain functions of their arguments, with no state, so the same
 * number gives the same answer.
 */
#include "game/play_selection.h"

#include <algorithm>
#include <array>

namespace td {

// With 30 entries, 0 and 31 both become 1. A count of 0 also gives 1, so the caller must handle an
// empty list.
int ValidSelection(int saved, int count) {
    return saved >= 1 && saved <= count ? saved : 1;
}

SceneryTheme ThemeOfLevel(int level) {
    using T = SceneryTheme;
    // Together the four lists cover levels 2 to 25 once each; a number in two lists would take the
    // first match.
    constexpr std::array<int, 7> desert1 = {2, 5, 10, 12, 16, 20, 25};
    constexpr std::array<int, 5> desert2 = {6, 9, 13, 19, 22};
    constexpr std::array<int, 8> airport1 = {3, 4, 8, 11, 15, 17, 18, 23};
    constexpr std::array<int, 4> airport2 = {7, 14, 21, 24};
    auto in = [level](const auto& levels) {
        return std::find(levels.begin(), levels.end(), level) != levels.end();
    };
    if (in(desert1)) return T::desertTheme1;
    if (in(desert2)) return T::desertTheme2;
    if (in(airport1)) return T::airPortTheme1;
    if (in(airport2)) return T::airPortTheme2;
    return T::None;
}

TargetHint HintOfLevel(int level) {
    if (level == 2) return TargetHint::HitTarget;
    if (level == 4) return TargetHint::CollectTarget;
    return TargetHint::None;
}

}  // namespace td
