/*
 * Turns per-wheel slip samples into a ring of ground quads. Sample finds the wheel's track, and
 * while the slide lasts adds a quad from the track's last edge to the new one; the first sample of
 * a slide only stores an edge. Each written quad also extends the pending run that TakeChanges
 * hands over and resets.
 */
#include "platform/render/skid_marks.h"

#include <algorithm>
#include <cmath>

namespace td {

SkidMarks::SkidMarks()
    : vertices_(static_cast<size_t>(kCapacity) * 4, SkidVertex{Vec3(0.0f), 0.0f, 0.0f}) {}

SkidMarks::Track& SkidMarks::TrackFor(const void* car, int wheel) {
    Track* oldest = &tracks_[0];
    for (Track& t : tracks_) {
        if (t.car == car && t.wheel == wheel) return t;
        if (t.lastFrame < oldest->lastFrame) oldest = &t;
    }
    // A new wheel takes the slot unused for longest.
    *oldest = Track{};
    oldest->car = car;
    oldest->wheel = wheel;
    return *oldest;
}

void SkidMarks::Sample(const void* car, int wheel, const WheelTrack& state, float width) {
    // Counts samples, not frames; it serves only to rank tracks by last use. Fresh tracks hold 0,
    // so empty slots go before used ones.
    ++frame_;
    Track& track = TrackFor(car, wheel);
    track.lastFrame = frame_;
    const float slip = std::fabs(state.sidewaysSlip);
    if (!state.grounded || !(slip > kSlideSlip)) {
        track.joined = false;
        return;
    }
    const Vec3 normal =
        glm::length(state.normal) > 0.0f ? glm::normalize(state.normal) : Vec3(0, 1, 0);
    const Vec3 centre = state.contactPoint + normal * kLift;
    // The stored centre stays put here, so slow movement adds up until it spans a whole segment.
    if (track.joined && glm::distance(centre, track.centre) < kMinSegment) return;

    // Across the direction of travel; on the first sample of a slide, across
    // the wheel's own heading.
    Vec3 along = track.joined ? centre - track.centre : state.worldRotation * Vec3(0, 0, 1);
    Vec3 side = glm::cross(normal, along);
    float len = glm::length(side);
    side = len > 1e-5f ? side / len : Vec3(1, 0, 0);
    const Vec3 left = centre - side * (0.5f * width);
    const Vec3 right = centre + side * (0.5f * width);

    if (track.joined) {
        // Darker the harder the slide, never fully black.
        const float alpha = std::clamp(0.35f + 0.6f * (slip - kSlideSlip), 0.35f, 0.8f);
        SkidVertex* v = &vertices_[static_cast<size_t>(next_) * 4];
        v[0] = {track.left, alpha, now_};
        v[1] = {track.right, alpha, now_};
        v[2] = {right, alpha, now_};
        v[3] = {left, alpha, now_};
        if (changed_.count == 0) changed_.first = next_;
        // Capped at the ring's size: beyond that the run already covers every quad.
        changed_.count = std::min(changed_.count + 1, kCapacity);
        next_ = (next_ + 1) % kCapacity;
        count_ = std::min(count_ + 1, kCapacity);
        ++revision_;
    }
    track.joined = true;
    track.left = left;
    track.right = right;
    track.centre = centre;
}

SkidMarks::QuadRun SkidMarks::TakeChanges() {
    const QuadRun run = changed_;
    changed_ = QuadRun{};
    return run;
}

void SkidMarks::BreakAll() {
    for (Track& t : tracks_) t.joined = false;
}

void SkidMarks::Clear() {
    BreakAll();
    tracks_.fill(Track{});
    next_ = 0;
    count_ = 0;
    changed_ = QuadRun{};
    ++revision_;
}

}  // namespace td
