/*
 * Stores a balance, adds to it through AddToCoinTotal, and checks the returned total, the saved
 * total and whether a warning was logged.
 */
#include "game/data/coin_total.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace td {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

class CoinTotalTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
    }
};

struct CoinCase {
    int32_t stored;
    // Wider than the balance, so an amount can exceed what the 32-bit total holds.
    int64_t added;
    int32_t expected;
    bool warns;
};

class CoinTotalSums : public CoinTotalTest, public ::testing::WithParamInterface<CoinCase> {};

TEST_P(CoinTotalSums, AreKeptWithinZeroAndTheLimit) {
    const CoinCase c = GetParam();
    PlayerPrefs::SetInt("totalMoney", c.stored);
    EXPECT_EQ(AddToCoinTotal(c.added), c.expected);
    EXPECT_EQ(PlayerPrefs::GetInt("totalMoney"), c.expected);
    // The warning is recognised by the key's name in the log, which SetUp clears so that an
    // earlier case's warning can't count.
    EXPECT_EQ(Debug::Contains("totalMoney"), c.warns);
}

// A sum that lands exactly on the limit is silent; one more coin is held there with a warning. 30
// - 31 gives 0, and -500 counts as 0 before 20 is added, giving 20 and not 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, CoinTotalSums,
    ::testing::Values(CoinCase{0, 50, 50, false}, CoinCase{100, -40, 60, false},
                      CoinCase{kMax - 10, 10, kMax, false},
                      CoinCase{kMax - 10, 11, kMax, true},  // would wrap negative
                      CoinCase{kMax, kMax, kMax, true}, CoinCase{30, -31, 0, true},
                      CoinCase{-500, 20, 20, true}));  // a negative save reads 0

TEST_F(CoinTotalTest, AMissingBalanceReadsZero) {
    EXPECT_EQ(ReadCoinTotal(), 0);
    EXPECT_EQ(AddToCoinTotal(7), 7);
}

}  // namespace
}  // namespace td
