// The level timer: its display, its tick rule, and time-up.

#include "game/timer.h"

#include <gtest/gtest.h>

#include "game/level_play_scene.h"

namespace td::testing {
namespace {

// One row of the display table. The numbers are floats, as are the timer's own Minutes and Seconds
// that the later tests compare.
struct FormatCase {
    float minutes, seconds;
    const char* shown;
};

class TimerDisplay : public ::testing::TestWithParam<FormatCase> {};

TEST_P(TimerDisplay, ShowsMinutesAndTwoDigitSeconds) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatTimer(c.minutes, c.seconds), c.shown);
}

// 9 and 10 seconds lie on either side of the zero padding. Minutes are not padded, whether they
// have one digit or two.
INSTANTIATE_TEST_SUITE_P(Values, TimerDisplay,
                         ::testing::Values(FormatCase{2, 5, "2:05"}, FormatCase{1, 30, "1:30"},
                                           FormatCase{0, 9, "0:09"}, FormatCase{0, 10, "0:10"},
                                           FormatCase{0, 0, "0:00"}, FormatCase{1, 59, "1:59"},
                                           FormatCase{12, 0, "12:00"}));

class LevelTimer : public LevelPlayTest {
  protected:
    // A level 3 play whose limit is m:s; returns once the first tick ran.
    void PlayWithLimit(int minutes, int seconds) {
        // The limit is set after the scene is built and before the delay runs out, because the
        // timer takes it over only when it starts. The extra 0.01 s carries the run just past the
        // first tick.
        Play(3);
        level().totalMinutes = minutes;
        level().totalSeconds = seconds;
        RunUntil(Timer::kFirstStartDelay + 0.01f);
    }
    std::string shown() { return timer().timerTxt->text; }
    // The normal text colour has green at half or more, so a low green channel is enough to tell
    // red from it.
    bool red() { return timer().timerTxt->color.g < 0.5f; }
    // Calls the tick directly, so a test can count seconds down without running any frames.
    void Tick() { timer().CountDown(); }
};

TEST_F(LevelTimer, IsTheScenesAndReadsItsOwnText) {
    Play(3);
    ASSERT_TRUE(Timer::_Instance);
    EXPECT_EQ(timer().timerTxt.get(), Find("/Canvas/TopBar/Time")->GetComponent<Text>());
}

TEST_F(LevelTimer, CountsTwoMinutesDownOnceASecondOfGameTime) {
    PlayWithLimit(2, 0);
    // The first tick comes with the start itself, so a limit of 2:00 already reads 1:59 here.
    EXPECT_EQ(shown(), "1:59");
    EXPECT_FALSE(red());
    RunUntil(Timer::kFirstStartDelay + 1.01f);
    EXPECT_EQ(shown(), "1:58");
    Time::SetTimeScale(0.0f);  // paused: the count stands still
    RunUntil(Timer::kFirstStartDelay + 5.0f);
    EXPECT_EQ(shown(), "1:58");
    Time::SetTimeScale(1.0f);
    // RunUntil's clock went on during the pause while game time did not. The 1.01 s since then
    // hold exactly one tick, and the paused seconds are not made up for.
    RunUntil(Timer::kFirstStartDelay + 6.01f);
    EXPECT_EQ(shown(), "1:57");
}

TEST_F(LevelTimer, TurnsRedAtTenSecondsAndReportsTimeUpOnceAtZero) {
    // Twelve seconds read 0:11 after the first tick, one above the red threshold, so the next tick
    // tests the change to 0:10.
    PlayWithLimit(0, 12);
    EXPECT_EQ(shown(), "0:11");
    EXPECT_FALSE(red());
    Tick();
    EXPECT_EQ(shown(), "0:10");
    EXPECT_TRUE(red());
    Tick();
    EXPECT_EQ(shown(), "0:09");
    EXPECT_TRUE(red());
    for (int i = 0; i < 8; ++i) Tick();
    EXPECT_EQ(shown(), "0:01");
    EXPECT_FALSE(Logged("Time Up"));
    // The report belongs to the tick that reaches 0:00; at 0:01 nothing has been logged yet.
    Tick();
    EXPECT_EQ(shown(), "0:00");
    EXPECT_TRUE(Logged("Time Up"));
    EXPECT_TRUE(Shown(dashboard().timeOutPopUp));

    // From then on no tick changes anything.
    Debug::Clear();
    // The fields come to rest at -1 and 60 while the text keeps 0:00. The log was cleared just
    // before, so a second report would be seen.
    Tick();
    EXPECT_EQ(timer().Minutes, -1.0f);
    EXPECT_EQ(timer().Seconds, 60.0f);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(timer().Minutes, -1.0f);
    EXPECT_EQ(timer().Seconds, 60.0f);
    EXPECT_EQ(shown(), "0:00");
    EXPECT_FALSE(Logged("Time Up"));
}

// With no time to count, the minutes go to -1 without a countdown reaching zero, so neither the
// message nor the popup appears.
TEST_F(LevelTimer, ALimitOfNothingNeverRunsOut) {
    PlayWithLimit(0, 0);
    for (int i = 0; i < 5; ++i) Tick();
    EXPECT_EQ(timer().Minutes, -1.0f);
    EXPECT_FALSE(Logged("Time Up"));
    EXPECT_FALSE(Shown(dashboard().timeOutPopUp));
}

TEST_F(LevelTimer, StandsStillWhileItsDashboardGroupIsHidden) {
    PlayWithLimit(1, 0);
    EXPECT_EQ(shown(), "0:59");
    // Hiding the parent group stops the ticks, and seconds missed meanwhile are not caught up: 59
    // stays 59, then one visible second gives 58.
    Find("/Canvas/TopBar")->SetActive(false);
    RunUntil(Timer::kFirstStartDelay + 3.01f);
    EXPECT_EQ(timer().Seconds, 59.0f);
    Find("/Canvas/TopBar")->SetActive(true);
    RunUntil(Timer::kFirstStartDelay + 4.01f);
    EXPECT_EQ(shown(), "0:58");
}

TEST_F(LevelTimer, SceneControls) {
    PlayWithLimit(0, 5);
    Tick();
    Tick();
    Tick();
    EXPECT_TRUE(red());
    // The restart takes away the red and leaves Minutes at 0, which is why one MinusMinute gives
    // -1.
    timer().StartTimeAgain();
    EXPECT_FALSE(red());
    timer().MinusMinute();
    EXPECT_EQ(timer().Minutes, -1.0f);
    timer().StopTimer();
    EXPECT_EQ(timer().Minutes, 0.0f);
    EXPECT_EQ(timer().Seconds, 0.0f);
}

TEST_F(LevelTimer, StartTimeAgainCancelsAPendingStart) {
    Play(3);
    // Called before the first tick. The text still being empty later shows that the start waiting
    // from Play never ran.
    timer().StartTimeAgain();
    RunUntil(3.0f);
    EXPECT_EQ(timer().Minutes, 0.0f);
    EXPECT_EQ(shown(), "");
}

}  // namespace
}  // namespace td::testing
