/*
 * Checks the order in which a frame calls component hooks, timers, routines and systems, and how
 * activation, destruction and time scaling change it. Most tests build objects in the fixture's
 * scene, run a set number of frames and compare the shared journal, which keeps entries in call
 * order. They often clear it between steps so that the expected list covers one step only. The
 * time tests count fixed steps or read Time instead. Components whose methods are invoked by name
 * are registered at the end.
 */
#include "platform/engine/frame_loop.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine_fixture.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/engine/time.h"

namespace td::testing {
namespace {

using ::testing::ElementsAre;

// Writes the system hooks into the same journal as the components, so one list shows how the two
// interleave. It is added by hand in a single test, which keeps its entries out of the other
// journals.
class JournalSystem : public EngineSystem {
  public:
    void OnInput() override { Journal().push_back("sys.OnInput"); }
    void OnPhysicsStep(float) override { Journal().push_back("sys.OnPhysicsStep"); }
    void OnTweens(float, float) override { Journal().push_back("sys.OnTweens"); }
    void OnInterface() override { Journal().push_back("sys.OnInterface"); }
    void OnRender(float) override { Journal().push_back("sys.OnRender"); }
    void OnSceneUnloading(Scene&) override { Journal().push_back("sys.OnSceneUnloading"); }
    void OnFrameEnd() override { Journal().push_back("sys.OnFrameEnd"); }
};

// Starts a repeating timer and a routine, and destroys itself in its second
// LateUpdate, so one frame shows every phase.
class Sequencer : public HookRecorder {
  public:
    // The true argument turns on the frame hook entries, which the recorder leaves out by default.
    Sequencer() : HookRecorder("s", true) {}
    void Start() override {
        // The overrides call the base first, because the base writes the journal entry and keeps
        // the counters.
        HookRecorder::Start();
        // Due 0.02 s after Start and again every 0.02 s, so a frame of 0.02 s shows one ping. The
        // name is looked up through the registration at the end.
        InvokeRepeating("Ping", 0.02f, 0.02f);
        StartCoroutine(Loop());
    }
    void LateUpdate() override {
        HookRecorder::LateUpdate();
        // The base call has already raised the counter, so this is true in the second frame.
        // Destruction waits for the end of that frame, which puts OnDisable and OnDestroy after
        // OnRender.
        if (lateUpdates == 2) Object::Destroy(gameObject());
    }
    void Ping() { Note("Timer"); }
    Routine Loop() {
        for (;;) {
            // Suspends before the first note, so nothing is written in the frame that starts the
            // routine. Without this wait the loop would never return.
            co_await NextFrame();
            Note("Routine");
        }
    }
};

TEST_F(EngineTest, OneFrameRunsEveryPhaseInTheDocumentedOrder) {
    engine->AddSystem(std::make_unique<JournalSystem>());
    scene().CreateObject("seq").AddComponent<Sequencer>();
    Frames(1, 0.02f);  // Awake, OnEnable at creation; Start and the first Update here
    Journal().clear();
    // 0.02 s is exactly one fixed step, so each phase appears once.
    Frames(1, 0.02f);
    EXPECT_THAT(Journal(), ElementsAre("sys.OnInput", "s.FixedUpdate", "sys.OnPhysicsStep",
                                       "s.Update", "s.Timer", "s.Routine", "sys.OnTweens",
                                       "s.LateUpdate", "sys.OnInterface", "sys.OnRender",
                                       "s.OnDisable", "s.OnDestroy", "sys.OnFrameEnd"));
}

TEST_F(EngineTest, FirstFrameStartsBeforeUpdateAndSkipsFixedUpdateUntilStarted) {
    Recorder(scene().CreateObject("a"), "a", true);
    // The frame is long enough for a fixed step, but that phase comes before Start, so the new
    // component gets no FixedUpdate yet.
    Frames(1, 0.02f);
    EXPECT_THAT(Journal(),
                ElementsAre("a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.LateUpdate"));
}

TEST_F(EngineTest, SceneLoadWakesParentsBeforeChildrenAwakeThenEnablePerComponent) {
    SceneManager::RegisterScene("OrderScene", [](Scene& s) {
        GameObject& parent = s.CreateObject("parent");
        parent.AddComponent<HookRecorder>("p1");
        parent.AddComponent<HookRecorder>("p2");
        s.CreateObject("child", &parent.transform()).AddComponent<HookRecorder>("c");
        s.CreateObject("second root").AddComponent<HookRecorder>("r");
        // Nothing wakes while the builder runs.
        EXPECT_TRUE(Journal().empty());
    });
    // Only asks for the load. The builder runs during the next frame, too late in it for Start,
    // which follows one frame later.
    engine->scenes().LoadScene("OrderScene");
    Frames(1);
    // Each component gets Awake and OnEnable together before the next one wakes: p1 is enabled
    // before p2 awakes, and both come before the child.
    EXPECT_THAT(Journal(), ElementsAre("p1.Awake", "p1.OnEnable", "p2.Awake", "p2.OnEnable",
                                       "c.Awake", "c.OnEnable", "r.Awake", "r.OnEnable"));
    Journal().clear();
    Frames(1);
    EXPECT_THAT(JournalOf("c."), ElementsAre("c.Start"));
}

TEST_F(EngineTest, ActivationRunsEnableAndDisableDownTheHierarchy) {
    GameObject& parent = scene().CreateObject("parent");
    GameObject& child = scene().CreateObject("child", &parent.transform());
    GameObject& hiddenChild = scene().CreateObject("hidden", &parent.transform());
    hiddenChild.SetActive(false);
    Recorder(parent, "p");
    Recorder(child, "c");
    Recorder(hiddenChild, "h");  // on an inactive object: not even Awake
    EXPECT_THAT(Journal(), ElementsAre("p.Awake", "p.OnEnable", "c.Awake", "c.OnEnable"));

    Journal().clear();
    parent.SetActive(false);
    EXPECT_THAT(Journal(), ElementsAre("p.OnDisable", "c.OnDisable"));
    EXPECT_FALSE(child.activeInHierarchy());
    // Deactivating a parent leaves the child's own flag alone, which is how the child comes back
    // when the parent does.
    EXPECT_TRUE(child.activeSelf());

    Journal().clear();
    hiddenChild.SetActive(true);  // its parent is still inactive
    EXPECT_TRUE(Journal().empty());
    parent.SetActive(true);
    // The parent and child woke earlier and are only enabled again. The hidden child gets its
    // first Awake here, once its whole chain is active.
    EXPECT_THAT(Journal(), ElementsAre("p.OnEnable", "c.OnEnable", "h.Awake", "h.OnEnable"));
}

TEST_F(EngineTest, ReparentingUnderAnInactiveParentDisablesAndBack) {
    GameObject& hidden = scene().CreateObject("hidden");
    hidden.SetActive(false);
    GameObject& shown = scene().CreateObject("shown");
    GameObject& item = scene().CreateObject("item", &shown.transform());
    Recorder(item, "i");
    item.transform().SetParent(&hidden.transform());
    // A null parent makes the item a root, so it no longer depends on an inactive object. It is
    // enabled again without a second Awake.
    item.transform().SetParent(nullptr);
    EXPECT_THAT(Journal(), ElementsAre("i.Awake", "i.OnEnable", "i.OnDisable", "i.OnEnable"));
}

TEST_F(EngineTest, DisabledComponentGetsNoFrameHooksAndStartsWhenEnabled) {
    auto& r = Recorder(scene().CreateObject("a"), "a");
    // Disabled before its first frame, so Start stays pending however many frames pass.
    r.SetEnabled(false);
    Frames(3);
    EXPECT_EQ(r.updates, 0);
    EXPECT_THAT(Journal(), ElementsAre("a.Awake", "a.OnEnable", "a.OnDisable"));
    Journal().clear();
    r.SetEnabled(true);
    Frames(2);
    EXPECT_THAT(Journal(), ElementsAre("a.OnEnable", "a.Start"));
    // Start and the first Update share a frame, so two frames give two updates.
    EXPECT_EQ(r.updates, 2);
}

TEST_F(EngineTest, DestroyIsDeferredToTheEndOfTheFrame) {
    GameObject& parent = scene().CreateObject("parent");
    scene().CreateObject("child", &parent.transform());
    Recorder(parent, "p");
    Recorder(*scene().Find("/parent/child"), "c");
    Frames(1);
    Journal().clear();

    Object::Destroy(parent);
    EXPECT_TRUE(Journal().empty());  // no hook until the frame ends
    // The object is hidden from lookups at once, although its hooks have not run. The type search
    // below is null because the child's recorder is hidden with its parent.
    EXPECT_EQ(scene().Find("/parent"), nullptr);
    EXPECT_EQ(Object::FindObjectOfType<HookRecorder>(), nullptr);
    Frames(1);
    // The parent's component is disabled and destroyed before the child's is touched.
    EXPECT_THAT(Journal(), ElementsAre("p.OnDisable", "p.OnDestroy", "c.OnDisable", "c.OnDestroy"));
    EXPECT_TRUE(scene().objects().empty());
}

TEST_F(EngineTest, DestroyingOneComponentKeepsItsObject) {
    GameObject& go = scene().CreateObject("go");
    auto& a = Recorder(go, "a");
    Recorder(go, "b");
    Frames(1);
    Object::Destroy(a);
    Frames(1);
    ASSERT_EQ(go.components().size(), 1u);
    EXPECT_EQ(JournalOf("a.").back(), "a.OnDestroy");
    // The prefix matches both OnDisable and OnDestroy but not OnEnable, so it proves the neighbour
    // received neither.
    EXPECT_TRUE(JournalOf("b.OnD").empty());
}

TEST_F(EngineTest, TimedDestroyWaitsForGameTime) {
    GameObject& go = scene().CreateObject("go");
    Recorder(go, "a");
    Object::Destroy(go, 0.5f);
    Frames(29);  // 0.483 s
    EXPECT_EQ(scene().objects().size(), 1u);
    // Thirty frames land on about 0.5 s, where float rounding would decide. 31 frames give 0.517
    // s, clearly past the delay.
    Frames(2);
    EXPECT_TRUE(scene().objects().empty());
}

// Changes the object list while the engine walks it.
class Meddler : public Component {
  public:
    GameObject* victim = nullptr;
    int spawned = 0;
    void Update() override {
        // Cleared after use, so the victim is destroyed once and the pointer is never followed
        // after the object has gone.
        if (victim) {
            Object::Destroy(*victim);
            victim = nullptr;
        }
        if (spawned < 3) {
            ++spawned;
            GameObject& extra = gameObject().scene()->CreateObject("extra");
            extra.AddComponent<HookRecorder>("x", true);
            // Starts the new meddler at its limit. With 0 it would spawn more of its own and the
            // count would not stop at three.
            extra.AddComponent<Meddler>().spawned = 3;
        }
    }
};

TEST_F(EngineTest, ChangingTheObjectListDuringTheWalkIsSafe) {
    GameObject& victim = scene().CreateObject("victim");
    // The meddler wakes first, so it updates before the victim.
    scene().CreateObject("meddler").AddComponent<Meddler>().victim = &victim;
    victim.AddComponent<HookRecorder>("v", true);
    Frames(1);  // starts both; the meddler destroys the victim before its Update
    EXPECT_TRUE(JournalOf("v.Update").empty());
    EXPECT_EQ(JournalOf("v.OnDestroy").size(), 1u);
    Frames(4);
    // Each new recorder waits for its Start in the next frame, then updates.
    std::vector<std::string> starts = JournalOf("x.Start");
    // One object appears in each of frames 1 to 3 and starts a frame later, so all three have
    // started by frame 4 of the 5 that run.
    EXPECT_EQ(starts.size(), 3u);
    EXPECT_EQ(Object::FindObjectsOfType<HookRecorder>().size(), 3u);
    EXPECT_EQ(engine->loop().liveCount(), 7);  // meddler + 3 × (recorder, meddler)
}

// ---- hook lists ----------------------------------------------------------------

// Overrides the loop must not miss however they are declared.
class PublicHooks : public Component {
  public:
    int calls = 0;
    void FixedUpdate() override { ++calls; }
    void Update() override { ++calls; }
    void LateUpdate() override { ++calls; }
};
// The overrides are private, yet a virtual call through Component reaches them. Working out a
// type's hooks must not mistake them for missing ones.
class PrivateHooks : public Component {
  public:
    int calls = 0;

