#pragma once
// The game's one rounding of a float to a whole number: to the nearest, ties
// to the even one (25 drift points / 10 -> 2 coins, 35 / 10 -> 4), kept within
// the 32-bit range.

#include <cmath>
#include <cstdint>
#include <limits>

namespace td {

inline int32_t RoundToEven(float value) {
    if (std::isnan(value)) return 0;
    // In the default rounding mode nearbyint goes to the nearest, ties to even.
    const double rounded = std::nearbyint(static_cast<double>(value));
    if (rounded <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (rounded >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(rounded);
}

}  // namespace td
