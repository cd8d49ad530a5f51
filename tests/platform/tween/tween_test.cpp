/*
 * Starts tweens on scene objects, moves time forward by fixed steps and compares the objects with
 * values worked out by hand. Most tests call Tweens::Update themselves, which takes the scaled
 * step first and the unscaled one second; others run whole engine frames. Linear easing is used
 * wherever a value is read midway, so that half the time means half the way.
 */
#include "platform/tween/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/tween/tween_system.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace td {
namespace {

class TweenTest : public ::testing::Test {
  protected:
    GameObject& Object(const char* name = "Thing") {
        return engine.scenes().activeScene().CreateObject(name);
    }
    // Advances tweens as the frame's tween slot does, in scaled time.
    static void Run(float seconds, float step = 0.01f) {
        // Rounded, because 0.5f / 0.01f may come out just under 50 and truncation would lose a
        // step.
        const long steps = std::lround(seconds / step);
        for (long i = 0; i < steps; ++i) Tweens::Update(step, step);
    }

    Engine engine;
};

// Leaves room for the rounding error that builds up over many small steps.
constexpr float kEps = 1e-3f;

void ExpectVec(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, kEps);
    EXPECT_NEAR(a.y, b.y, kEps);
    EXPECT_NEAR(a.z, b.z, kEps);
}

TEST_F(TweenTest, AToTweenWaitsItsDelayThenLandsOnTheTarget) {
    GameObject& o = Object();
    int completed = 0;
    // The delay uses up the first 0.5 s, so at 1.0 s the tween is halfway, at x = 5, and at 1.5 s
    // it is done.
    Tweens::MoveLocal(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.5f).SetOnComplete([&] {
        ++completed;
    });
    Run(0.5f);
    ExpectVec(o.transform().localPosition, {0, 0, 0});
    Run(0.5f);
    ExpectVec(o.transform().localPosition, {5, 0, 0});
    Run(0.5f);
    ExpectVec(o.transform().localPosition, {10, 0, 0});
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(Tweens::IsTweening(o));
}

