#pragma once
// Game time of the current engine. Scaled time follows the time scale (0
// stops it); unscaled time follows the real clock (or the simulated one in
// headless runs). Physics steps at a fixed 0.02 s of scaled time, fed by an
// accumulator. One frame's delta, scaled and unscaled, is capped at
// kMaximumDeltaTime. The frame loop (frame_loop.h) is the only writer of the
// clocks. With no engine, every clock reads 0 and the scale 1; SetTimeScale
// is dropped.

namespace td {

class Time {
  public:
    static constexpr float kFixedDeltaTime = 0.02f;          // 50 Hz
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;  // one frame's cap

    static float timeScale();
    static void SetTimeScale(float scale);  // negative values clamp to 0

    // Scaled seconds since the engine started; inside a fixed step, the time
    // of that step.
    static float time();
    static float deltaTime();  // scaled; inside a fixed step, the fixed step
    // The scaled frame delta eased over recent frames (the first frame's
    // delta at the start), so one slow frame does not jolt what follows it.
    static float smoothDeltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float fixedDeltaTime() { return kFixedDeltaTime; }
    static float fixedTime();  // scaled time of the current fixed step
    static long long frameCount();
    // Fraction of a fixed step left in the accumulator after this frame's
    // steps: render interpolation weight, 0..1.
    static float fixedInterpolation();
};

}  // namespace td
