#pragma once
// The clocks behind Time, advanced only by the frame loop. Kept in double so
// that a long run does not lose the fixed-step count to float rounding.

namespace td::detail {

struct TimeState {
    float timeScale = 1.0f;
    double time = 0.0;
    double unscaledTime = 0.0;
    double fixedTime = 0.0;
    float deltaTime = 0.0f;
    float unscaledDeltaTime = 0.0f;
    double accumulator = 0.0;
    long long frameCount = 0;
    bool inFixedStep = false;
};

TimeState& Clocks();
void ResetClocks();

}  // namespace td::detail