TEST_F(TweenTest, AToTweenStartsFromWhereTheObjectIsWhenItsDelayEnds) {
    GameObject& o = Object();
    Tweens::MoveLocal(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetDelay(0.2f);
    Run(0.1f);
    o.transform().localPosition.x = 4;  // moved by someone while the tween waits
    Run(0.6f);
    // The start is read when the delay ends, at 0.2 s, so the move runs from 4 to 10. At 0.7 s it
    // is halfway, at 7.
    EXPECT_NEAR(o.transform().localPosition.x, 4 + 6 * 0.5f, kEps);
}

TEST_F(TweenTest, AFromTweenJumpsAtOnceAndHoldsThroughItsDelay) {
    GameObject& o = Object();
    o.transform().localScale = Vec3(1, 1, 1);
    // A From tween takes the given value as its start and the object's present value as its end.
    // The start is applied inside the call, so the object doesn't show at full size while the
    // delay runs.
    Tweens::ScaleFrom(o, {0, 0, 1}, 0.5f).SetEase(Ease::Linear).SetDelay(2.5f);
    ExpectVec(o.transform().localScale, {0, 0, 1});
    Run(2.5f);
    ExpectVec(o.transform().localScale, {0, 0, 1});
    Run(0.25f);
    ExpectVec(o.transform().localScale, {0.5f, 0.5f, 1});
    Run(0.25f);
    ExpectVec(o.transform().localScale, {1, 1, 1});
}

TEST_F(TweenTest, WorldMovesOfInterfaceElementsAreInCanvasCoordinates) {
    GameObject& canvasObject = Object("Canvas");
    canvasObject.AddComponent<RectTransform>();
    canvasObject.AddComponent<Canvas>().PlaceOnScreen();
    GameObject& button =
        engine.scenes().activeScene().CreateObject("Button", &canvasObject.transform());
    auto& rect = button.AddComponent<RectTransform>();
    // The anchor lies at canvas y 360, so an anchored y of 100 is canvas y 460.
    rect.SetAnchoredPosition({0, 100});  // canvas y 460
    Tweens::MoveFrom(button, {640, -100, 0}, 1.0f).SetEase(Ease::EaseOutExpo);
    EXPECT_NEAR(ComputeCanvasRect(rect).center().y, -100, kEps);  // below the screen
    Run(1.0f);
    EXPECT_NEAR(ComputeCanvasRect(rect).center().y, 460, kEps);
    // MoveAnchored works in anchored coordinates, unlike MoveFrom above: from 100 to 0, halfway is
    // 50.
    Tweens::MoveAnchored(rect, {0, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(rect.anchoredPosition().y, 50, kEps);
}

TEST_F(TweenTest, LoopsReplayAndPingPongsComeBack) {
    struct Case {
        LoopType loop;
        int passes;
        float at;
        float expected;
        bool active;
    };
    // Each leg of a ping-pong counts as one pass, so two passes end back at the start. A count of
    // -1 never ends: at 3.25 s the fourth leg is a quarter done on its way back, at 10 - 2.5 =
    // 7.5.
    const Case cases[] = {
        {LoopType::Loop, 2, 1.5f, 5.0f, true},        // halfway through the second play
        {LoopType::Loop, 2, 2.2f, 10.0f, false},      // done, resting on the target
        {LoopType::PingPong, 2, 1.5f, 5.0f, true},    // halfway back
        {LoopType::PingPong, 2, 2.2f, 0.0f, false},   // back at the start
        {LoopType::PingPong, -1, 3.25f, 7.5f, true},  // forever: fourth leg, coming back
        {LoopType::None, 5, 1.5f, 10.0f, false},      // no loop plays once
    };
    for (const Case& c : cases) {
        GameObject& o = Object();
        TweenHandle h =
            Tweens::MoveLocal(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetLoop(c.loop, c.passes);
        Run(c.at);
        EXPECT_NEAR(o.transform().localPosition.x, c.expected, kEps)
            << static_cast<int>(c.loop) << " " << c.at;
        EXPECT_EQ(h.IsActive(), c.active);
        // Stops the endless case, which would otherwise run on through the cases after it.
        Tweens::CancelAll(o);
    }
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndUnscaledOnesRunOn) {
    GameObject& scaled = Object("Scaled");
    GameObject& unscaled = Object("Unscaled");
    Tweens::MoveLocal(scaled, {1, 0, 0}, 1.0f).SetEase(Ease::Linear);
    Tweens::MoveLocal(unscaled, {1, 0, 0}, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Time::SetTimeScale(0.0f);
    // Thirty frames are 0.5 s of real time, so the unscaled tween is halfway. Its tolerance of
    // 0.02 allows for about one frame.
    for (int i = 0; i < 30; ++i) engine.RunFrame(1.0f / 60.0f);
    // The scale is set through a static call, not on this engine, so it is put back before the
    // test ends.
    Time::SetTimeScale(1.0f);
    EXPECT_NEAR(scaled.transform().localPosition.x, 0.0f, kEps);
    EXPECT_NEAR(unscaled.transform().localPosition.x, 0.5f, 0.02f);
}

TEST_F(TweenTest, StoppingAllOnAnObjectLeavesItWhereItIsAndOthersRunning) {
    GameObject& o = Object();
    GameObject& other = Object("Other");
    int completed = 0;
    Tweens::MoveLocal(o, {10, 0, 0}, 1.0f).SetEase(Ease::Linear).SetOnComplete([&] {
        ++completed;
    });
    Tweens::Scale(o, {2, 2, 2}, 1.0f);
    // The value callback adds to the same counter as the move's completion, so one comparison
    // shows that neither is called after CancelAll.
    Tweens::Value(o, 0, 1, 1.0f, [&](float) { ++completed; });
    Tweens::MoveLocal(other, {10, 0, 0}, 1.0f);
    Run(0.5f);
    const int callsSoFar = completed;
    Tweens::CancelAll(o);
    Run(1.0f);
    EXPECT_NEAR(o.transform().localPosition.x, 5.0f, kEps);
    EXPECT_EQ(completed, callsSoFar);
    EXPECT_FALSE(Tweens::IsTweening(o));
    ExpectVec(other.transform().localPosition, {10, 0, 0});
}

TEST_F(TweenTest, AHandleCancelsItsTweenOnlyAndGoesStale) {
    GameObject& o = Object();
    TweenHandle move = Tweens::MoveLocal(o, {10, 0, 0}, 1.0f);
    TweenHandle fade = Tweens::Value(o, 0, 1, 1.0f, [](float) {});
    move.Cancel();
    EXPECT_FALSE(move.IsActive());
    EXPECT_TRUE(fade.IsActive());
    // The slot is reused by the next tween; the old handle must not reach it.
    TweenHandle next = Tweens::Scale(o, {2, 2, 2}, 1.0f);
    // The cancelled handle still accepts chained calls, but they do nothing. If it reached the
    // reused slot, it would delay and cancel the scale tween.
    move.SetDelay(100.0f).Cancel();
    EXPECT_TRUE(next.IsActive());
}

TEST_F(TweenTest, ATweenDiesWithItsObject) {
    // Made outside the scene, so the test owns the object and can destroy it at a chosen moment.
    auto object = std::make_unique<GameObject>("Doomed");
    bool called = false;
    Tweens::MoveLocal(*object, {10, 0, 0}, 1.0f);
    Tweens::Value(*object, 0, 1, 1.0f, [&](float) { called = true; });
    const int before = Tweens::activeCount();
    object.reset();
    // Both tweens are gone as soon as the object is destroyed, without waiting for an update that
    // could touch it.
    EXPECT_EQ(Tweens::activeCount(), before - 2);
    Run(1.0f);
    EXPECT_FALSE(called);
}

TEST_F(TweenTest, ReplayingAnEntranceMidwayStillEndsWherePlaced) {
    GameObject& o = Object();
    o.transform().localScale = Vec3(1);
    Tweens::ScaleFrom(o, {0, 0, 1}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // The scale is only (0.5, 0.5, 1) at this point. Taking that as the end would leave the object
    // half size, so the tween must end on the resting scale known from before the first entrance.
    Tweens::ScaleFrom(o, {0, 0, 1}, 1.0f).SetEase(Ease::Linear);  // the page is shown again
    Run(1.0f);
    ExpectVec(o.transform().localScale, {1, 1, 1});
}

TEST_F(TweenTest, BurstsOfPunchesSettleOnTheRestingScale) {
    GameObject& text = Object("Score");
    float highest = 0.0f;
    for (int i = 0; i < 20; ++i) {  // a combo punches every physics step
        // Each punch starts while earlier ones are still running. If it took the current, enlarged
        // scale as its base, the peaks would climb past 1.2 and the text would not return to 1.
        Tweens::PunchScale(text, {1.2f, 1.2f, 1}, 1.0f).SetEase(Ease::Linear);
        Tweens::Update(0.02f, 0.02f);
        highest = std::max(highest, text.transform().localScale.x);
    }
    // 55 steps of 0.02 s make 1.1 s, enough for the last 1 s punch to finish.
    for (int i = 0; i < 55; ++i) {
        Tweens::Update(0.02f, 0.02f);
        highest = std::max(highest, text.transform().localScale.x);
    }
    ExpectVec(text.transform().localScale, {1, 1, 1});
    EXPECT_GT(highest, 1.05f);
    EXPECT_LE(highest, 1.2f + kEps);
}

TEST_F(TweenTest, ValueAndColourTweensFeedTheirTargets) {
    GameObject& o = Object("Ad");
    auto& image = o.AddComponent<Image>();
    image.color = Color(1, 1, 1, 0);
    std::vector<float> seen;
    Tweens::Value(o, 0.0f, 1.0f, 5.0f, [&](float v) { seen.push_back(v); }).SetEase(Ease::Linear);
    Tweens::Alpha(o, 1.0f, 1.0f).SetEase(Ease::Linear).SetIgnoreTimeScale();
    Tweens::Update(0.0f, 0.5f);  // game time stopped: only the unscaled fade moves
    EXPECT_NEAR(image.color.a, 0.5f, kEps);
    EXPECT_EQ(seen, std::vector<float>{0.0f});  // its start value, and no further
    // Ten steps of 0.5 s. The first brings the 5 s value tween to 0.5 / 5 = 0.1, and the last must
    // deliver exactly 1.
    Run(5.0f, 0.5f);
    ASSERT_GE(seen.size(), 2u);
    EXPECT_NEAR(seen[1], 0.1f, kEps);
    EXPECT_EQ(seen.back(), 1.0f);
    EXPECT_NEAR(image.color.a, 1.0f, kEps);
    Tweens::Color(o, Color(1, 0, 0, 1), 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    EXPECT_NEAR(image.color.g, 0.5f, kEps);
}

TEST_F(TweenTest, RotationsTakeTheShortWayOrTurnWhole) {
    GameObject& car = Object("Car");
    Tweens::RotateFrom(car, {0, 270, 0}, 1.0f).SetEase(Ease::Linear);
    Run(0.5f);
    // From 270 degrees back to 0 the short way is 90, so halfway leaves 45; the long way would
    // leave 135. The sign depends on the direction, so only the size is compared.
    EXPECT_NEAR(std::abs(EulerFromQuat(car.transform().localRotation).y), 45.0f, 0.1f);
    Run(0.5f);
    // q and -q are the same orientation
    EXPECT_NEAR(std::abs(glm::dot(car.transform().localRotation, Quat(1, 0, 0, 0))), 1.0f, 1e-4f);

    GameObject& spinner = Object("Spinner");
    // A full turn ends in the orientation it began with, so blending between two orientations
    // would not move at all. RotateAround follows the angle instead, and a quarter of the time
    // gives 90 degrees.
    Tweens::RotateAround(spinner, {0, 0, 1}, 360.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetLoop(LoopType::Loop);
    Run(0.25f);
    EXPECT_NEAR(EulerFromQuat(spinner.transform().localRotation).z, 90.0f, 0.1f);
}

TEST_F(TweenTest, ATweenMadeInACallbackStartsOnTheNextPass) {
    GameObject& o = Object();
    // With a duration of zero the move completes in the first update, and its callback starts the
    // next tween during that same pass.
    Tweens::MoveLocal(o, {1, 0, 0}, 0.0f).SetOnComplete([&] {
        Tweens::MoveLocal(o, {1, 5, 0}, 1.0f).SetEase(Ease::Linear);
    });
    Tweens::Update(0.5f, 0.5f);
    // The new tween takes no part of the step that created it: y is still 0 here, and 2.5 after
    // the next 0.5 s.
    ExpectVec(o.transform().localPosition, {1, 0, 0});
    Tweens::Update(0.5f, 0.5f);
    ExpectVec(o.transform().localPosition, {1, 2.5f, 0});
}

TEST_F(TweenTest, ASteadyStateAllocatesNothing) {
    std::vector<GameObject*> objects;
    for (int i = 0; i < 100; ++i) objects.push_back(&Object());
    auto startAll = [&] {
        for (GameObject* o : objects) {
            Tweens::Scale(*o, {2, 2, 2}, 0.3f).SetEase(Ease::EaseOutBack);
            Tweens::MoveLocal(*o, {1, 2, 3}, 0.2f).SetLoopPingPong(4);
        }
    };
    startAll();  // first time: the pool grows and objects get their anchors
    // The longest tween takes four legs of 0.2 s, 0.8 s in all, so after 1 s every slot is free
    // for the second round.
    Run(1.0f);
    // The counter covers the whole program and is not reset, so only the difference from here on
    // counts.
    const long long before = HeapAllocations();
    startAll();  // reuses slots and anchors
    for (int i = 0; i < 120; ++i) Tweens::Update(1.0f / 60.0f, 1.0f / 60.0f);
    EXPECT_EQ(HeapAllocations() - before, 0);
}

TEST_F(TweenTest, TheEngineRunsTweensInItsFrame) {
    ASSERT_NE(engine.GetSystem<Tween>(), nullptr);
    GameObject& o = Object();
    Tweens::MoveLocal(o, {1, 0, 0}, 0.5f);
    // Nothing calls Tweens::Update here, so the object moves only if the engine's frame does it.
    // Forty frames are about 0.67 s, past the tween's 0.5 s.
    for (int i = 0; i < 40; ++i) engine.RunFrame(1.0f / 60.0f);
    ExpectVec(o.transform().localPosition, {1, 0, 0});
}

}  // namespace
}  // namespace td
