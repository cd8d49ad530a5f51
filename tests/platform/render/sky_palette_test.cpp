#include "platform/render/sky_palette.h"

#include <gtest/gtest.h>

namespace td {
namespace {

// The three themes read as themselves: a blue day, a dusk with a glowing
// horizon, a warm haze.
TEST(SkyPaletteTest, ThemesHaveTheirLook) {
    const SkyPalette& airport = SkyPaletteFor("Airport");
    EXPECT_GT(airport.zenith.b, airport.zenith.r + 0.3f);
    const SkyPalette& city = SkyPaletteFor("City");
    EXPECT_GT(city.horizon.r, city.horizon.b);
    EXPECT_LT(city.zenith.r + city.zenith.g + city.zenith.b,
              airport.zenith.r + airport.zenith.g + airport.zenith.b);
    const SkyPalette& desert = SkyPaletteFor("Desert");
    EXPECT_GT(desert.horizon.r, desert.horizon.b);
    EXPECT_NE(&airport, &city);
    EXPECT_NE(&city, &desert);
}

TEST(SkyPaletteTest, UnknownMaterialFallsBackToTheAirportSky) {
    EXPECT_EQ(&SkyPaletteFor(""), &SkyPaletteFor("Airport"));
    EXPECT_EQ(&SkyPaletteFor("Moon"), &SkyPaletteFor("Airport"));
}

}  // namespace
}  // namespace td
