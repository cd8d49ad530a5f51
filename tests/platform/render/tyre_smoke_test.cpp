#include "platform/render/tyre_smoke.h"

#include <gtest/gtest.h>

namespace td {
namespace {

const int kCar = 0;

WheelTrack Sliding(float slip, bool grounded = true) {
    WheelTrack w;
    w.grounded = grounded;
    w.sidewaysSlip = slip;
    return w;
}

TEST(TyreSmokeTest, PuffsFromSlidingWheelsOnlyAndHarderSlidesPuffMore) {
    TyreSmoke soft, hard, rolling, airborne;
    for (int i = 0; i < 30; ++i) {
        soft.Sample(&kCar, 0, Sliding(0.3f), 1.0f / 60);
        hard.Sample(&kCar, 0, Sliding(0.9f), 1.0f / 60);
        rolling.Sample(&kCar, 0, Sliding(0.1f), 1.0f / 60);
        airborne.Sample(&kCar, 0, Sliding(0.9f, false), 1.0f / 60);
    }
    EXPECT_GT(soft.aliveCount(), 0);
    EXPECT_GT(hard.aliveCount(), soft.aliveCount());
    EXPECT_EQ(rolling.aliveCount(), 0);
    EXPECT_EQ(airborne.aliveCount(), 0);
}

TEST(TyreSmokeTest, PuffsRiseFadeAndVanish) {
    TyreSmoke smoke;
    smoke.Sample(&kCar, 0, Sliding(0.9f), 0.1f);
    ASSERT_GT(smoke.aliveCount(), 0);
    smoke.Update(0.5f);
    for (const SmokeParticle& p : smoke.particles())
        if (p.alive()) {
            EXPECT_GT(p.position.y, 0.1f);
            EXPECT_GT(p.alpha(), 0.0f);
            EXPECT_GT(p.currentSize(), p.size);
        }
    for (int i = 0; i < 10; ++i) smoke.Update(0.5f);
    EXPECT_EQ(smoke.aliveCount(), 0);
}

TEST(TyreSmokeTest, StandsStillWhileTheGameIsPaused) {
    TyreSmoke smoke;
    smoke.Sample(&kCar, 0, Sliding(0.9f), 0.1f);
    const auto before = smoke.particles();
    smoke.Sample(&kCar, 0, Sliding(0.9f), 0.0f);
    smoke.Update(0.0f);
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i].position, smoke.particles()[i].position);
        EXPECT_EQ(before[i].age, smoke.particles()[i].age);
    }
}

TEST(TyreSmokeTest, ThePoolNeverGrows) {
    TyreSmoke smoke;
    for (int i = 0; i < 2000; ++i) smoke.Sample(&kCar, i % 4, Sliding(1.0f), 0.1f);
    EXPECT_LE(smoke.aliveCount(), TyreSmoke::kCapacity);
}

}  // namespace
}  // namespace td
