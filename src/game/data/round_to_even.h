#pragma once
// The game's one rounding to a whole number: to the nearest, ties to the even
// one (1.5 -> 2, 2.5 -> 2; 25 drift points / 10 -> 2 coins, 35 / 10 -> 4),
// whatever the floating-point rounding mode, so a library that changes the
// mode cannot move a score or a price.

#include <cmath>
#include <cstdint>
#include <limits>

namespace td {

// Non-finite values come back unchanged.
inline double RoundHalfEven(double x) {
    if (!std::isfinite(x)) return x;
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5) return below;
    if (fraction > 0.5) return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// RoundHalfEven kept within the 32-bit range; NaN reads 0.
inline int32_t RoundToEven(float value) {
    if (std::isnan(value)) return 0;
    const double rounded = RoundHalfEven(static_cast<double>(value));
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

}  // namespace td
