#pragma once
// Timer: the level's time limit counted down on the dashboard, once a second
// of game time, while the dashboard group holding the display is shown. At
// 0:00 it reports time-up to the level flow: level 1 (the tutorial course)
// is completed then, every other level runs out of time.

#include <string>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class Text;

class Timer : public Component {
  public:
    Ref<Text> timerTxt;  // the time display, taken from this object
    float Minutes = 0.0f;
    float Seconds = 0.0f;
    // The timer of the loaded scene.
    static inline Ref<Timer> _Instance;

    static constexpr float kFirstStartDelay = 1.0f;
    static constexpr float kTickSeconds = 1.0f;

    void Start() override;
    void OnDestroy() override;

    void StartTime();
    void CountDown();
    void MinusSeconds();
    // For scene controls.
    void StartTimeAgain();
    void MinusMinute();
    void StopTimer();
    void CallLevelFailed();
};

// The display of a count-down: minutes, a colon, the seconds in two digits
// ("2:05", "1:30"); whole numbers, ties to even.
std::string FormatTimer(float minutes, float seconds);

}  // namespace td
