#pragma once
// The clocks behind Time, advanced only by the frame loop. Kept in double so
// that a long run does not lose the fixed-step count to float rounding. A
// service of the engine (Engine::Service): each engine starts at zero.

#include "platform/engine/engine.h"

namespace td::detail {

// How far smoothDeltaTime moves towards each new frame's delta.
inline constexpr float kSmoothDeltaWeight = 0.2f;

struct TimeState {
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    float smoothDeltaTime = 0.0f;  // deltaTime eased over recent frames
    double accumulator = 0.0;
    long long frameCount = 0;
    bool inFixedStep = false;
};

// A scratch state at zero (scale 1), reset on every call.
TimeState& IdleClocks();

// The current engine's clocks. With no engine, IdleClocks: reads see a run
// that has not started, writes are dropped.
inline TimeState& Clocks() {
    if (TimeState* clocks = Engine::CurrentService<TimeState>()) return *clocks;
    return IdleClocks();
}

}  // namespace td::detail
