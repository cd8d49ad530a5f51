#pragma once
// Named ease curves. Each maps normalised time 0..1 to progress, with
// Evaluate(e, 0) == 0 and Evaluate(e, 1) == 1; in between the overshooting
// curves (spring, back, elastic) may leave 0..1.

#include <optional>
#include <string_view>

namespace td {

enum class Ease {
    Default,  // what a tween gets when no ease is named: ease-in-out quadratic
    Linear,
    Spring,
    EaseInQuad,
    EaseOutQuad,
    EaseInOutQuad,
    EaseInOutSine,
    EaseOutExpo,
    EaseOutBack,
    EaseOutElastic,
    EaseOutBounce,
    EaseInOutBounce,
};

float EvaluateEase(Ease ease, float t);

// The names scenes and presets use ("linear", "spring", "easeOutBack", ...).
std::string_view EaseName(Ease ease);
std::optional<Ease> EaseFromName(std::string_view name);

// The punch curve: a pulse that rises to 1, swings back past 0 and settles at
// 0 when t reaches 1. Punch tweens add it, scaled, to the resting value.
float PunchCurve(float t);

}  // namespace td
