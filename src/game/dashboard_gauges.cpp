/*
 * Turns dashboard readings into short texts in a caller's fixed buffer. The public formatters set
 * the length to zero and then append, so one buffer can be reused. Numbers are clamped and rounded
 * before they are printed.
 */
#include "game/dashboard_gauges.h"

#include <cmath>
#include <cstdio>

#include "game/data/round_to_even.h"

namespace td {
namespace {

// Far beyond any gauge, and exact in float.
constexpr float kWidestGauge = 999999.0f;

void Append(GaugeText& out, std::string_view text) {
    for (char c : text) {
        // One place is kept for the closing zero, so at most 23 characters are stored and the rest
        // is cut.
        if (out.length + 1 >= GaugeText::kCapacity) break;
        out.chars[out.length++] = c;
    }
    out.chars[out.length] = '\0';
}

void AppendNumber(GaugeText& out, float value) {
    char digits[GaugeText::kCapacity];
    int n = std::snprintf(digits, sizeof digits, "%lld", RoundHalfToEven(value));
    if (n > 0) Append(out, std::string_view(digits, static_cast<std::size_t>(n)));
}

}  // namespace

long long RoundHalfToEven(float value) {
    // NaN must go first: it compares false with both limits and would reach the cast, which is
    // undefined for it.
    if (std::isnan(value)) return 0;
    if (value > kWidestGauge) value = kWidestGauge;
    if (value < -kWidestGauge) value = -kWidestGauge;
    return static_cast<long long>(RoundHalfEven(value));
}

void FormatNumber(float value, GaugeText& out) {
    out.length = 0;
    AppendNumber(out, value);
}

void FormatSpeed(float kmh, SpeedUnit unit, GaugeText& out) {
    out.length = 0;
    if (unit == SpeedUnit::MPH) {
        // Converted before rounding, so 100 shows as 62.
        AppendNumber(out, kmh * KVD_Settings::kMilesPerKilometre);
        Append(out, "\nMPH");
    } else {
        AppendNumber(out, kmh);
        Append(out, "\nKMH");
    }
}

void FormatGear(int gearIndex, int direction, bool neutral, bool changingGear, GaugeText& out) {
    out.length = 0;
    if (neutral || changingGear)
        Append(out, "N");
    else if (direction == 1)
        AppendNumber(out, static_cast<float>(gearIndex + 1));
    else
        Append(out, "R");
}

}  // namespace td
