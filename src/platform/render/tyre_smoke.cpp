#include "platform/render/tyre_smoke.h"

#include <algorithm>
#include <cmath>

namespace td {

float SmokeParticle::alpha() const {
    if (!alive()) return 0.0f;
    const float t = age / life;
    return 0.45f * std::min(1.0f, t * 6.0f) * (1.0f - t);
}

float SmokeParticle::currentSize() const {
    return size * (1.0f + 2.5f * (age / std::max(life, 1e-3f)));
}

float TyreSmoke::Jitter() {
    seed_ = seed_ * 1664525u + 1013904223u;
    return static_cast<float>(seed_ >> 8) / static_cast<float>(1u << 24) * 2.0f - 1.0f;
}

void TyreSmoke::Emit(Vec3 at) {
    SmokeParticle& p = particles_[next_];
    next_ = (next_ + 1) % kCapacity;
    p.position = at + Vec3(Jitter() * 0.15f, 0.1f, Jitter() * 0.15f);
    p.velocity = Vec3(Jitter() * 0.6f, 0.9f + 0.4f * Jitter(), Jitter() * 0.6f);
    p.age = 0.0f;
    p.life = 1.6f + 0.5f * Jitter();
    p.size = 0.45f + 0.1f * Jitter();
}

void TyreSmoke::Sample(const void* car, int wheel, const WheelTrack& state, float dt) {
    Track* track = nullptr;
    for (Track& t : tracks_)
        if (t.car == car && t.wheel == wheel) track = &t;
    if (!track) {
        for (Track& t : tracks_)
            if (!t.car) track = &t;
        if (!track) track = &tracks_[(reinterpret_cast<std::uintptr_t>(car) + wheel) % kMaxTracks];
        *track = Track{car, wheel, 0.0f};
    }
    const float slip = std::fabs(state.sidewaysSlip);
    if (!state.grounded || !(slip > kSlideSlip) || !(dt > 0.0f)) {
        track->owed = 0.0f;
        return;
    }
    // 12 puffs a second at the edge of a slide, up to 45 in a full one.
    const float rate = 12.0f + 33.0f * std::clamp((slip - kSlideSlip) / 0.5f, 0.0f, 1.0f);
    track->owed += rate * dt;
    for (; track->owed >= 1.0f; track->owed -= 1.0f) Emit(state.contactPoint);
}

void TyreSmoke::Update(float dt) {
    if (!(dt > 0.0f)) return;
    for (SmokeParticle& p : particles_) {
        if (!p.alive()) continue;
        p.age += dt;
        p.position += p.velocity * dt;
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
