// Every tween preset of the interface, checked as the tween engine receives
// it: what is animated, from where, for how long, after which delay, with
// which ease and loop, and in real time.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "menu/widgets/popup_tweens.h"
#include "menu/widgets/scale_obj.h"
#include "menu/widgets/trackstweener.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/tween/tween_pool.h"

namespace td {
namespace {

// Each test gets its own engine and active scene, and starts with an empty log so that log checks
// see only what that test wrote.
class PresetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
    }
    Scene& scene() { return engine.scenes().activeScene(); }
    GameObject& Object(const std::string& name, Vec3 at = Vec3(0.0f)) {
        GameObject& g = scene().CreateObject(name);
        g.transform().localPosition = at;
        return g;
    }
    // A widget on an inactive object, so that its fields are set before it wakes.
    template <class W>
    W& Widget() {
        GameObject& g = scene().CreateObject("Widget");
        g.SetActive(false);
        return g.AddComponent<W>();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0f / 60.0f);
    }
    // The leading slash makes this a path from the scene root, so it finds the objects by the
    // names given to them at creation or set later.
    GameObject* Find(const std::string& name) { return scene().Find("/" + name); }

    Engine engine;
};

// One tween expected on the object of that name. The start value is absolute, not an offset: a row
// resting at y 100 with val 400 is listed as 500.
struct Expected {
    const char* object;
    TweenKind kind;
    Vec3 from;
    float duration;
    float delay;
    Ease ease;
    LoopType loop = LoopType::None;
};

// The builder takes the base fixture because the parameterised one is declared from this type and
// does not exist yet at this point.
struct PresetCase {
    const char* name;
    // Builds the widget and its objects and shows it.
    std::function<void(PresetTest&)> show;
    std::vector<Expected> tweens;
};

// Joins the fixture with its parameter and makes the two protected helpers public, so that the
// free functions and lambdas that build the cases can call them.
class Presets : public PresetTest, public ::testing::WithParamInterface<PresetCase> {
  public:
    using PresetTest::Object;
    using PresetTest::Widget;
};

TEST_P(Presets, HandTheTweenEngineTheirValues) {
    const PresetCase& c = GetParam();
    c.show(*this);
    for (const Expected& e : c.tweens) {
        SCOPED_TRACE(std::string(c.name) + ": " + e.object);
        GameObject* g = Find(e.object);
        ASSERT_NE(g, nullptr);
        // Tweens are looked up by object and channel, so the kind decides which channel is
        // searched; the exact kind is compared separately below.
        const TweenSlot* s = TweenPool::Get().Find(g, ChannelOf(e.kind));
        ASSERT_NE(s, nullptr) << "no tween";
        EXPECT_EQ(s->kind, e.kind);
        // In this mode the listed value is where the tween begins, and the value the object
        // already had is where it ends.
        EXPECT_TRUE(s->fromMode);
        EXPECT_NEAR(s->from.x, e.from.x, 1e-4f);
        EXPECT_NEAR(s->from.y, e.from.y, 1e-4f);
        EXPECT_NEAR(s->from.z, e.from.z, 1e-4f);
        EXPECT_FLOAT_EQ(s->duration, e.duration);
        // Delays are sums of float steps such as 0.2 + 0.1 + 0.1, so they are compared with a
        // small tolerance.
        EXPECT_NEAR(s->delay, e.delay, 1e-5f);
        EXPECT_EQ(s->ease, e.ease);
        EXPECT_EQ(s->loop, e.loop);
        if (e.loop != LoopType::None) {
            EXPECT_EQ(s->passesLeft, -1);  // forever
        }
        EXPECT_TRUE(s->ignoreTimeScale);
    }
}

// Expected delays grow by 0.1 s per object, with the step added before the first one: a button
// delay of 0.2 gives 0.3, 0.4 and 0.5. Each of the four lists counts from its own delay field.
void ShowPopUpTweens(PresetTest& t, float popUpDelay, float buttonDelay) {
    // The cast holds because the builders are only run by the parameterised test, which passes
    // itself.
    auto& p = static_cast<Presets&>(t);
    PopUpTweens& w = p.Widget<PopUpTweens>();
    w.popUpScaleTime = 0.3f;
    w.popUpDelayTime = popUpDelay;
    w.tweenPopUpObjects = {p.Object("Pop1"), p.Object("Pop2")};
    w.buttonScaleTime = 0.4f;
    w.buttonDelayTime = buttonDelay;
    w.tweenButtonObjects = {p.Object("Btn1"), p.Object("Btn2"), p.Object("Btn3")};
    w.buttonMoveBottomTime = 0.5f;
    w.buttonMoveBottomDelayTime = 0.1f;
    // The bottom button starts 300 below its resting place (200 - 300 = -100), keeping x and z.
    w.moveButtonBottomObjects = {p.Object("Bottom", {10, 200, 3})};
    w.buttonMoveTopTime = 0.6f;
    w.buttonMoveTopDelayTime = 0.0f;
    // The top button starts 500 above its resting place (300 + 500 = 800).
    w.moveButtonTopObjects = {p.Object("Top", {20, 300, 0})};
    // Activation comes last because it starts the tweens from the fields and lists as they stand
    // at that moment.
    w.gameObject().SetActive(true);
}

