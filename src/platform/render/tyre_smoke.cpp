/*
 * Simulates puffs of smoke in a fixed pool. Sample tracks each wheel's contact point, derives its
 * speed and emits puffs at a rate set by the slip; Update ages and moves them, and a puff whose
 * age reaches its life is a free slot. Emit writes round the pool in turn, so a full pool loses
 * its earliest puffs first.
 */
#include "platform/render/tyre_smoke.h"

#include <algorithm>
#include <cmath>

namespace td {
namespace {

constexpr float kMaxWheelSpeed = 80.0f;  // m/s

}  // namespace

float SmokeParticle::alpha() const {
    if (!alive()) return 0.0f;
    const float t = age / life;
    // Full strength comes at a sixth of the life, where the alpha is 0.45 * 5/6 = 0.375; from
    // there it falls to 0.
    return 0.45f * std::min(1.0f, t * 6.0f) * (1.0f - t);
}

float SmokeParticle::currentSize() const {
    return size * (1.0f + 2.5f * (age / std::max(life, 1e-3f)));
}

float TyreSmoke::Jitter() {
    // A linear congruential step that wraps at 32 bits; the top 24 bits are scaled to -1 up to
    // just under 1.
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

void TyreSmoke::Emit(Vec3 at, Vec3 wheelVelocity) {
    SmokeParticle& p = particles_[next_];
    next_ = (next_ + 1) % kCapacity;
    p.position = at + Vec3(Jitter() * 0.15f, 0.1f, Jitter() * 0.15f);
    p.velocity = Vec3(Jitter() * 0.6f, 0.9f + 0.4f * Jitter(), Jitter() * 0.6f) +
                 kWakeDrag * Vec3(wheelVelocity.x, 0.0f, wheelVelocity.z);
    p.age = 0.0f;
    p.life = 1.6f + 0.5f * Jitter();
    p.size = 0.45f + 0.1f * Jitter();
}

void TyreSmoke::Sample(const void* car, int wheel, const WheelTrack& state, float dt, float share) {
    Track* track = nullptr;
    for (Track& t : tracks_)
        if (t.car == car && t.wheel == wheel) track = &t;
    if (!track) {
        for (Track& t : tracks_)
            if (!t.car) track = &t;
        if (!track) track = &tracks_[(reinterpret_cast<std::uintptr_t>(car) + wheel) % kMaxTracks];
        *track = Track{car, wheel};
    }
    if (!(dt > 0.0f)) return;  // paused: the wheel's speed cannot be told
    const Vec3 from = track->hasLast ? track->last : state.contactPoint;
    Vec3 velocity = (state.contactPoint - from) / dt;
    // A reset or a teleport is no speed the smoke should take.
    if (!(glm::length(velocity) < kMaxWheelSpeed)) velocity = Vec3(0.0f);
    track->last = state.contactPoint;
    // Only a grounded sample counts as a start point, so a landing wheel doesn't trail smoke back
    // through its jump.
    track->hasLast = state.grounded;
    const float slip = std::fabs(state.sidewaysSlip);
    if (!state.grounded || !(slip > kSlideSlip)) {
        track->owed = 0.0f;
        return;
    }
    // 12 puffs a second at the edge of a slide, up to 45 in a full one.
    const float rate = 12.0f + 33.0f * std::clamp((slip - kSlideSlip) / 0.5f, 0.0f, 1.0f);
    // At 45 puffs a second and dt 1/60, 0.75 is owed. With 0.5 carried over, one puff comes out at
    // t = (1 - 0.5) / 0.75 = 0.67 along the way, and 0.25 carries on.
    const float owedBefore = track->owed;
    const float owed = rate * dt * std::clamp(share, 0.0f, 1.0f);
    track->owed += owed;
    // Spread along the way the wheel came this frame: a trail, not clumps.
    for (int k = 0; track->owed >= 1.0f; track->owed -= 1.0f, ++k) {
        const float t = std::clamp((static_cast<float>(k) + 1.0f - owedBefore) / owed, 0.0f, 1.0f);
        Emit(glm::mix(from, state.contactPoint, t), velocity);
    }
}

void TyreSmoke::Update(float dt) {
    if (!(dt > 0.0f)) return;
    for (SmokeParticle& p : particles_) {
        if (!p.alive()) continue;
        p.age += dt;
        p.position += p.velocity * dt;
        // The exponential makes the slowing of speed the same however the time is cut into steps.
        p.velocity *= std::exp(-1.5f * dt);  // air drag slows the puff
    }
}

void TyreSmoke::Clear() {
    particles_.fill(SmokeParticle{});
    tracks_.fill(Track{});
}

int TyreSmoke::aliveCount() const {
    return static_cast<int>(std::count_if(particles_.begin(), particles_.end(),
                                          [](const SmokeParticle& p) { return p.alive(); }));
}

}  // namespace td
