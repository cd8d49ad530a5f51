/*
 * Checks the saved fuel count and the saved time stamps against tables of inputs and expected
 * results, with no scene or timer running. The refill sum is tested as plain arithmetic, while the
 * other tests put a value in the preferences, call a store function and compare its result, and
 * for writes the stored value too. The log is shared between rows, so the tables that expect a
 * warning clear it before each one.
 */
#include "fuel/fuel_store.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "platform/engine/log.h"
#include "platform/prefs/player_prefs.h"

namespace td::testing {
namespace {

constexpr int32_t kIntMax = std::numeric_limits<int32_t>::max();

class FuelStoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
    }
};

struct RefillCase {
    double minutesElapsed;
    int32_t minuteToGo;
    int32_t added;
};

// The expiry itself is worth 2 and each whole period after it 1 more, up to 11. At 95 minutes with
// a 30-minute period, 3 whole periods have passed, so the result is 5. A period of 0 has no
// quotient, so its row pins the result to the cap.
TEST_F(FuelStoreTest, ExpiredTimerAddsTwoPlusTheWholePeriodsElapsedUpToEleven) {
    const RefillCase cases[] = {
        {0.0, 30, 2},       // just expired
        {29.9, 30, 2},      // not yet a whole further period
        {30.0, 30, 3},      // one period on
        {95.0, 30, 5},      // three whole periods past expiry
        {269.9, 30, 10},    // eight periods
        {270.0, 30, 11},    // nine: the cap
        {600.0, 30, 11},    // ten hours: still the cap
        {1e9, 30, 11},      // a clock moved years on
        {0.0, 0, 11},       // no period: the cap at every expiry
        {12.0, 5, 4},       // a 5-minute timer, two periods on
        {1439.0, 1440, 2},  // a day-long period, a minute short of a further one
    };
    for (const RefillCase& c : cases) {
        EXPECT_EQ(RefillForElapsed(c.minutesElapsed, c.minuteToGo), c.added)
            << c.minutesElapsed << " min after expiry, period " << c.minuteToGo;
    }
}

struct ReadCase {
    const char* what;
    PrefValue stored;
    int32_t reads;
    bool warns;
};

// Each value is stored with its own type. Text holding a number counts as that number, but a float
// reads as 0 even when it is 4.5. A value that had to be replaced or cut down is logged, while 99
// passes unchanged and silently.
TEST_F(FuelStoreTest, StoredFuelReadsAsAWholeNumberNeverBelowZero) {
    const ReadCase cases[] = {
        {"a count", int32_t{7}, 7, false},
        {"above the tank", int32_t{99}, 99, false},
        {"negative", int32_t{-3}, 0, true},
        {"the 32-bit limit", kIntMax, kIntMax, false},
        {"a numeric string", std::string("8"), 8, false},
        {"a word", std::string("full"), 0, true},
        {"an empty string", std::string(""), 0, true},
        {"a string past the limit", std::string("99999999999"), kIntMax, true},
        {"a float", 4.5f, 0, true},
    };
    for (const ReadCase& c : cases) {
        // A warning left from an earlier row would otherwise be taken for this row's.
        Debug::Clear();
        PlayerPrefs::Current().Set("NoOfEnergies", c.stored);
        EXPECT_EQ(ReadEnergies(), c.reads) << c.what;
        EXPECT_EQ(Debug::Contains("NoOfEnergies"), c.warns) << c.what;
    }
    PlayerPrefs::DeleteAll();
    EXPECT_EQ(ReadEnergies(), 0);  // missing
}

struct AddCase {
    int32_t stored;
    int64_t delta;
    int32_t written;
    bool warns;
};

// The sum of kIntMax - 1 and 11 does not fit in 32 bits and has to stop at kIntMax instead of
// wrapping. A negative stored count is raised to 0 before the change is added: -5 with 2 gives 2,
// whereas clamping afterwards would give 0.
TEST_F(FuelStoreTest, ChangesStayWithinZeroAndThe32BitLimit) {
    const AddCase cases[] = {
        {10, 1, 11, false},
        {2, -2, 0, false},
        {1, -2, 0, true},                  // a retry with too little fuel
        {kIntMax - 1, 11, kIntMax, true},  // repeated expiry refills near the limit
        {kIntMax, 1, kIntMax, true},
        {-5, 2, 2, true},  // a negative saved value counts as 0
    };
    for (const AddCase& c : cases) {
        Debug::Clear();
        PlayerPrefs::SetInt("NoOfEnergies", c.stored);
        EXPECT_EQ(AddEnergies(c.delta), c.written) << c.stored << " + " << c.delta;
        EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), c.written);
        EXPECT_EQ(Debug::Contains("NoOfEnergies"), c.warns) << c.stored << " + " << c.delta;
    }
}

// An uncovered spend returns false and leaves the 1 in place, unlike AddEnergies, which would take
// 1 - 2 to 0. A count equal to the cost is enough and ends at 0.
TEST_F(FuelStoreTest, APlayIsSpentOnlyWhenTheCountCoversIt) {
    PlayerPrefs::SetInt("NoOfEnergies", 1);
    EXPECT_FALSE(SpendEnergies(kPlayCost));
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), 1);
    PlayerPrefs::SetInt("NoOfEnergies", 2);
    EXPECT_TRUE(SpendEnergies(kPlayCost));
    EXPECT_EQ(PlayerPrefs::GetInt("NoOfEnergies"), 0);
}

struct StampCase {
    const char* text;
    bool reads;
    DateTime at;
};

// Midnight is the edge of the 12-hour form: 12:00:00 AM has to read as hour 0, and 11:59:59 PM as
// 23.
TEST_F(FuelStoreTest, StampsAreWrittenInOneFormAndReadInBoth) {
    const StampCase cases[] = {
        {"2026-03-14 09:30:00", true, {2026, 3, 14, 9, 30, 0}},
        {"3/14/2026 9:30:00 AM", true, {2026, 3, 14, 9, 30, 0}},
        {"12/31/2025 11:59:59 PM", true, {2025, 12, 31, 23, 59, 59}},
        {"1/1/2026 12:00:00 AM", true, {2026, 1, 1, 0, 0, 0}},
        {"", false, {}},
        {"tomorrow", false, {}},
        {"14.03.2026 09:30:00", false, {}},  // another culture's form
        {"2026-02-30 10:00:00", false, {}},  // no such day
    };
    for (const StampCase& c : cases) {
        PlayerPrefs::SetString("CurrentLive", c.text);
        const std::optional<DateTime> read = ReadStamp("CurrentLive");
        ASSERT_EQ(read.has_value(), c.reads) << c.text;
        if (read) {
            EXPECT_EQ(*read, c.at) << c.text;
        }
    }
    PlayerPrefs::SetInt("CurrentLive", 5);  // a key of another type
    EXPECT_FALSE(ReadStamp("CurrentLive"));

    // Single digits are padded to two, so hour 18, minute 5, second 9 becomes 18:05:09, and the
    // result must read back as the same time.
    WriteStamp("CurrentLive", {2026, 7, 4, 18, 5, 9});
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLive"), "2026-07-04 18:05:09");
    EXPECT_EQ(ReadStamp("CurrentLive"), (DateTime{2026, 7, 4, 18, 5, 9}));
}

}  // namespace
}  // namespace td::testing