// Expected start values follow val. Rows start val above their place, 100 + 400 = 500, and the
// lower group val below, 100 - 400 = -300. The left group starts val + 400 to the left: 50 - 800 =
// -750 for 400, and 50 - 500 = -450 for 100.
void ShowTracks(PresetTest& t, int val) {
    auto& p = static_cast<Presets&>(t);
    Trackstweener& w = p.Widget<Trackstweener>();
    w.val = val;
    w.movefrom_obj = {p.Object("Row1", {0, 100, 0}), p.Object("Row2", {5, 100, 0})};
    w.fromLeft_obj = {p.Object("Left", {50, 0, 0})};
    // The empty first slot is skipped but still uses up its turn: the object after it is expected
    // at 0.9 s, not at 0.8 s.
    w.scalefrom_obj = {nullptr, p.Object("Grow")};
    w.fromDown_obj = {p.Object("Down", {0, 100, 0})};
    // The gap in the middle counts here too. With steps of 0.2 s from 0.8 s, the third slot is
    // expected at 1.2 s.
    w.fromRight_obj = {p.Object("Right1"), nullptr, p.Object("Right3", {0, 7, 0})};
    w.gameObject().SetActive(true);
}

const Vec3 kOne(1.0f);

INSTANTIATE_TEST_SUITE_P(
    Cases, Presets,
    ::testing::Values(
        PresetCase{"PopUpTweens",
                   [](PresetTest& t) { ShowPopUpTweens(t, 0.0f, 0.2f); },
                   {
                       {"Pop1", TweenKind::Scale, {2, 2, 1}, 0.3f, 0.1f, Ease::EaseOutElastic},
                       {"Pop2", TweenKind::Scale, {2, 2, 1}, 0.3f, 0.2f, Ease::EaseOutElastic},
                       {"Btn1", TweenKind::Scale, {0, 0, 1}, 0.4f, 0.3f, Ease::EaseOutExpo},
                       {"Btn2", TweenKind::Scale, {0, 0, 1}, 0.4f, 0.4f, Ease::EaseOutExpo},
                       {"Btn3", TweenKind::Scale, {0, 0, 1}, 0.4f, 0.5f, Ease::EaseOutExpo},
                       {"Bottom", TweenKind::Move, {10, -100, 3}, 0.5f, 0.2f, Ease::EaseOutExpo},
                       {"Top", TweenKind::Move, {20, 800, 0}, 0.6f, 0.1f, Ease::EaseOutExpo},
                   }},
        PresetCase{"ScaleObj defaults",
                   [](PresetTest& t) {
                       auto& p = static_cast<Presets&>(t);
                       ScaleObj& w = p.Widget<ScaleObj>();
                       // The helper names every widget object "Widget"; the new name is the one
                       // the expected entry is looked up by.
                       w.gameObject().name = "Pulse";
                       w.gameObject().SetActive(true);
                   },
                   {{"Pulse",
                     TweenKind::Scale,
                     {0.9f, 0.9f, 1},
                     1.0f,
                     0.0f,
                     Ease::Linear,
                     LoopType::PingPong}}},
        PresetCase{"ScaleObj set",
                   [](PresetTest& t) {
                       auto& p = static_cast<Presets&>(t);
                       ScaleObj& w = p.Widget<ScaleObj>();
                       w.gameObject().name = "Pulse";
                       // Only x and y of the start scale come from the widget's fields. The z of 4
                       // is the object's own and must turn up unchanged in the expected start
                       // value.
                       w.gameObject().transform().localScale = {1, 1, 4};
                       w._xx = 0.5f;
                       w._yy = 0.7f;
                       w._time = 2.0f;
                       w._delay = 0.3f;
                       w._easetype = Ease::EaseOutBack;
                       w._looptype = LoopType::Loop;
                       w.gameObject().SetActive(true);
                   },
                   {{"Pulse",
                     TweenKind::Scale,
                     {0.5f, 0.7f, 4},
                     2.0f,
                     0.3f,
                     Ease::EaseOutBack,
                     LoopType::Loop}}},
        PresetCase{"Trackstweener",
                   [](PresetTest& t) { ShowTracks(t, 400); },
                   {
                       {"Row1", TweenKind::Move, {0, 500, 0}, 0.5f, 0.8f, Ease::Default},
                       {"Row2", TweenKind::Move, {5, 500, 0}, 0.5f, 0.9f, Ease::Default},
                       {"Left", TweenKind::Move, {-750, 0, 0}, 0.5f, 0.8f, Ease::Default},
                       {"Grow", TweenKind::Scale, {0, 0, 0}, 0.5f, 0.9f, Ease::EaseOutBack},
                       {"Down", TweenKind::Move, {0, -300, 0}, 0.5f, 0.8f, Ease::Default},
                       {"Right1", TweenKind::Move, {1000, 0, 0}, 0.5f, 0.8f, Ease::Default},
                       {"Right3", TweenKind::Move, {1000, 7, 0}, 0.5f, 1.2f, Ease::Default},
                   }},
        PresetCase{"Trackstweener val 100",
                   [](PresetTest& t) { ShowTracks(t, 100); },
                   {
                       {"Row1", TweenKind::Move, {0, 200, 0}, 0.5f, 0.8f, Ease::Default},
                       {"Left", TweenKind::Move, {-450, 0, 0}, 0.5f, 0.8f, Ease::Default},
                       {"Down", TweenKind::Move, {0, 0, 0}, 0.5f, 0.8f, Ease::Default},
                   }}));

