/*
 * Tests Ref, a handle that turns empty once its target is destroyed, and the other holders that
 * must let go too: Values, timers and routines. A table lists ways for a target to go. For each, a
 * Reader keeps reading its references and leaves the outcome in a static record, which the test
 * checks after some frames. Warnings about stale reads are counted in the log. Handles belong to
 * an engine, so a Ref has to be read under the one it was made in.
 */
#include "platform/engine/ref.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine_fixture.h"
#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/routine.h"
#include "platform/engine/routine_scheduler.h"
#include "platform/engine/timers.h"

namespace td::testing {
namespace {

// Has to match the text that Ref logs, or StaleWarnings counts nothing.
constexpr const char* kStaleWarning = "was read after its target was destroyed";

class Target : public Component {
  public:
    int health = 100;
    // These two flags pick the moment of death within a frame: before or after other components
    // have had their Update.
    bool dieInUpdate = false;
    bool dieInLateUpdate = false;
    static int calls;  // of every target: one may be freed before it is read
    void Update() override {
        if (dieInUpdate) Object::Destroy(gameObject());
    }
    void LateUpdate() override {
        if (dieInLateUpdate) Object::Destroy(gameObject());
    }
    void Die() { Object::Destroy(gameObject()); }
    void Count() { ++calls; }
    // Has no exit of its own; it ends only when the scheduler drops it, which the last test relies
    // on.
    Routine CountEveryFrame() {
        for (;;) {
            co_await NextFrame();
            ++calls;
        }
    }
};

int Target::calls = 0;

class Armoured : public Target {};

// What the last Reader saw; kept outside it, since a reader may go with
// its scene.
struct ReadRecord {
    int reads = 0;
    int destroyedSeen = 0;  // reads that gave a target already destroyed
    bool targetEmpty = false;
    bool objectEmpty = false;
};
ReadRecord& LastRead() {
    static ReadRecord record;
    return record;
}

// Reads its three references every Update and once more in OnDestroy, and
// touches whatever they give, so a Ref that handed out freed memory shows
// up under the address sanitizer.
class Reader : public Component {
  public:
    Ref<Target> target;
    Ref<GameObject> object;
    Ref<Transform> pole;
    int touched = 0;

