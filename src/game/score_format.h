#pragma once
// How the game rounds and prints its scores: to the nearest whole number with
// halves going to the even neighbour (1.5 -> 2, 2.5 -> 2), printed in decimal
// without a fraction. Printing rewrites a text in place, so a label updated
// every physics step keeps its buffer and allocates nothing.

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

namespace td {

// Nearest whole number, ties to even, whatever the floating-point rounding
// mode; non-finite values come back unchanged.
inline double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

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