// Delays are stepped up while tweens are handed out. The button delay is put back afterwards,
// while the pop-up delay keeps its increase, so every further showing of the same widget starts
// its pop-ups later.
TEST_F(PresetTest, PopUpTweensRestoreTheButtonDelaysButNotThePopUpDelay) {
    PopUpTweens& w = Widget<PopUpTweens>();
    w.buttonDelayTime = 0.2f;
    w.tweenPopUpObjects = {Object("Pop1"), Object("Pop2")};
    w.tweenButtonObjects = {Object("Btn1"), Object("Btn2"), Object("Btn3")};
    // Reads the delay straight from the pool's slot, which must exist: the result of the lookup is
    // not checked for null.
    auto delayOf = [&](const char* name) {
        return TweenPool::Get().Find(Find(name), TweenChannel::Scale)->delay;
    };
    // No frame runs between showings, so the delays read are those just handed over on activation.
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(showing);
        w.gameObject().SetActive(true);
        EXPECT_NEAR(delayOf("Btn1"), 0.3f, 1e-5f);
        EXPECT_NEAR(delayOf("Btn3"), 0.5f, 1e-5f);
        // Two pop-up objects add 0.1 s each, so the second showing starts from 0.2: the first
        // object goes from 0.1 to 0.3 and the second from 0.2 to 0.4.
        EXPECT_NEAR(delayOf("Pop1"), 0.1f + 0.2f * showing, 1e-5f);
        EXPECT_NEAR(delayOf("Pop2"), 0.2f + 0.2f * showing, 1e-5f);
        EXPECT_FLOAT_EQ(w.buttonDelayTime, 0.2f);
        w.gameObject().SetActive(false);
    }
}

// With default settings a pass takes one second, so 60 frames reach the object's own scale and 60
// more bring it back to 0.9. With the time scale at zero, only a tween on real time can move at
// all.
TEST_F(PresetTest, ScaleObjPulsesBetweenItsScalesWhileTheGameIsPaused) {
    ScaleObj& w = Widget<ScaleObj>();
    w.gameObject().transform().localScale = {1, 1, 3};
    w.gameObject().SetActive(true);
    Time::SetTimeScale(0.0f);
    const Transform& t = w.transform();
    // No frame has run yet: activation alone has already put the object at its start scale.
    EXPECT_FLOAT_EQ(t.localScale.x, 0.9f);
    Frames(60);
    EXPECT_NEAR(t.localScale.x, 1.0f, 2e-3f);
    Frames(60);
    EXPECT_NEAR(t.localScale.y, 0.9f, 2e-3f);
    // The z scale is the same at both ends of the pulse, so it must not drift.
    EXPECT_FLOAT_EQ(t.localScale.z, 3.0f);
}

// The logged position is the resting one set on the object, not the start value below it, and is
// written with one decimal.
TEST_F(PresetTest, TrackstweenerLogsTheRowsThatComeFromBelow) {
    Trackstweener& w = Widget<Trackstweener>();
    w.fromDown_obj = {Object("Coins", {4, 5, 0})};
    w.gameObject().SetActive(true);
    EXPECT_TRUE(Debug::Contains("Coins (4.0, 5.0, 0.0)"));
}

}  // namespace
}  // namespace td
