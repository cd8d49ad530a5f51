#include "platform/tween/ease.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace td {
namespace {

constexpr float kPiF = 3.14159265358979323846f;

float OutBounce(float t) {
    constexpr float n1 = 7.5625f;
    constexpr float d1 = 2.75f;
    if (t < 1.0f / d1) return n1 * t * t;
    if (t < 2.0f / d1) {
        t -= 1.5f / d1;
        return n1 * t * t + 0.75f;
    }
    if (t < 2.5f / d1) {
        t -= 2.25f / d1;
        return n1 * t * t + 0.9375f;
    }
    t -= 2.625f / d1;
    return n1 * t * t + 0.984375f;
}

// The springy overshoot the common tween libraries call "spring": a damped
// sine whose frequency rises towards the end, on top of a linear ramp.
float Spring(float t) {
    const float u = 1.0f - t;
    return (std::sin(t * kPiF * (0.2f + 2.5f * t * t * t)) * std::pow(u, 2.2f) + t) *
           (1.0f + 1.2f * u);
}

struct EaseEntry {
    Ease ease;
    std::string_view name;
};

constexpr std::array<EaseEntry, 12> kNames{{
    {Ease::Default, "default"},
    {Ease::Linear, "linear"},
    {Ease::Spring, "spring"},
    {Ease::EaseInQuad, "easeInQuad"},
    {Ease::EaseOutQuad, "easeOutQuad"},
    {Ease::EaseInOutQuad, "easeInOutQuad"},
    {Ease::EaseInOutSine, "easeInOutSine"},
    {Ease::EaseOutExpo, "easeOutExpo"},
    {Ease::EaseOutBack, "easeOutBack"},
    {Ease::EaseOutElastic, "easeOutElastic"},
    {Ease::EaseOutBounce, "easeOutBounce"},
    {Ease::EaseInOutBounce, "easeInOutBounce"},
}};

}  // namespace

float EvaluateEase(Ease ease, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // The end points are exact for every curve: a finished tween lands on its
    // target, not a rounding error away from it.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::Spring:
            return Spring(t);
        case Ease::EaseInQuad:
            return t * t;
        case Ease::EaseOutQuad:
            return 1.0f - (1.0f - t) * (1.0f - t);
        case Ease::Default:
        case Ease::EaseInOutQuad:
            return t < 0.5f ? 2.0f * t * t : 1.0f - std::pow(-2.0f * t + 2.0f, 2.0f) / 2.0f;
        case Ease::EaseInOutSine:
            return -(std::cos(kPiF * t) - 1.0f) / 2.0f;
        case Ease::EaseOutExpo:
            return 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::EaseOutBack: {
            constexpr float c1 = 1.70158f;
            constexpr float c3 = c1 + 1.0f;
            const float u = t - 1.0f;
            return 1.0f + c3 * u * u * u + c1 * u * u;
        }
        case Ease::EaseOutElastic: {
            constexpr float c4 = 2.0f * kPiF / 3.0f;
            return std::pow(2.0f, -10.0f * t) * std::sin((t * 10.0f - 0.75f) * c4) + 1.0f;
        }
        case Ease::EaseOutBounce:
            return OutBounce(t);
        case Ease::EaseInOutBounce:
            return t < 0.5f ? (1.0f - OutBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + OutBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    return t;
}

std::string_view EaseName(Ease ease) {
    for (const EaseEntry& e : kNames)
        if (e.ease == ease) return e.name;
    return "default";
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (const EaseEntry& e : kNames)
        if (e.name == name) return e.ease;
    return std::nullopt;
}

float PunchCurve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // One and a half swings, fading linearly; the first peak is scaled to 1 so
    // a punch "by 1.1" really reaches 1.1.
    auto raw = [](float x) { return std::sin(3.0f * kPiF * x) * (1.0f - x); };
    static const float peak = [&] {
        float best = 0.0f;
        for (int i = 0; i <= 1000; ++i) best = std::max(best, raw(i / 1000.0f));
        return best;
    }();
    return raw(t) / peak;
}

}  // namespace td
