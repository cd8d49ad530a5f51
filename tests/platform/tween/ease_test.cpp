/*
 * Holds each easing curve in one table to the same rules: exact ends, a known middle value,
 * clamping outside 0 to 1, and a name that leads back to it. The punch curve is tested apart,
 * since it returns to zero instead of ending at one.
 */
#include "platform/tween/ease.h"

#include <gtest/gtest.h>

#include <cmath>

namespace td {
namespace {

struct EaseCase {
    Ease ease;
    float atHalf;  // the curve's value at t = 0.5
};

// EaseOutExpo, for example, is 1 - 2^(-10t), which at 0.5 gives 1 - 1/32 = 0.96875. Values above 1
// belong to curves that overshoot before they settle.
constexpr EaseCase kEases[] = {
    {Ease::Default, 0.5f},
    {Ease::Linear, 0.5f},
    {Ease::Spring, 1.05099f},
    {Ease::EaseInQuad, 0.25f},
    {Ease::EaseOutQuad, 0.75f},
    {Ease::EaseInOutQuad, 0.5f},
    {Ease::EaseInOutSine, 0.5f},
    {Ease::EaseOutExpo, 0.96875f},
    {Ease::EaseOutBack, 1.0876975f},
    {Ease::EaseOutElastic, 1.015625f},
    {Ease::EaseOutBounce, 0.765625f},
    {Ease::EaseInOutBounce, 0.5f},
};

class EveryEase : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EveryEase, StartsAtZeroEndsAtOneAndPassesItsMidpoint) {
    const EaseCase& c = GetParam();
    EXPECT_EQ(EvaluateEase(c.ease, 0.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 1.0f), 1.0f);
    EXPECT_NEAR(EvaluateEase(c.ease, 0.5f), c.atHalf, 1e-4f);
    // Out of range times clamp instead of running off the curve.
    EXPECT_EQ(EvaluateEase(c.ease, -1.0f), 0.0f);
    EXPECT_EQ(EvaluateEase(c.ease, 2.0f), 1.0f);
    for (int i = 0; i <= 100; ++i) EXPECT_TRUE(std::isfinite(EvaluateEase(c.ease, i / 100.0f)));
}

TEST_P(EveryEase, IsFoundByItsName) {
    const Ease e = GetParam().ease;
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
}

INSTANTIATE_TEST_SUITE_P(Eases, EveryEase, ::testing::ValuesIn(kEases));

TEST(EaseNames, AreTheOnesScenesUse) {
    for (const char* name :
         {"linear", "spring", "easeOutElastic", "easeOutExpo", "easeOutBack", "easeInOutBounce"})
        EXPECT_TRUE(EaseFromName(name).has_value()) << name;
    EXPECT_FALSE(EaseFromName("easeOutWobble").has_value());
}

TEST(PunchCurve, RisesToOneAndSettlesAtZero) {
    float peak = 0.0f;
    for (int i = 0; i <= 1000; ++i) peak = std::max(peak, PunchCurve(i / 1000.0f));
    // The samples are 0.001 apart and may miss the very top, hence the wider tolerance.
    EXPECT_NEAR(peak, 1.0f, 1e-3f);
    EXPECT_NEAR(PunchCurve(0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(PunchCurve(1.0f), 0.0f, 1e-6f);
}

}  // namespace
}  // namespace td
