#pragma once
// Tyre marks left on the ground while a wheel slides. A fixed ring of quads:
// the oldest marks give way to new ones, so a long drift session never grows
// memory. Each wheel is a track; a track joins its quads edge to edge while
// the slide lasts and starts afresh after a pause.

#include <array>
#include <cstdint>
#include <vector>

#include "platform/engine/math.h"
#include "platform/engine/wheel_tracks.h"

namespace td {

struct SkidVertex {
    Vec3 position;
    float alpha;
    float born;  // game time the mark was made, for its fading
};

class SkidMarks {
  public:
    static constexpr int kCapacity = 4096;        // quads
    static constexpr int kMaxTracks = 64;         // 16 cars
    static constexpr float kSlideSlip = 0.25f;    // sideways slip that marks the road
    static constexpr float kMinSegment = 0.12f;   // metres between joins
    static constexpr float kLift = 0.02f;         // above the ground, against z-fighting
    static constexpr float kHoldSeconds = 25.0f;  // a mark stays dark this long,
    static constexpr float kFadeSeconds = 15.0f;  // then wears off over this

    SkidMarks();

    // One wheel's state this frame. `car` identifies the vehicle, `wheel` its
    // index; `width` is the tyre's width.
    void Sample(const void* car, int wheel, const WheelTrack& state, float width);
    // Drops every track's join point (a scene change or a car reset).
    void BreakAll();
    // Game time passes; new marks carry the time they were made.
    void Advance(float dt) { now_ += dt > 0.0f ? dt : 0.0f; }
    float now() const { return now_; }
    void Clear();

    // Four vertices per quad, in ring order; `quadCount()` of them valid.
    const std::vector<SkidVertex>& vertices() const { return vertices_; }
    int quadCount() const { return count_; }
    // Changes whenever the vertices change.
    std::uint64_t revision() const { return revision_; }
    // The quads written since the last call, a run in ring order from
    // `first` that may wrap past the end: the renderer uploads only these.
    struct QuadRun {
        int first = 0;
        int count = 0;
    };
    QuadRun TakeChanges();

  private:
    struct Track {
        const void* car = nullptr;
        int wheel = -1;
        bool joined = false;
        Vec3 left{0.0f}, right{0.0f}, centre{0.0f};
        long long lastFrame = 0;
    };
    Track& TrackFor(const void* car, int wheel);

    std::vector<SkidVertex> vertices_;
    std::array<Track, kMaxTracks> tracks_{};
    int next_ = 0;
    int count_ = 0;
    std::uint64_t revision_ = 0;
    QuadRun changed_;
    long long frame_ = 0;
    float now_ = 0.0f;
};

}  // namespace td