  private:
    void FixedUpdate() override { ++calls; }
    void Update() override { ++calls; }
    void LateUpdate() override { ++calls; }
};
// Overrides nothing itself, so its hooks must be found through the base class.
class InheritedHooks : public PublicHooks {};
class NoHooks : public Component {};

TEST_F(EngineTest, EveryOverriddenHookIsCalledWhateverItsAccessOrOrigin) {
    // The set of hooks is worked out at compile time from the type: zero for a class with no
    // overrides, the full mask even when they are inherited.
    static_assert(HooksOf<NoHooks>() == 0);
    static_assert(HooksOf<InheritedHooks>() == kAllHooks);
    GameObject& go = scene().CreateObject("go");
    auto& pub = go.AddComponent<PublicHooks>();
    auto& priv = go.AddComponent<PrivateHooks>();
    auto& inherited = go.AddComponent<InheritedHooks>();
    go.AddComponent<NoHooks>();
    auto adopted = std::make_unique<PublicHooks>();  // added without its type known
    // Taken before the move, which leaves the unique_ptr empty.
    auto& adoptedRef = *adopted;
    go.AdoptComponent(std::move(adopted));
    Frames(1, 0.02f);  // started: no FixedUpdate yet
    Frames(1, 0.02f);  // one of each
    // The first frame calls Update and LateUpdate, the second calls all three hooks: 2 + 3 = 5.
    for (PublicHooks* c : {&pub, static_cast<PublicHooks*>(&inherited), &adoptedRef})
        EXPECT_EQ(c->calls, 5);
    EXPECT_EQ(priv.calls, 5);
}

// Enables a disabled neighbour from its Update.
class Waker : public HookRecorder {
  public:
    Waker() : HookRecorder("w", true) {}
    HookRecorder* sleeper = nullptr;
    void Update() override {
        // Records w.Update before the sleeper is enabled, so the journal shows a.OnEnable after
        // it.
        HookRecorder::Update();
        if (sleeper && !sleeper->enabled()) sleeper->SetEnabled(true);
    }
};

TEST_F(EngineTest, WalksKeepWakeOrderAcrossDisableAndEnable) {
    auto& a = Recorder(scene().CreateObject("a"), "a", true);
    Recorder(scene().CreateObject("b"), "b", true);
    auto& waker = scene().CreateObject("w").AddComponent<Waker>();
    Frames(1);
    // Off and on again between frames must put it back in its first place, not at the end of the
    // walk.
    a.SetEnabled(false);
    a.SetEnabled(true);
    Journal().clear();
    Frames(1, 0.001f);  // short frames: no fixed step
    EXPECT_THAT(Journal(), ElementsAre("a.Update", "b.Update", "w.Update", "a.LateUpdate",
                                       "b.LateUpdate", "w.LateUpdate"));

    // Enabled during the Update walk: it waits for the next phase, then runs
    // in its wake place, before the one that enabled it.
    a.SetEnabled(false);
    waker.sleeper = &a;
    Journal().clear();
    Frames(1, 0.001f);  // short frames: no fixed step
    // The recorder a has missed this Update walk, but it leads the LateUpdate walk because it woke
    // first.
    EXPECT_THAT(Journal(), ElementsAre("b.Update", "w.Update", "a.OnEnable", "a.LateUpdate",
                                       "b.LateUpdate", "w.LateUpdate"));
}

// ---- time model ----------------------------------------------------------------

struct StepCase {
    float timeScale;
    int expectedFixedSteps;  // over 60 frames of 1/60 s
};

class FixedStepTest : public EngineTest, public ::testing::WithParamInterface<StepCase> {};

// Sixty frames make one second of real time. Scaled and divided by the 0.02 s step, that is 50
// steps at scale 1, 0.2 / 0.02 = 10 at 0.2, and 100 at 2.
TEST_P(FixedStepTest, TimeScaleSetsTheShareOfFixedSteps) {
    auto& r = Recorder(scene().CreateObject("a"), "a");
    Frames(1);  // started
    // Taken after the starting frame, so only steps run under the tested scale are counted.
    int before = r.fixedUpdates;
    Time::SetTimeScale(GetParam().timeScale);
    Frames(60);
    EXPECT_EQ(r.fixedUpdates - before, GetParam().expectedFixedSteps);
    EXPECT_EQ(r.updates, 61);  // frames run whatever the scale
    EXPECT_NEAR(Time::unscaledTime(), 61.0f / 60.0f, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Scales, FixedStepTest,
                         ::testing::Values(StepCase{1.0f, 50}, StepCase{0.2f, 10},
                                           StepCase{0.0f, 0}, StepCase{2.0f, 100}));

TEST_F(EngineTest, FrameDeltaIsCappedAndBadDeltasCountAsZero) {
    Frames(1, 5.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), Time::kMaximumDeltaTime);
    // The cap cuts 5 s to 1/3 s. Sixteen steps of 0.02 s make 0.32 s, and a seventeenth would need
    // 0.34 s.
    EXPECT_NEAR(Time::fixedTime(), 0.32f, 1e-5);  // 16 steps of the 1/3 s
    Frames(1, -1.0f);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.0f);
    // A negative scale is raised to zero, so game time can stop but not run backwards.
    Time::SetTimeScale(-3.0f);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0.0f);
}

