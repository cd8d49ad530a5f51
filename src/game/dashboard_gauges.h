#pragma once
// The dashboard's gauge texts: numbers with the pattern "0" (the nearest whole
// number, ties to the even one, no decimals), the speed with its unit on a
// second line, and the gear letter. They write into a caller's buffer, so a
// frame that redraws the gauges allocates nothing.

#include <cstddef>
#include <string_view>

#include "platform/vehicle/kvd_settings.h"

namespace td {

struct GaugeText {
    static constexpr std::size_t kCapacity = 24;
    char chars[kCapacity] = {};
    std::size_t length = 0;
    std::string_view view() const { return {chars, length}; }
};

// The nearest integer, ties to even; NaN reads 0 and the infinities clamp to
// six digits, so a broken reading never prints garbage.
long long RoundHalfToEven(float value);

void FormatNumber(float value, GaugeText& out);
// "100\nKMH", or with the mile setting the speed times 0.62 and "\nMPH".
void FormatSpeed(float kmh, SpeedUnit unit, GaugeText& out);
// "N" in neutral or while changing gear, the gear number going forward
// (index 0 is "1"), "R" otherwise.
void FormatGear(int gearIndex, int direction, bool neutral, bool changingGear, GaugeText& out);

}  // namespace td
