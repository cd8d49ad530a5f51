#include "game/data/round_to_even.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace td {
namespace {

struct RoundCase {
    float value;
    int32_t expected;
};

class RoundToEvenTest : public ::testing::TestWithParam<RoundCase> {};

TEST_P(RoundToEvenTest, GoesToTheNearestAndTiesToTheEvenOne) {
    EXPECT_EQ(RoundToEven(GetParam().value), GetParam().expected) << GetParam().value;
}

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