TEST_F(EngineTest, DeltaTimeReadsTheFixedStepInsideFixedUpdate) {
    struct Probe : Component {
        // Starts at a value no step can have, so a FixedUpdate that never ran would fail the
        // check.
        float seen = -1.0f;
        void FixedUpdate() override { seen = Time::deltaTime(); }
    };
    auto& p = scene().CreateObject("p").AddComponent<Probe>();
    // The first frame only starts the probe. Later frames of 0.05 s hold at least two fixed steps
    // each.
    Frames(3, 0.05f);
    EXPECT_FLOAT_EQ(p.seen, Time::kFixedDeltaTime);
    EXPECT_FLOAT_EQ(Time::deltaTime(), 0.05f);
}

TEST_F(EngineTest, SmoothDeltaStartsAtTheFirstDeltaAndEasesASlowFrame) {
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(Time::smoothDeltaTime(), 0.02f);
    Frames(30, 1.0f / 60.0f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 1.0f / 60.0f, 1e-5f) << "settles on a steady rate";
    Frames(1, 0.2f);
    EXPECT_GT(Time::smoothDeltaTime(), 1.0f / 60.0f);
    // Half of the slow frame is 0.1 s. An unsmoothed value would jump to 0.2 s and fail.
    EXPECT_LT(Time::smoothDeltaTime(), 0.2f * 0.5f) << "one slow frame moves it only part way";
    Time::SetTimeScale(0.0f);
    // At scale 0 each delta is zero, and sixty of them bring the average down to within the
    // tolerance.
    Frames(60, 1.0f / 60.0f);
    EXPECT_NEAR(Time::smoothDeltaTime(), 0.0f, 1e-5f) << "it follows game time to a standstill";
}

}  // namespace
}  // namespace td::testing

using td::testing::Sequencer;
// Makes Ping callable by name, which InvokeRepeating needs, and links the type to its registered
// base.
TD_REGISTER_COMPONENT(Sequencer) {
    type.Base<td::testing::HookRecorder>();
    type.Method("Ping", &Sequencer::Ping);
}
