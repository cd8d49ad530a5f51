#pragma once
// Tyre smoke: a fixed pool of particles puffed from sliding wheels. They rise,
// swell and fade in game time, so they hang still while the game is paused.
// A puff leaves the tyre with part of the wheel's own speed, as the car's
// wake drags it, and the air slows it: behind a fast car the smoke streams
// out along its path and falls back, where a car spinning on the spot sits
// in its own cloud.

#include <array>
#include <cstdint>

#include "platform/engine/math.h"
#include "platform/engine/wheel_tracks.h"

namespace td {

struct SmokeParticle {
    Vec3 position{0.0f};
    Vec3 velocity{0.0f};
    float age = 0.0f;
    float life = 0.0f;  // 0: free slot
    float size = 0.0f;

    bool alive() const { return age < life; }
    float alpha() const;        // fades in, then out
    float currentSize() const;  // swells with age
};

class TyreSmoke {
  public:
    static constexpr int kCapacity = 768;
    static constexpr int kMaxTracks = 64;
    static constexpr float kSlideSlip = 0.25f;

    // The share of the wheel's speed a puff leaves with.
    static constexpr float kWakeDrag = 0.35f;

    // Puffs for one wheel over `dt` seconds: none unless it slides on the
    // ground; `share` (0..1) thins them at lower quality.
    void Sample(const void* car, int wheel, const WheelTrack& state, float dt, float share = 1.0f);
    void Update(float dt);
    void Clear();

    const std::array<SmokeParticle, kCapacity>& particles() const { return particles_; }
    int aliveCount() const;

  private:
    void Emit(Vec3 at, Vec3 wheelVelocity);
    float Jitter();  // -1..1, deterministic

    std::array<SmokeParticle, kCapacity> particles_{};
    struct Track {
        const void* car = nullptr;
        int wheel = -1;
        float owed = 0.0f;  // fraction of a particle carried to the next frame
        Vec3 last{0.0f};    // contact point at the last grounded sample
        bool hasLast = false;
    };
    std::array<Track, kMaxTracks> tracks_{};
    int next_ = 0;
    std::uint32_t seed_ = 0x9E3779B9u;
};

}  // namespace td
