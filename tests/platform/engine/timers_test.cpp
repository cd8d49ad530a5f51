/*
 * Checks timers that call a component's method by name after a delay or at an interval of game
 * time. Alarm counts the calls, and its registration at the end of the file ties the names to the
 * methods. Tests set timers, advance the engine and compare the counts; cancelling, time scale,
 * owner lifetime and refused requests are covered the same way.
 */
#include "platform/engine/timers.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"

namespace td::testing {
namespace {

class Alarm : public Component {
  public:
    int rings = 0;
    int snoozes = 0;
    void Ring() { ++rings; }
    void Snooze() { ++snoozes; }
    // Registered below like the others, so its refusal is due to the parameter and not to an
    // unknown name.
    void WithArgument(int) {}
};

class TimersTest : public EngineTest {
  protected:
    Alarm& MakeAlarm() { return scene().CreateObject("alarm").AddComponent<Alarm>(); }
};

TEST_F(TimersTest, InvokeFiresOnceAfterItsDelayOfGameTime) {
    Alarm& a = MakeAlarm();
    a.Invoke("Ring", 0.5f);
    EXPECT_TRUE(a.IsInvoking("Ring"));
    // The checks after 29 and 31 frames leave open in which of frames 30 and 31 the timer fires,
    // so rounding in the summed frame times doesn't matter.
    Frames(29);
    EXPECT_EQ(a.rings, 0);
    Frames(2);
    EXPECT_EQ(a.rings, 1);
    EXPECT_FALSE(a.IsInvoking());
    Frames(60);
    EXPECT_EQ(a.rings, 1);
}

TEST_F(TimersTest, RepeatingTimerFiresEveryIntervalUntilCancelled) {
    Alarm& a = MakeAlarm();
    a.InvokeRepeating("Ring", 0.1f, 0.25f);
    engine->RunFor(1.0f);  // fires at 0.1, 0.35, 0.6, 0.85
    EXPECT_EQ(a.rings, 4);
    a.CancelInvoke("Ring");
    EXPECT_FALSE(a.IsInvoking("Ring"));
    engine->RunFor(1.0f);
    EXPECT_EQ(a.rings, 4);
}

TEST_F(TimersTest, CancelByNameLeavesTheOthersAndCancelAllStopsEverything) {
    Alarm& a = MakeAlarm();
    a.InvokeRepeating("Ring", 0.1f, 0.1f);
    a.InvokeRepeating("Snooze", 0.1f, 0.1f);
    a.CancelInvoke("Ring");
    EXPECT_FALSE(a.IsInvoking("Ring"));
    EXPECT_TRUE(a.IsInvoking("Snooze"));
    // Due at 0.1, 0.2, 0.3, 0.4 and 0.5 s: five calls, the last right at the end of the run.
    engine->RunFor(0.5f);
    EXPECT_EQ(a.rings, 0);
    EXPECT_EQ(a.snoozes, 5);
    a.CancelInvoke();
    EXPECT_FALSE(a.IsInvoking());
    engine->RunFor(0.5f);
    EXPECT_EQ(a.snoozes, 5);
}

TEST_F(TimersTest, GameTimeTimersStandStillAtTimeScaleZero) {
    Alarm& a = MakeAlarm();
    a.Invoke("Ring", 0.2f);
    Time::SetTimeScale(0.0f);
    engine->RunFor(2.0f);
    EXPECT_EQ(a.rings, 0);
    Time::SetTimeScale(1.0f);
    engine->RunFor(0.25f);
    EXPECT_EQ(a.rings, 1);
}

TEST_F(TimersTest, TimersRunOnWhileInactiveAndEndWithTheirOwner) {
    Alarm& a = MakeAlarm();
    a.InvokeRepeating("Ring", 0.1f, 0.1f);
    a.gameObject().SetActive(false);
    // Fires at 0.1, 0.2 and 0.3 s although the object is inactive.
    engine->RunFor(0.35f);
    EXPECT_EQ(a.rings, 3);
    Object::Destroy(a.gameObject());
    engine->RunFor(0.5f);  // the alarm is freed: a live timer would crash here
    EXPECT_EQ(engine->timers().pendingCount(), 0);
}

TEST_F(TimersTest, UnknownMethodsAndMethodsWithArgumentsAreRefusedWithAnError) {
    Alarm& a = MakeAlarm();
    a.Invoke("NoSuchMethod", 0.1f);
    a.Invoke("WithArgument", 0.1f);
    a.InvokeRepeating("Ring", 0.1f, 0.0f);
    EXPECT_FALSE(a.IsInvoking());
    int errors = 0;
    // The comparison adds 1 per error line, so the total matches the three refused calls.
    for (const LogLine& l : Debug::Lines()) errors += l.level == LogLevel::Error;
    EXPECT_EQ(errors, 3);
    EXPECT_TRUE(Debug::Contains("NoSuchMethod"));
}

}  // namespace
}  // namespace td::testing

using td::testing::Alarm;
TD_REGISTER_COMPONENT(Alarm) {
    type.Method("Ring", &Alarm::Ring);
    type.Method("Snooze", &Alarm::Snooze);
    type.Method("WithArgument", &Alarm::WithArgument);
}