    void Update() override { Read(); }
    void OnDestroy() override { Read(); }
    // The two empty flags describe the latest read only, while reads and destroyedSeen add up over
    // all of them.
    void Read() {
        ReadRecord& r = LastRead();
        ++r.reads;
        // Each Ref is read once per pass, and each warns for itself when its target is gone.
        Target* t = target.get();
        GameObject* g = object.get();
        Transform* p = pole.get();
        r.targetEmpty = t == nullptr;
        r.objectEmpty = g == nullptr && p == nullptr;
        // The comma runs both updates under the one if. The destroyed flag adds 1 when it is set,
        // so a correct Ref keeps destroyedSeen at 0.
        if (t) touched += t->health, r.destroyedSeen += t->engineState().destroyed;
        if (g) touched += g->layer, r.destroyedSeen += g->destroyed();
        if (p) touched += p->childCount(), r.destroyedSeen += p->gameObject().destroyed();
    }
};

int StaleWarnings() {
    return static_cast<int>(
        std::count_if(Debug::Lines().begin(), Debug::Lines().end(), [](const LogLine& l) {
            return l.level == LogLevel::Warning && l.text.find(kStaleWarning) != std::string::npos;
        }));
}

class RefTest : public EngineTest {};

TEST_F(RefTest, ReadsItsTargetAndConvertsLikeAPointer) {
    GameObject& go = scene().CreateObject("car");
    auto& armour = go.AddComponent<Armoured>();
    Ref<Armoured> ref = &armour;
    Ref<Target> base = ref;  // derived to base
    Ref<Transform> pole = go.transform();
    Ref<GameObject> object(go);
    Ref<Target> none;

    EXPECT_EQ(ref.get(), &armour);
    EXPECT_EQ(base->health, 100);
    EXPECT_EQ(&*ref, &armour);
    EXPECT_TRUE(ref);
    EXPECT_FALSE(none);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(pole.get(), &go.transform());
    EXPECT_EQ(object.get(), &go);
    EXPECT_TRUE(base == &armour);
    EXPECT_TRUE(base == Ref<Target>(armour));
    EXPECT_FALSE(base == none);
    EXPECT_EQ(RefCast<Armoured>(base).get(), &armour);
    // A cast to an unrelated type gives an empty Ref, not an error.
    EXPECT_EQ(RefCast<Reader>(base), nullptr);
    base.Reset();
    EXPECT_EQ(base, nullptr);
    EXPECT_EQ(sizeof(Ref<Target>), 8u);
    EXPECT_EQ(StaleWarnings(), 0);  // empty is not stale
}

TEST_F(RefTest, ASlotTakenByANewTargetLeavesTheOldRefsEmpty) {
    GameObject& first = scene().CreateObject("first");
    Ref<GameObject> old = first;
    Object::Destroy(first);
    EXPECT_EQ(old.Peek(), nullptr);  // at once, before the frame end frees it
    Frames(1);
    GameObject& second = scene().CreateObject("second");
    Ref<GameObject> fresh = second;
    EXPECT_EQ(fresh.get(), &second);
    EXPECT_EQ(old.get(), nullptr);
    // The destroyed object's slot was given back although the old Ref still exists: a Ref does not
    // keep its slot occupied.
    EXPECT_EQ(engine->handles().slotsInUse(), 1);
}

TEST_F(RefTest, ARefReadsOnlyUnderTheEngineItWasMadeIn) {
    GameObject& here = scene().CreateObject("here");
    Ref<GameObject> ref = here;
    {
        Engine other;  // current while it lives; its first slot has the same index
        GameObject& there = other.scenes().activeScene().CreateObject("there");
        Ref<GameObject> theirs = there;
        EXPECT_EQ(theirs.get(), &there);
        // Peek leaves the Ref as it was, so it reads its target again once the inner engine is
        // gone.
        EXPECT_EQ(ref.Peek(), nullptr);
    }
    EXPECT_EQ(ref.get(), &here);
    engine.reset();
    EXPECT_EQ(ref.Peek(), nullptr);  // no engine: every Ref is empty
}

TEST_F(RefTest, TheFirstStaleReadWarnsOnceAndEmptiesTheRef) {
    GameObject& go = scene().CreateObject("cone");
    Ref<GameObject> a = go;
    Ref<GameObject> b = go;
    Object::Destroy(go);
    EXPECT_EQ(b.Peek(), nullptr);
    EXPECT_EQ(StaleWarnings(), 0);  // Peek never warns
    EXPECT_FALSE(a);
    EXPECT_EQ(a.get(), nullptr);
    // The bool test and the get on this Ref make one warning between them. The second Ref points
    // at the same object but still warns for itself, which makes two.
    EXPECT_EQ(StaleWarnings(), 1);
    EXPECT_EQ(b.get(), nullptr);
    EXPECT_EQ(StaleWarnings(), 2);
    EXPECT_TRUE(Debug::Contains("Ref<GameObject>"));
}

// ---- one table of ways a target goes -----------------------------------------

struct World {
    GameObject* targetObject;
    Target* target;
    Reader* reader;
};

struct DestroyCase {
    const char* name;
    // Either destroys at once or only arms a later destroy; the frames run afterwards have to
    // cover both.
    void (*destroy)(World&);
    bool objectGoes;  // false: only the component is destroyed
};

void LoadEmptyScene(World&) {
    Engine::Current().scenes().LoadScene("RefTestEmpty");
}

// The delays of 0.05 s are about three frames of 1/60 s, well inside the six that the test runs.
const DestroyCase kDestroyCases[] = {
    {"before the reader's Update, by the target's own Update",
     [](World& w) { w.target->dieInUpdate = true; }, true},
    {"in the same frame, after the reader's Update",
     [](World& w) { w.target->dieInLateUpdate = true; }, true},
    {"by a timer", [](World& w) { w.target->Invoke("Die", 0.05f); }, true},
    {"by a timed destroy", [](World& w) { Object::Destroy(*w.targetObject, 0.05f); }, true},
    {"the component alone", [](World& w) { Object::Destroy(*w.target); }, false},
    {"by a scene load, read in the reader's OnDestroy", LoadEmptyScene, true},
    {"by a scene load, read by a survivor",
     [](World& w) {
         // Has to come before the load, or the reader would go with its scene and nobody would be
         // left to read.
         Object::DontDestroyOnLoad(*w.reader);
         LoadEmptyScene(w);
     },
     true},
};

class RefDestroyTest : public EngineTest, public ::testing::WithParamInterface<DestroyCase> {};

TEST_P(RefDestroyTest, EveryReadAfterTheDestroyIsEmpty) {
    const DestroyCase& c = GetParam();
    SCOPED_TRACE(c.name);
    // The target wakes first, so its hooks run before the reader's.
    GameObject& targetObject = scene().CreateObject("target");
    scene().CreateObject("child", &targetObject.transform());
    auto& target = targetObject.AddComponent<Target>();
    auto& reader = scene().CreateObject("reader").AddComponent<Reader>();
    reader.target = target;
    reader.object = targetObject;
    reader.pole = targetObject.transform();
    World world{&targetObject, &target, &reader};
    // The record is static and still holds the previous case's counts.
    LastRead() = {};
    // Shows first that all three references work, so that empty reads later can only come from the
    // destroy.
    Frames(2);
    ASSERT_FALSE(LastRead().targetEmpty);
    ASSERT_FALSE(LastRead().objectEmpty);

    c.destroy(world);
    // Taken after the destroy call, so later reads have to raise it. When the reader goes with its
    // scene, its OnDestroy read has to fall within the frames below.
    const int readsBefore = LastRead().reads;
    Frames(6);
    const ReadRecord& r = LastRead();
    EXPECT_GT(r.reads, readsBefore);
    EXPECT_TRUE(r.targetEmpty);
    // When only the component is destroyed, the object and its transform are still there to be
    // read.
    EXPECT_EQ(r.objectEmpty, c.objectGoes);
    EXPECT_EQ(r.destroyedSeen, 0);
    // Three Refs go stale with the object: target, object and pole. With the component alone, only
    // target does.
    EXPECT_EQ(StaleWarnings(), c.objectGoes ? 3 : 1);  // once per Ref, however often read
}

INSTANTIATE_TEST_SUITE_P(Cases, RefDestroyTest, ::testing::ValuesIn(kDestroyCases));

// ---- what else holds a reference ---------------------------------------------

TEST_F(RefTest, AValueHoldingADestroyedComponentReadsNull) {
    GameObject& go = scene().CreateObject("pump");
    auto& target = go.AddComponent<Target>();
    Value component(static_cast<Component*>(&target));
    Value object(&go);
    Value list(Value::List{component, object});
    EXPECT_EQ(component.AsComponent(), &target);
    EXPECT_EQ(component.AsObject(), &go);
    EXPECT_EQ(list.ToString(), "[pump, pump]");

    Object::Destroy(target);
    // Null right after Destroy, before the frame that frees the component.
    EXPECT_TRUE(component.IsNull());
    EXPECT_FALSE(component.AsBool());
    EXPECT_EQ(component.AsComponent(), nullptr);
    EXPECT_EQ(component.AsObject(), nullptr);
    EXPECT_EQ(component.ToString(), "null");
    // The component is gone but its object lives on, so the Value holding the object still reads.
    EXPECT_FALSE(object.IsNull());
    Ref<Target> back;
    // A null Value converts successfully into an empty Ref; it is not treated as a wrong type.
    EXPECT_TRUE(ValueTraits<Ref<Target>>::From(component, back));
    EXPECT_EQ(back, nullptr);

    Frames(1);  // freed
    Object::Destroy(go);
    Frames(1);
    // The list holds its own entries, and they turn null as well: one by the component's destroy,
    // the other by the object's.
    EXPECT_EQ(list.ToString(), "[null, null]");
    EXPECT_EQ(StaleWarnings(), 0);  // Values read quietly
}

TEST_F(RefTest, TimersAndRoutinesOfADestroyedComponentNeverRunAgain) {
    // The target is destroyed by a later component's Update in the very frame
    // its timer falls due and its routine would resume.
    GameObject& go = scene().CreateObject("clock");
    auto& target = go.AddComponent<Target>();
    auto& killer = scene().CreateObject("killer").AddComponent<Target>();
    // Lets both targets wake and start before any timer is set.
    Frames(1);
    target.Invoke("Count", 1.0f / 60.0f);
    target.InvokeRepeating("Count", 0.0f, 1.0f / 60.0f);
    target.StartCoroutine(target.CountEveryFrame());
    // The single and the repeating call; the routine is counted by its own scheduler.
    EXPECT_EQ(engine->timers().pendingCount(), 2);
    struct Kill : Component {
        Ref<Target> victim;
        void Update() override {
            if (Target* v = victim.get()) Object::Destroy(*v);
        }
    };
    killer.gameObject().AddComponent<Kill>().victim = &target;
    // The counter is static and may already have moved, so only the change matters.
    const int before = Target::calls;
    Frames(1);  // Kill starts and destroys the target in its first Update
    // Holds because Updates run before timers and routines within a frame, so the target is
    // already destroyed when its calls fall due.
    EXPECT_EQ(Target::calls, before);
    Frames(3);
    EXPECT_EQ(engine->timers().pendingCount(), 0);
    EXPECT_EQ(engine->routines().runningCount(), 0);
}

}  // namespace
}  // namespace td::testing

using td::testing::Armoured;
using td::testing::Reader;
using td::testing::Target;
// Invoke names its method by a string, so Die and Count have to be registered for the timers to
// find them.
TD_REGISTER_COMPONENT(Target) {
    type.Field("health", &Target::health);
    type.Method("Die", &Target::Die);
    type.Method("Count", &Target::Count);
}
TD_REGISTER_COMPONENT(Armoured) {
    type.Base<Target>();
}
TD_REGISTER_COMPONENT(Reader) {
    type.Field("target", &Reader::target);
    type.Field("object", &Reader::object);
    type.Field("pole", &Reader::pole);
}
// LoadScene finds the scene by this name. It creates nothing, so only objects kept across the load
// remain.
TD_REGISTER_SCENE("RefTestEmpty", [](td::Scene&) {});
