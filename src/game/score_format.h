#pragma once
// How the game prints its scores: whole numbers (rounded with RoundHalfEven)
// in decimal without a fraction. Printing rewrites a text in place, so a label updated
// every physics step keeps its buffer and allocates nothing.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

#include "game/data/round_to_even.h"

namespace td {

// out <- prefix, `whole` in decimal (it is a whole number), suffix.
inline void WriteScore(std::string& out, std::string_view prefix, double whole,
                       std::string_view suffix = {}) {
    char digits[32];
    const long long n =
        std::isfinite(whole) ? static_cast<long long>(std::clamp(whole, -9.0e18, 9.0e18)) : 0;
    const auto end = std::to_chars(digits, digits + sizeof digits, n).ptr;
    out.assign(prefix);
    out.append(digits, end);
    out.append(suffix);
}

}  // namespace td
