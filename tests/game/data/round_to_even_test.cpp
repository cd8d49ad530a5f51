// The game's rounding goes to the nearest whole number with ties to the even
// one in every floating-point rounding mode.

#include "game/data/round_to_even.h"

#include <gtest/gtest.h>

#include <cfenv>
#include <cmath>
#include <limits>

namespace td {
namespace {

// Feeds fixed inputs to two rounding functions, RoundHalfEven on doubles and RoundToEven from
// float to int32_t, and compares the results with tables while the rounding mode is switched
// through this list. The mode set by fesetround belongs to the thread and outlives the call, so
// both tests put FE_TONEAREST back at their end. Their checks inside the loops are EXPECTs, so a
// failed case still reaches that reset.
constexpr int kRoundingModes[] = {FE_TONEAREST, FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO};

TEST(RoundHalfEven, RoundsHalvesToTheEvenNeighbourInEveryRoundingMode) {
    struct Case {
        double in, out;
    };
    // A half goes to whichever neighbour is even, so 224.5 drops to 224 while 225.5 rises to 226.
    // 1e9 + 0.5 is exact in a double and therefore a true tie.
    const Case cases[] = {{0.0, 0.0},     {0.49, 0.0},  {0.5, 0.0},      {0.51, 1.0},
                          {1.5, 2.0},     {2.5, 2.0},   {3.5, 4.0},      {224.5, 224.0},
                          {225.5, 226.0}, {89.0, 89.0}, {-0.5, 0.0},     {-1.5, -2.0},
                          {-2.5, -2.0},   {-2.6, -3.0}, {1e9 + 0.5, 1e9}};
    for (int mode : kRoundingModes) {
        std::fesetround(mode);
        for (const Case& c : cases)
            EXPECT_EQ(RoundHalfEven(c.in), c.out) << c.in << " mode " << mode;
    }
    std::fesetround(FE_TONEAREST);
    // NaN compares unequal to itself, so the result is tested with isnan instead of EXPECT_EQ.
    EXPECT_TRUE(std::isnan(RoundHalfEven(std::nan(""))));
    EXPECT_EQ(RoundHalfEven(std::numeric_limits<double>::infinity()),
              std::numeric_limits<double>::infinity());
}

struct RoundCase {
    float value;
    int32_t expected;
};

class RoundToEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToEvenTest, GoesToTheNearestAndTiesToTheEvenOneInEveryRoundingMode) {
    for (int mode : kRoundingModes) {
        std::fesetround(mode);
        EXPECT_EQ(RoundToEven(GetParam().value), GetParam().expected)
            << GetParam().value << " mode " << mode;
    }
    std::fesetround(FE_TONEAREST);
}

// Results that do not fit in int32_t stop at its limits: 1e12 gives the maximum and -1e12 the
// minimum. NaN gives 0.
INSTANTIATE_TEST_SUITE_P(Table, RoundToEvenTest,
                         ::testing::Values(RoundCase{2.5f, 2}, RoundCase{3.5f, 4},
                                           RoundCase{42.5f, 42}, RoundCase{43.5f, 44},
                                           RoundCase{55.75f, 56}, RoundCase{100.35f, 100},
                                           RoundCase{123.4f, 123}, RoundCase{0.5f, 0},
                                           RoundCase{-0.5f, 0}, RoundCase{-2.5f, -2},
                                           RoundCase{-3.5f, -4}, RoundCase{0.0f, 0},
                                           RoundCase{1e12f, std::numeric_limits<int32_t>::max()},
                                           RoundCase{-1e12f, std::numeric_limits<int32_t>::min()},
                                           RoundCase{std::numeric_limits<float>::infinity(),
                                                     std::numeric_limits<int32_t>::max()},
                                           RoundCase{std::nanf(""), 0}));

}  // namespace
}  // namespace td
