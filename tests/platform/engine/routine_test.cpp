/*
 * Runs coroutines owned by a component and checks when they resume and what ends them. Runner's
 * coroutines append a string to steps at the points they pass, so the order of the strings shows
 * the order of resumption. A test makes a Runner in the fixture's scene, hands a coroutine to
 * StartCoroutine, which runs it up to its first wait, then advances the engine by frames or by
 * seconds and compares steps. The scheduler's runningCount shows whether a coroutine has been
 * dropped as well as silenced.
 */
#include "platform/engine/routine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine_fixture.h"
#include "platform/engine/object.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/time.h"

namespace td::testing {
namespace {

using ::testing::ElementsAre;

class Job : public AsyncJob {
  public:
    bool done = false;
    bool isDone() const override { return done; }
};

class Runner : public Component {
  public:
    std::vector<std::string> steps;
    bool flag = false;
    int* destroyedLocals = nullptr;

    // Counts its own destruction. As a local of Forever it is destroyed only when the coroutine
    // frame is, since the loop there has no end; a null counter turns the counting off.
    struct Local {
        int* counter;
        ~Local() {
            if (counter) ++*counter;
        }
    };

    Routine GameWait() {
        steps.push_back("begin");
        co_await WaitForSeconds(1.0f);
        steps.push_back("game");
    }
    Routine RealWait() {
        co_await WaitForSecondsRealtime(1.0f);
        steps.push_back("real");
    }
    Routine Frames() {
        co_await NextFrame();
        steps.push_back("frame " + std::to_string(Time::frameCount()));
        co_await NextFrame();
        steps.push_back("frame " + std::to_string(Time::frameCount()));
    }
    Routine Until() {
        // The predicate captures this, not a copy of flag, so a change the test makes while the
        // routine waits is seen.
        co_await WaitUntil([this] { return flag; });
        steps.push_back("until");
    }
    // Taken by value: the coroutine frame keeps its own shared_ptr, so the job lives through the
    // wait even if the caller lets go. A reference could dangle after the first suspension.
    Routine Awaits(std::shared_ptr<Job> job) {
        co_await AwaitJob(job);
        steps.push_back("job");
    }
    Routine Inner() {
        steps.push_back("inner begin");
        co_await NextFrame();
        steps.push_back("inner end");
    }
    Routine Outer() {
        steps.push_back("outer begin");
        co_await Inner();
        steps.push_back("outer end");
    }
    Routine Forever() {
        Local guard{destroyedLocals};
        for (;;) co_await NextFrame();
    }
    Routine Throws() {
        co_await NextFrame();
        throw std::runtime_error("flat tyre");
    }
    Routine DeactivatesItself() {
        co_await NextFrame();
        gameObject().SetActive(false);
        steps.push_back("after deactivate");  // still runs to the next wait
        co_await NextFrame();
        steps.push_back("never");
    }
};

class RoutineTest : public EngineTest {
  protected:
    Runner& MakeRunner() { return scene().CreateObject("runner").AddComponent<Runner>(); }
};

TEST_F(RoutineTest, BodyRunsAtOnceToItsFirstWait) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.GameWait());
    EXPECT_THAT(r.steps, ElementsAre("begin"));
}

TEST_F(RoutineTest, GameTimeWaitsStandStillAtScaleZeroWhileRealTimeWaitsGoOn) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.GameWait());
    r.StartCoroutine(r.RealWait());
    Time::SetTimeScale(0.0f);
    // 1.5 s outlasts both 1 s waits, yet just the real-time one ends. The 1.05 s that follows at
    // scale 1 is the game-time wait's whole second plus a small margin for frame rounding.
    engine->RunFor(1.5f);
    EXPECT_THAT(r.steps, ElementsAre("begin", "real"));
    Time::SetTimeScale(1.0f);
    engine->RunFor(1.05f);
    EXPECT_THAT(r.steps, ElementsAre("begin", "real", "game"));
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Frames());
    // The third frame adds nothing, as the body ended in the second.
    Frames(3);
    EXPECT_THAT(r.steps, ElementsAre("frame 1", "frame 2"));
}

