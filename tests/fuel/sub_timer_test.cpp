/*
 * Runs the countdown timer in a scene and checks the fuel it adds, the label it shows and the
 * stamp it stores. Two clocks are moved separately: Seconds and Frames run the game so that
 * refreshes happen, while AdvanceMinutes shifts the time of day that stamps are compared with. A
 * test therefore stores a stamp, adds a timer, shifts the clock and then runs long enough for a
 * refresh. The stamp holds the moment of expiry, and a restart replaces it with the current time
 * plus one period.
 */
#include "fuel/sub_timer.h"

#include <gtest/gtest.h>

#include "fuel/fuel_store.h"
#include "fuel/pref_set_up_manager.h"
#include "fuel_fixture.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/ui/text.h"

namespace td::testing {
namespace {

struct LabelCase {
    double remaining;
    const char* label;
};

// Below a day only the minutes within the hour and the seconds appear, so 3903 seconds shows
// 05:03. From 86400 seconds on, only whole days count, and 2 days 3 hours shows 2 Days. Fractions
// of a second are dropped, not rounded.
TEST(SubTimerLabel, CountsDownInMinutesAndSecondsOrWholeDays) {
    const LabelCase cases[] = {
        {1.0, "00:01"},
        {59.0, "00:59"},
        {1799.0, "29:59"},
        {3600.0 + 5 * 60 + 3, "05:03"},  // hours are not shown
        {86399.0, "59:59"},
        {86400.0, "1 Days"},
        {2 * 86400.0 + 3 * 3600.0, "2 Days"},
        {10.7, "00:10"},
    };
    for (const LabelCase& c : cases) EXPECT_EQ(CountDownLabel(c.remaining), c.label) << c.remaining;
}

// Placeholders are matched by index, not by order of appearance. A format part such as :00 is
// accepted but does not pad the value, an index without a value becomes empty text, and braces
// that hold no number stay as written.
TEST(SubTimerLabel, FormatsOnePlaceholderPerKey) {
    EXPECT_EQ(FormatLabel("{0}", {"05:03"}), "05:03");
    EXPECT_EQ(FormatLabel("Next fuel in {0}", {"12:00"}), "Next fuel in 12:00");
    EXPECT_EQ(FormatLabel("{1} / {0}", {"a", "b"}), "b / a");
    EXPECT_EQ(FormatLabel("{0:00}!", {"7"}), "7!");
    EXPECT_EQ(FormatLabel("{2}", {"a"}), "");  // no value for the placeholder
    EXPECT_EQ(FormatLabel("{x} {", {"a"}), "{x} {");
}

class SubTimerTest : public FuelTest {
  protected:
    SubTimer& AddTimer(const char* key, int minutes, bool restarts) {
        // Set up asleep, as a scene is built before it wakes.
        GameObject& go = scene().CreateObject("FuelTimer");
        // The object stays inactive until every field is filled, so the timer does not wake with
        // an empty key or no text to write to.
        go.SetActive(false);
        SubTimer& timer = go.AddComponent<SubTimer>();
        timer.prefString = key;
        timer.dicKeyType = "fuel";
        timer.keys = {"fuel"};
        timer.text = "{0}";
        timer.emptyText = "FULL";
        // One refresh a second sets the rhythm of the tests: a first run of 1.1 seconds passes the
        // first refresh, and each further second brings one more.
        timer.updateDelay = 1.0f;
        timer.minuteToGo = minutes;
        timer.shouldContinuToNextTime = restarts;
        timer.timeTextGui = go.AddComponent<Text>();
        go.SetActive(true);
        return timer;
    }
    std::string label(SubTimer& t) { return t.timeTextGui->text; }
};

// The refresh that finds the timer expired shows the empty text, and only the next one shows the
// new countdown. The new period counts from 11:05, when the expiry was noticed, so the stamp is
// 11:35. The label still reads 30:00 a second later because running frames does not move the time
// of day.
TEST_F(SubTimerTest, ExpiryAfterTimeAwayAddsThePeriodCountAndRestartsFromNow) {
    PlayerPrefs::SetInt("NoOfEnergies", 0);
    WriteStamp("CurrentLive", kLaunch);
    SubTimer& timer = AddTimer("CurrentLive", 30, true);
    AdvanceMinutes(95);
    Seconds(1.1f);
    EXPECT_EQ(fuel(), 5);  // 3 whole periods past expiry
    EXPECT_EQ(label(timer), "FULL");
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLive"), "2026-03-14 11:35:00");  // now + 30 min
    Seconds(1.0f);
    EXPECT_EQ(fuel(), 5);  // restarted: counting down again
    EXPECT_EQ(label(timer), "30:00");
    AdvanceMinutes(12.5);
    Seconds(1.0f);
    EXPECT_EQ(label(timer), "17:30");
}

// Without a restart the stamp stays expired, so the three refreshes add 2 each, which makes 6.
// StartNextTime is sent by name and writes launch time plus 5 minutes, after which the refreshes
// only count down.
TEST_F(SubTimerTest, ATimerThatDoesNotRestartRefillsAtEveryRefreshUntilStarted) {
    PlayerPrefs::SetInt("NoOfEnergies", 0);
    WriteStamp("Bonus5Minute", kLaunch);
    SubTimer& timer = AddTimer("Bonus5Minute", 5, false);
    Seconds(3.1f);  // refreshes at 1, 2 and 3 s
    EXPECT_EQ(fuel(), 6);
    timer.gameObject().SendMessage("StartNextTime", {});
    EXPECT_EQ(PlayerPrefs::GetString("Bonus5Minute"), "2026-03-14 09:35:00");
    Seconds(1.0f);
    EXPECT_EQ(fuel(), 6);
    EXPECT_EQ(label(timer), "05:00");
}

// The stamp has already expired, so a single refresh would add 2 fuel and show FULL. Zero fuel and
// an empty label prove that none ran.
TEST_F(SubTimerTest, AZeroUpdateDelayLeavesTheTimerIdle) {
    WriteStamp("CurrentLive", kLaunch);
    SubTimer& timer = AddTimer("CurrentLive", 30, true);
    timer.updateDelay = 0.0f;
    Seconds(3.0f);
    EXPECT_EQ(fuel(), 0);
    EXPECT_EQ(label(timer), "");
}

// The first refill is 4 plus the cap of 11, which makes 15, and the stamp moves to 20:00. At 09:30
// that is too far ahead, so it becomes 10:00. At 09:20 the 10:00 stamp is 40 minutes off, again
// more than 30, so it becomes 09:50. The last step reaches 10:00, 10 minutes past expiry with no
// further whole period, which adds 2.
TEST_F(SubTimerTest, AClockMovedBackRestartsThePeriodWithoutFuel) {
    PlayerPrefs::SetInt("NoOfEnergies", 4);
    WriteStamp("CurrentLive", kLaunch);
    SubTimer& timer = AddTimer("CurrentLive", 30, true);
    // The player sets the clock ten hours on: one capped refill, the next
    // period from that moment.
    AdvanceMinutes(600);
    Seconds(1.1f);
    EXPECT_EQ(fuel(), 15);
    // ...and back to the true time: the stamp lies 10.5 h ahead, which no
    // 30-minute period can. The timer waits one period from now, not ten hours.
    AdvanceMinutes(-600);
    Debug::Clear();
    Seconds(1.0f);
    EXPECT_TRUE(Debug::Contains("more than a period ahead"));
    EXPECT_EQ(fuel(), 15);
    EXPECT_EQ(label(timer), "30:00");
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLive"), "2026-03-14 10:00:00");
    // Moved back again, by less: still at most one period to wait.
    AdvanceMinutes(-10);
    Seconds(1.0f);
    EXPECT_EQ(label(timer), "30:00");
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLive"), "2026-03-14 09:50:00");
    EXPECT_EQ(fuel(), 15);
    // Then the period runs out as usual.
    AdvanceMinutes(40);
    Seconds(1.0f);
    EXPECT_EQ(fuel(), 17);
}

TEST_F(SubTimerTest, AStampThatCannotBeReadRestartsTheTimerFromNowWithoutFuel) {
    const char* stamps[] = {"", "garbage", "31/12/2026 25:00:00", "2026-13-01 00:00:00"};
    for (const char* stored : stamps) {
        Debug::Clear();
        PlayerPrefs::SetInt("NoOfEnergies", 3);
        PlayerPrefs::SetString("CurrentLive", stored);
        SubTimer& timer = AddTimer("CurrentLive", 30, true);
        Seconds(1.1f);
        EXPECT_EQ(fuel(), 3) << stored;
        EXPECT_TRUE(Debug::Contains("cannot be read")) << stored;
        EXPECT_EQ(label(timer), "30:00") << stored;
        EXPECT_EQ(PlayerPrefs::GetString("CurrentLive"), "2026-03-14 10:00:00") << stored;
        // The old timer has to be gone before the next row, or two timers would work on the same
        // key.
        Object::Destroy(timer.gameObject());
        Frames(1);
    }
}

// The stamp is 10 minutes after launch, and expiry at exactly that moment adds the plain 2. The
// restart then writes the stamp back in the year-first form, so the older form is replaced by use.
TEST_F(SubTimerTest, AStampInTheOlderGeneralFormIsRead) {
    PlayerPrefs::SetString("CurrentLive", "3/14/2026 9:40:00 AM");
    SubTimer& timer = AddTimer("CurrentLive", 30, true);
    Seconds(1.1f);
    EXPECT_EQ(label(timer), "10:00");
    AdvanceMinutes(10);
    Seconds(1.0f);
    EXPECT_EQ(fuel(), 2);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLive"), "2026-03-14 10:10:00");
}

// A key the timer does not know is filled with emptyText, here a dash, while the known one gets
// the 65 seconds left as 01:05. The extra texts are attached after waking but before the first
// refresh.
TEST_F(SubTimerTest, TheLabelGoesToEveryTextAndTheOutlineCopiesIt) {
    PlayerPrefs::SetString("CurrentLive", "2026-03-14 09:31:05");
    SubTimer& timer = AddTimer("CurrentLive", 30, true);
    GameObject& world = scene().CreateObject("WorldLabel");
    timer.timeText = world.AddComponent<Text>();
    GameObject& outline = scene().CreateObject("Outline");
    timer.strockTimeTxt = outline.AddComponent<Text>();
    timer.keys = {"fuel", "unknown"};
    timer.text = "{0} | {1}";
    timer.emptyText = "-";
    Seconds(1.1f);
    EXPECT_EQ(timer.timeText->text, "01:05 | -");
    EXPECT_EQ(timer.strockTimeTxt->text, "01:05 | -");
    EXPECT_EQ(label(timer), "01:05 | -");
}

// The stamps in the list equal the launch time, so those timers start out expired, while the
// numbered bonuses from 2 on start 1, 2, 3 and 7 days later.
TEST_F(SubTimerTest, TheFirstLaunchWritesEveryStampOnceAndALaterLaunchNothing) {
    scene().CreateObject("PrefSetUp").AddComponent<PrefSetUpManager>();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt("FirstTimes"), 1);
    for (const char* key :
         {"CurrentLive", "FreeLootNextTime", "DailyLootNextTime", "TrainingNextTime",
          "FreePowerNextTime", "FreeCoinsNextTime", "FreeGemsNextTime", "DailyChallengeNextTime",
          "Bonus5Minute", "Bonus72Hours", "Bonus1NextTime"})
        EXPECT_EQ(PlayerPrefs::GetString(key), "2026-03-14 09:30:00") << key;
    EXPECT_EQ(PlayerPrefs::GetString("Bonus2NextTime"), "2026-03-15 09:30:00");
    EXPECT_EQ(PlayerPrefs::GetString("Bonus3NextTime"), "2026-03-16 09:30:00");
    EXPECT_EQ(PlayerPrefs::GetString("Bonus4NextTime"), "2026-03-17 09:30:00");
    EXPECT_EQ(PlayerPrefs::GetString("Bonus7NextTime"), "2026-03-21 09:30:00");

    // A second manager an hour later must leave the stamps alone; had it written them again,
    // CurrentLive would read 10:30.
    AdvanceMinutes(60);
    scene().CreateObject("PrefSetUp2").AddComponent<PrefSetUpManager>();
    Frames(1);
    EXPECT_EQ(PlayerPrefs::GetString("CurrentLive"), "2026-03-14 09:30:00");
}

// The original is run until it is initialized, so the copy is taken from a timer that is already
// set up. The copy must still be able to produce its own countdown after one frame.
TEST_F(SubTimerTest, ACopiedTimerHasItsOwnProducer) {
    PlayerPrefs::SetString("CurrentLive", "2026-03-14 09:31:00");
    SubTimer& timer = AddTimer("CurrentLive", 30, true);
    Frames(1);
    ASSERT_TRUE(timer.initialized);
    GameObject& copy = Object::Instantiate(timer.gameObject());
    SubTimer* copied = copy.GetComponent<SubTimer>();
    ASSERT_NE(copied, nullptr);
    Frames(1);
    EXPECT_EQ(copied->CountDown(), "01:00");
}

}  // namespace
}  // namespace td::testing
