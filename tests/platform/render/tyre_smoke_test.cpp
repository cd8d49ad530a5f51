/*
 * Feeds TyreSmoke hand-made wheel samples and checks the puffs that come out: how many live, where
 * they sit and how fast they move. Sample takes one wheel's state for a time step and may add
 * puffs; Update ages and moves them. Because particles() also holds dead slots, the loops that
 * look at live puffs filter on alive(). A wheel's speed is known only from its second sample on,
 * so tests of motion sample the same car and wheel index repeatedly.
 */
#include "platform/render/tyre_smoke.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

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
    // Without a live puff the loop below would check nothing and pass.
    ASSERT_GT(smoke.aliveCount(), 0);
    smoke.Update(0.5f);
    for (const SmokeParticle& p : smoke.particles())
        if (p.alive()) {
            EXPECT_GT(p.position.y, 0.1f);
            EXPECT_GT(p.alpha(), 0.0f);
            EXPECT_GT(p.currentSize(), p.size);
        }
    // Five more seconds, 5.5 in total, must outlast the longest-lived puff.
    for (int i = 0; i < 10; ++i) smoke.Update(0.5f);
    EXPECT_EQ(smoke.aliveCount(), 0);
}

TEST(TyreSmokeTest, StandsStillWhileTheGameIsPaused) {
    TyreSmoke smoke;
    smoke.Sample(&kCar, 0, Sliding(0.9f), 0.1f);
    const auto before = smoke.particles();
    // A zero step is the pause: Sample must not refill a slot, nor Update move or age one.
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

// Where the wheel's puffs are after `seconds` of a slide at `speed` m/s
// along +z: their mean and how far they spread along the way.
struct Trail {
    Vec3 mean{0.0f};
    // Reversed extremes let the first live puff set both; with none, maxZ - minZ is negative and
    // the spread check fails.
    float minZ = 1e9f, maxZ = -1e9f;
    Vec3 wheel{0.0f};
};

Trail SlideAt(float speed, float seconds) {
    TyreSmoke smoke;
    WheelTrack w = Sliding(0.9f);
    const float dt = 1.0f / 60.0f;
    for (float t = 0.0f; t < seconds; t += dt) {
        // The wheel moves before it is sampled, 1/3 m a step at 20 m/s, so about 20 m in a second.
        w.contactPoint.z += speed * dt;
        smoke.Sample(&kCar, 0, w, dt);
        smoke.Update(dt);
    }
    Trail trail;
    trail.wheel = w.contactPoint;
    int n = 0;
    for (const SmokeParticle& p : smoke.particles()) {
        if (!p.alive()) continue;
        trail.mean += p.position;
        trail.minZ = std::min(trail.minZ, p.position.z);
        trail.maxZ = std::max(trail.maxZ, p.position.z);
        ++n;
    }
    trail.mean /= static_cast<float>(std::max(n, 1));
    return trail;
}

TEST(TyreSmokeTest, AFastCarsSmokeIsDraggedAlongItsPathAndFallsBehind) {
    const Trail still = SlideAt(0.0f, 1.0f);
    EXPECT_LT(std::abs(still.mean.z), 0.5f) << "a car spinning on the spot sits in its cloud";

    const float speed = 20.0f;
    const Trail fast = SlideAt(speed, 1.0f);
    // Puffs leave with part of the wheel's speed: each one is ahead of where
    // it was puffed, and all of them behind the wheel.
    EXPECT_LT(fast.maxZ, fast.wheel.z);
    EXPECT_GT(fast.maxZ - fast.minZ, 0.5f * speed) << "a trail along the path, not a clump";
    TyreSmoke one;
    WheelTrack w = Sliding(0.9f);
    one.Sample(&kCar, 0, w, 1.0f / 60);  // the wheel's first sample: no speed known yet
    // 20/60 m in 1/60 s reads as 20 m/s; more than a fifth of it, 4 m/s, must reach the puffs.
    w.contactPoint.z = speed / 60.0f;
    one.Sample(&kCar, 0, w, 1.0f / 60);
    for (const SmokeParticle& p : one.particles())
        if (p.alive() && p.age == 0.0f) {
            EXPECT_GT(p.velocity.z, 0.2f * speed);
        }
}

TEST(TyreSmokeTest, AWheelPutBackElsewhereFlingsNoSmoke) {
    TyreSmoke smoke;
    WheelTrack w = Sliding(0.9f);
    smoke.Sample(&kCar, 0, w, 1.0f / 60);
    // Taken as motion, 500 m in 1/60 s would be 30000 m/s, so the jump must not count as speed.
    w.contactPoint = Vec3(500.0f, 0.0f, 0.0f);  // a reset onto the course line
    smoke.Sample(&kCar, 0, w, 1.0f / 60);
    for (const SmokeParticle& p : smoke.particles())
        if (p.alive()) {
            EXPECT_LT(glm::length(p.velocity), 3.0f);
        }
}

TEST(TyreSmokeTest, ALowerShareThinsThePuffs) {
    TyreSmoke full, thin;
    for (int i = 0; i < 60; ++i) {
        full.Sample(&kCar, 0, Sliding(0.9f), 1.0f / 60);
        thin.Sample(&kCar, 0, Sliding(0.9f), 1.0f / 60, 0.5f);
    }
    // Two puffs of slack cover rounding, since puffs come whole and the halving drops a remainder.
    EXPECT_NEAR(thin.aliveCount(), full.aliveCount() / 2, 2);
}

}  // namespace
}  // namespace td