TEST_F(RoutineTest, WaitUntilAndAwaitJobResumeWhenTheirConditionHolds) {
    Runner& r = MakeRunner();
    auto job = std::make_shared<Job>();
    r.StartCoroutine(r.Until());
    r.StartCoroutine(r.Awaits(job));
    Frames(3);
    EXPECT_TRUE(r.steps.empty());
    r.flag = true;
    job->done = true;
    Frames(1);
    EXPECT_THAT(r.steps, ElementsAre("until", "job"));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndBeforeTheOuterGoesOn) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Outer());
    EXPECT_THAT(r.steps, ElementsAre("outer begin", "inner begin"));
    // One frame is enough for both endings: the outer routine goes on in the frame in which the
    // inner one finishes, without a wait of its own.
    Frames(1);
    EXPECT_THAT(r.steps, ElementsAre("outer begin", "inner begin", "inner end", "outer end"));
    EXPECT_EQ(engine->routines().runningCount(), 0);
}

TEST_F(RoutineTest, RoutinesStopWithTheirOwner) {
    struct Case {
        const char* name;
        void (*end)(Runner&);
    };
    const Case cases[] = {
        {"destroyed", [](Runner& r) { Object::Destroy(r.gameObject()); }},
        {"deactivated", [](Runner& r) { r.gameObject().SetActive(false); }},
        {"parent deactivated",
         [](Runner& r) { r.transform().parent()->gameObject().SetActive(false); }},
        {"stopped", [](Runner& r) { r.StopAllCoroutines(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& parent = scene().CreateObject("parent");
        Runner& r = scene().CreateObject("runner", &parent.transform()).AddComponent<Runner>();
        int unwound = 0;
        // Set before the start, because Forever runs at once and copies this pointer into its
        // guard.
        r.destroyedLocals = &unwound;
        r.StartCoroutine(r.Forever());
        Frames(2);
        EXPECT_EQ(engine->routines().runningCount(), 1);
        c.end(r);
        Frames(1);
        EXPECT_EQ(engine->routines().runningCount(), 0);
        EXPECT_EQ(unwound, 1);  // its locals were destroyed
        Object::Destroy(parent);
        Frames(1);
    }
}

TEST_F(RoutineTest, DisablingTheComponentKeepsItsRoutines) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Frames());
    r.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(r.steps.size(), 2u);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.DeactivatesItself());
    Frames(3);
    EXPECT_THAT(r.steps, ElementsAre("after deactivate"));
    EXPECT_EQ(engine->routines().runningCount(), 0);
}

TEST_F(RoutineTest, StopCoroutineEndsOnlyThatRoutine) {
    Runner& r = MakeRunner();
    RoutineId game = r.StartCoroutine(r.GameWait());
    r.StartCoroutine(r.RealWait());
    r.StopCoroutine(game);
    // Long enough for the stopped wait to have ended too, so the missing "game" proves the stop;
    // "begin" is there because it was logged during StartCoroutine.
    engine->RunFor(1.1f);
    EXPECT_THAT(r.steps, ElementsAre("begin", "real"));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineWithAnError) {
    Runner& r = MakeRunner();
    r.StartCoroutine(r.Throws());
    // The throw comes in the first frame; the second shows that the engine still runs after it.
    Frames(2);
    EXPECT_EQ(engine->routines().runningCount(), 0);
    EXPECT_TRUE(Debug::Contains("flat tyre"));
}

TEST_F(RoutineTest, InactiveObjectsCannotStartRoutines) {
    Runner& r = MakeRunner();
    r.gameObject().SetActive(false);
    // Id 0 means that no routine was started.
    EXPECT_EQ(r.StartCoroutine(r.Frames()), 0u);
    EXPECT_EQ(engine->routines().runningCount(), 0);
    EXPECT_TRUE(Debug::Contains("not active"));
}

}  // namespace
}  // namespace td::testing
