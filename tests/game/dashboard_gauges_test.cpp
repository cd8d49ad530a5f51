/*
 * Checks the exact text the gauge formatters write into a caller's GaugeText for plain numbers,
 * speeds and gears, each case with a fresh buffer.
 */
#include "game/dashboard_gauges.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace td {
namespace {

// Copies the text into a string because the view refers to the local buffer, which ends with this
// call.
std::string Number(float v) {
    GaugeText t;
    FormatNumber(v, t);
    return std::string(t.view());
}

// Ties go to the even neighbour, so 6999.5 and 7000.5 both give 7000. A small negative such as
// -0.3 loses its sign, NaN reads 0 and infinity stops at 999999.
TEST(DashboardGauges, NumbersRoundToTheNearestWithTiesToEven) {
    struct Case {
        float value;
        const char* text;
    } cases[] = {
        {0.0f, "0"},
        {0.4f, "0"},
        {0.5f, "0"},
        {1.5f, "2"},
        {2.5f, "2"},
        {99.6f, "100"},
        {-0.3f, "0"},
        {-2.5f, "-2"},
        {6999.5f, "7000"},
        {7000.5f, "7000"},
        {12.49f, "12"},
        {std::numeric_limits<float>::quiet_NaN(), "0"},
        {std::numeric_limits<float>::infinity(), "999999"},
    };
    for (const Case& c : cases) EXPECT_EQ(Number(c.value), c.text) << "value " << c.value;
}

// The input is in km/h for either unit: 100 reads 100 as KMH and 62 as MPH.
TEST(DashboardGauges, SpeedCarriesItsUnitOnASecondLine) {
    struct Case {
        float kmh;
        SpeedUnit unit;
        const char* text;
    } cases[] = {
        {99.6f, SpeedUnit::KMH, "100\nKMH"},  {100.0f, SpeedUnit::MPH, "62\nMPH"},
        {0.0f, SpeedUnit::KMH, "0\nKMH"},     {0.0f, SpeedUnit::MPH, "0\nMPH"},
        {250.0f, SpeedUnit::MPH, "155\nMPH"},  // 155.0
        {2.5f, SpeedUnit::KMH, "2\nKMH"},
    };
    for (const Case& c : cases) {
        GaugeText t;
        FormatSpeed(c.kmh, c.unit, t);
        EXPECT_EQ(std::string(t.view()), c.text) << c.kmh << " km/h";
    }
}

// Forward gears count from zero, so gear 4 shows 5. Neutral or a change in progress wins over the
// direction, and direction 0 without either shows R.
TEST(DashboardGauges, GearIsNumberedReverseOrNeutral) {
    struct Case {
        int gear, direction;
        bool neutral, changing;
        const char* text;
    } cases[] = {
        {0, 1, false, false, "1"}, {4, 1, false, false, "5"}, {0, -1, false, false, "R"},
        {3, 1, false, true, "N"},  {0, -1, true, false, "N"}, {2, 0, false, false, "R"},
    };
    for (const Case& c : cases) {
        GaugeText t;
        FormatGear(c.gear, c.direction, c.neutral, c.changing, t);
        EXPECT_EQ(std::string(t.view()), c.text) << "gear " << c.gear << " dir " << c.direction;
    }
}

}  // namespace
}  // namespace td
