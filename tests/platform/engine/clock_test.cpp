/*
 * Checks DateTime and WallClock. Text goes through Parse and back out through the two string
 * forms, arithmetic is tested across calendar boundaries, and a FakeClock stands in for the system
 * clock. The installed clock is shared static state, so the test that replaces it also puts the
 * system clock back.
 */
#include "platform/engine/clock.h"

#include <gtest/gtest.h>

namespace td {
namespace {

TEST(DateTimeTest, WritesTheAgreedFormAndReadsItBack) {
    DateTime t{2026, 3, 7, 9, 5, 2};
    EXPECT_EQ(t.ToString(), "2026-03-07 09:05:02");
    EXPECT_EQ(DateTime::Parse(t.ToString()), t);
}

TEST(DateTimeTest, ReadsTheGeneralForm) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // Twelve is the special hour: 12:30 AM becomes 0:30 and 12 PM stays 12, while 11 PM becomes
    // 23. The marker may be lower case.
    const Case cases[] = {
        {"1/1/2026 12:00:00 PM", {2026, 1, 1, 12, 0, 0}},
        {"1/1/2026 12:30:00 AM", {2026, 1, 1, 0, 30, 0}},
        {"12/31/2025 11:59:59 PM", {2025, 12, 31, 23, 59, 59}},
        {"2/29/2024 1:02:03 am", {2024, 2, 29, 1, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto parsed = DateTime::Parse(c.text);
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.expected);
        EXPECT_EQ(DateTime::Parse(parsed->ToGeneralString()), parsed);
    }
}

TEST(DateTimeTest, RefusesMalformedAndOutOfRangeText) {
    // 2025 is no leap year, so 29 February fails. Hour 0 is refused with AM, and the slash form
    // needs its AM or PM.
    for (const char* bad : {"", "tomorrow", "2026-13-01 00:00:00", "2025-02-29 10:00:00",
                            "2026-01-01 24:00:00", "13/1/2026 1:00:00 PM", "1/1/2026 0:00:00 AM",
                            "1/1/2026 1:00:00", "2026-01-01 10:00:00x"}) {
        SCOPED_TRACE(bad);
        EXPECT_FALSE(DateTime::Parse(bad).has_value());
    }
}

TEST(DateTimeTest, ArithmeticInSecondsAcrossMonthsYearsAndLeapDays) {
    DateTime t{2024, 2, 28, 23, 0, 0};
    EXPECT_EQ(t.AddHours(2), (DateTime{2024, 2, 29, 1, 0, 0}));
    EXPECT_EQ((DateTime{2025, 12, 31, 23, 59, 30}).AddSeconds(45),
              (DateTime{2026, 1, 1, 0, 0, 15}));
    EXPECT_EQ((DateTime{2026, 1, 1, 0, 0, 0}).AddDays(-1), (DateTime{2025, 12, 31, 0, 0, 0}));
    EXPECT_DOUBLE_EQ((DateTime{2026, 1, 2, 0, 0, 0} - DateTime{2026, 1, 1, 12, 0, 0}), 43200.0);
    EXPECT_EQ(DateTime::FromSeconds(0), (DateTime{1970, 1, 1, 0, 0, 0}));
    // Times before 1970 count down from zero, so -1 is the last second of 1969.
    EXPECT_EQ(DateTime::FromSeconds(-1), (DateTime{1969, 12, 31, 23, 59, 59}));
    EXPECT_LT((DateTime{2026, 1, 1, 0, 0, 0}), (DateTime{2026, 1, 1, 0, 0, 1}));
}

TEST(DateTimeTest, UniversalFullForm) {
    EXPECT_EQ((DateTime{2026, 1, 1, 12, 0, 0}).ToUniversalFull(),
              "Thursday, 01 January 2026 12:00:00");
    EXPECT_EQ((DateTime{1969, 12, 31, 0, 0, 0}).DayOfWeek(), 3);  // Wednesday
}

TEST(WallClockTest, FakeClockIsInstalledSetAndAdvanced) {
    // The second argument is the local offset in minutes: 12:00 local with 60 reads as 11:00 UTC.
    auto fake = std::make_shared<FakeClock>(DateTime{2026, 1, 1, 12, 0, 0}, 60);
    WallClock::Install(fake);
    EXPECT_EQ(WallClock::Now(), (DateTime{2026, 1, 1, 12, 0, 0}));
    EXPECT_EQ(WallClock::UtcNow(), (DateTime{2026, 1, 1, 11, 0, 0}));
    fake->AdvanceHours(25);
    EXPECT_EQ(WallClock::Now(), (DateTime{2026, 1, 2, 13, 0, 0}));
    fake->Set({2026, 6, 1, 8, 0, 0});
    EXPECT_EQ(WallClock::Now().month, 6);
    WallClock::UseSystemClock();
    EXPECT_GE(WallClock::Now().year, 2024);
    EXPECT_TRUE(WallClock::UtcNow().IsValid());
}

}  // namespace
}  // namespace td
