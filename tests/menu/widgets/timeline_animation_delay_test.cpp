/*
 * Checks that the delay widget stays idle until PlayAnim is called, then sends a single "anim"
 * trigger to the recorder on the same object once a second of scaled time has passed.
 */
#include "menu/widgets/timeline_animation_delay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"

namespace td {

class TriggerRecorder : public Component {
  public:
    std::vector<std::string> triggers;
    void SetTrigger(std::string name) { triggers.push_back(std::move(name)); }
};
// Registering the method by name lets it be called through reflection, without the caller knowing
// this type.
TD_REGISTER_COMPONENT(TriggerRecorder) {
    type.Method("SetTrigger", &TriggerRecorder::SetTrigger);
}

namespace {

TEST(TimelineAnimationDelay, FiresTheAnimTriggerAfterItsDelayInGameTime) {
    Engine engine;
    GameObject& g = engine.scenes().activeScene().CreateObject("Intro");
    auto& recorder = g.AddComponent<TriggerRecorder>();
    auto& delay = g.AddComponent<TimelineAnimationDelay>();
    delay.animationDelayTime = 1.0f;
    auto run = [&](int frames) {
        for (int i = 0; i < frames; ++i) engine.RunFrame(1.0f / 60.0f);
    };
    run(5);
    EXPECT_TRUE(recorder.triggers.empty());  // nothing starts it by itself
    ASSERT_TRUE(delay.CallMethod("PlayAnim"));
    Time::SetTimeScale(0.0f);
    // Two real seconds pass here, twice the delay, so a timer that ignored the time scale would
    // already have fired.
    run(120);
    EXPECT_TRUE(recorder.triggers.empty());
    Time::SetTimeScale(1.0f);
    // 55 frames are about 0.92 s, just short of the delay; the next 10 bring the total to about
    // 1.08 s.
    run(55);
    EXPECT_TRUE(recorder.triggers.empty());
    run(10);
    EXPECT_EQ(recorder.triggers, std::vector<std::string>{"anim"});
}

}  // namespace
}  // namespace td
