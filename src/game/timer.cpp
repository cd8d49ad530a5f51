/*
 * Outside the menu scene, loads the running level's limit one second after the start and then
 * ticks it down, each tick borrowing a minute where needed, taking a second and checking for the
 * end. The repeating tick is not cancelled here: after 0:00 the next one moves Minutes to -1,
 * where the count rests and time-up isn't reported again.
 */
#include "game/timer.h"

#include "game/data/round_to_even.h"
#include "game/game_manager.h"
#include "game/level_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/text.h"

namespace td {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};

std::string Whole(float value) {
    return std::to_string(RoundToEven(value));
}

}  // namespace

std::string FormatTimer(float minutes, float seconds) {
    return Whole(minutes) + (seconds < 10.0f ? ":0" : ":") + Whole(seconds);
}

void Timer::Start() {
    _Instance = this;
    timerTxt = GetComponent<Text>();
    if (Engine::Current().scenes().activeSceneName() != "Menu")
        Invoke("StartTime", kFirstStartDelay);
}

void Timer::OnDestroy() {
    if (!_Instance.Peek()) _Instance.Reset();
}

void Timer::StartTime() {
    if (Text* text = timerTxt.get()) text->color = kWhite;
    LevelManager* level = LevelManager::_instance.get();
    if (!level) {
        Debug::LogError("Timer: no running level to take the time limit from");
        return;
    }
    Minutes = static_cast<float>(level->totalMinutes);
    Seconds = static_cast<float>(level->totalSeconds);
    // The first tick runs at once, so a limit of 2:00 first shows as 1:59.
    CountDown();
    InvokeRepeating("CountDown", kTickSeconds, kTickSeconds);
}

void Timer::CountDown() {
    const Transform* parent = transform().parent();
    // While the parent is hidden the tick is dropped, which pauses the limit without losing time.
    if (parent && !parent->gameObject().activeInHierarchy()) return;
    // Borrows a minute before the second is taken: 2:00 turns into 1:60 and then shows 1:59.
    if (Seconds <= 0.0f) {
        Minutes -= 1.0f;
        Seconds = 60.0f;
    }
    if (Minutes >= 0.0f) MinusSeconds();
    // Checked after the step, so 0:10 is the first time shown in red.
    if (Minutes == 0.0f && Seconds <= 10.0f)
        if (Text* text = timerTxt.get()) text->color = kRed;
    if (Minutes <= 0.0f && Seconds <= 0.0f) {
        Debug::Log("Time Up");
        GameManager* flow = GameManager::_instance.get();
        if (!flow) return;
        if (flow->SelectedLevel() == 1)
            flow->LevelComplete();
        else
            flow->TimeOut();
    }
}

void Timer::MinusSeconds() {
    Seconds -= 1.0f;
    if (Text* text = timerTxt.get()) text->text = FormatTimer(Minutes, Seconds);
}

// Cancels a StartTime that is still waiting; ticks already repeating go on.
void Timer::StartTimeAgain() {
    if (Text* text = timerTxt.get()) text->color = kWhite;
    CancelInvoke("StartTime");
}

void Timer::MinusMinute() {
    Minutes -= 1.0f;
}

// The next tick borrows from 0:00 to -1 minutes, so the count ends without reporting time-up.
void Timer::StopTimer() {
    Minutes = 0.0f;
    Seconds = 0.0f;
}

void Timer::CallLevelFailed() {}

TD_REGISTER_COMPONENT(Timer) {
    type.Field("timerTxt", &Timer::timerTxt);
    type.Field("Minutes", &Timer::Minutes);
    type.Field("Seconds", &Timer::Seconds);
    type.StaticField("_Instance", &Timer::_Instance);
    type.Method("StartTime", &Timer::StartTime);
    type.Method("CountDown", &Timer::CountDown);
    type.Method("MinusSeconds", &Timer::MinusSeconds);
    type.Method("StartTimeAgain", &Timer::StartTimeAgain);
    type.Method("MinusMinute", &Timer::MinusMinute);
    type.Method("StopTimer", &Timer::StopTimer);
    type.Method("CallLevelFailed", &Timer::CallLevelFailed);
}

}  // namespace td
