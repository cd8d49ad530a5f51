// Scores round to the nearest whole number with halves to the even one and
// print without a fraction.

#include "game/score_format.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace td {
namespace {

TEST(ScoreFormat, RoundsHalvesToTheEvenNeighbourInEveryRoundingMode) {
    struct Case {
        double in, out;
    };
    const Case cases[] = {{0.0, 0.0},     {0.49, 0.0},  {0.5, 0.0},      {0.51, 1.0},
                          {1.5, 2.0},     {2.5, 2.0},   {3.5, 4.0},      {224.5, 224.0},
                          {225.5, 226.0}, {89.0, 89.0}, {-0.5, 0.0},     {-1.5, -2.0},
                          {-2.5, -2.0},   {-2.6, -3.0}, {1e9 + 0.5, 1e9}};
    for (int mode : {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
        std::fesetround(mode);
        for (const Case& c : cases)
            EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in << " mode " << mode;
    }
    std::fesetround(FE_TONEAREST);
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
}

TEST(ScoreFormat, WritesPrefixWholeNumberAndSuffixOverTheOldText) {
    std::string text = "a much longer text that was there before";
    WriteScore(text, "Combo ", 3, "X");
    EXPECT_EQ(text, "Combo 3X");
    WriteScore(text, "", 224);
    EXPECT_EQ(text, "224");
    WriteScore(text, "Drift: ", -7);
    EXPECT_EQ(text, "Drift: -7");
    WriteScore(text, "", std::numeric_limits<double>::infinity());
    EXPECT_EQ(text, "0");
}

}  // namespace
}  // namespace td
