/*
 * Answers from the current engine's clocks, switching time and delta to the fixed-step values
 * while a step runs.
 */
#include "platform/engine/time.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/engine.h"
#include "platform/engine/time_state.h"

namespace td {
namespace detail {

TimeState& IdleClocks() {
    static TimeState idle;
    // Resetting on entry is what drops a write made without an engine: the next caller starts from
    // fresh values.
    idle = TimeState{};
    return idle;
}

}  // namespace detail

using detail::Clocks;

float Time::timeScale() {
    return Clocks().timeScale;
}

void Time::SetTimeScale(float scale) {
    // NaN and infinity become 0 too, so neither can spread into the clocks.
    Clocks().timeScale = std::isfinite(scale) ? std::max(0.0f, scale) : 0.0f;
}

float Time::time() {
    const auto& c = Clocks();
    return static_cast<float>(c.inFixedStep ? c.fixedTime : c.time);
}
float Time::deltaTime() {
    const auto& c = Clocks();
    return c.inFixedStep ? kFixedDeltaTime : c.deltaTime;
}
float Time::smoothDeltaTime() {
    return Clocks().smoothDeltaTime;
}
float Time::unscaledTime() {
    return static_cast<float>(Clocks().unscaledTime);
}
float Time::unscaledDeltaTime() {
    return Clocks().unscaledDeltaTime;
}
float Time::fixedTime() {
    return static_cast<float>(Clocks().fixedTime);
}
long long Time::frameCount() {
    return Clocks().frameCount;
}
float Time::fixedInterpolation() {
    // An accumulator of 0.005 gives about 0.005 / 0.02 = 0.25.
    return static_cast<float>(std::clamp(Clocks().accumulator / kFixedDeltaTime, 0.0, 1.0));
}

}  // namespace td
