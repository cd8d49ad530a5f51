/*
 * Answers questions about distance along a polyline: its length, the point and direction at a
 * distance, the turn between two distances and the distance nearest to a point. Length, PointAt
 * and TurnBetween first go through Measure, which rebuilds the cached tables when the points or
 * `loop` have changed; SegmentAt then searches those tables, so it must not run before Measure.
 * Both NearestDistance overloads walk the points directly and leave the cache alone. The tables
 * are mutable members written from const calls without a lock, so calls on one path must not
 * overlap across threads.
 */
#include "platform/vehicle/waypoint_path.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/engine/reflection.h"

namespace td {
namespace {

constexpr float kPi = 3.14159265358979f;

// The same angle within a half turn either way.
float WrappedAngle(float a) {
    // Takes off whole turns, leaving -pi up to but not including pi: 3.5 lies one turn up, since
    // (3.5 + 3.14) / 6.28 floors to 1, and becomes -2.78.
    return a - 2.0f * kPi * std::floor((a + kPi) / (2.0f * kPi));
}

}  // namespace

int WaypointPath::SegmentCount() const {
    const int n = static_cast<int>(points.size());
    if (n < 2) return 0;
    // A loop has one more segment, from the last point back to the first: four points give 4
    // segments looped, 3 open.
    return loop ? n : n - 1;
}

void WaypointPath::Measure() const {
    // `points` is public and may be edited with no notice, so its bytes are compared with the copy
    // last measured. The empty case is split off because memcmp must not be handed a null pointer.
    if (measured_ && measuredLoop_ == loop && measuredPoints_.size() == points.size() &&
        (points.empty() ||
         std::memcmp(measuredPoints_.data(), points.data(), points.size() * sizeof(Vec3)) == 0))
        return;
    measuredPoints_ = points;
    measuredLoop_ = loop;
    measured_ = true;
    segmentLengths_.clear();
    segmentEnds_.clear();
    length_ = 0.0f;
    headings_.clear();
    float heading = 0.0f;
    bool headed = false;
    int firstHeaded = 0;
    for (int i = 0; i < SegmentCount(); ++i) {
        const Vec3 d = points[(i + 1) % points.size()] - points[i];
        segmentLengths_.push_back(glm::length(d));
        length_ += segmentLengths_.back();
        segmentEnds_.push_back(length_);
        // A vertical or zero-length segment has no heading on the ground; atan2 would call it 0
        // and put a false turn into the path.
        if (std::hypot(d.x, d.z) > 1e-6f) {
            const float own = std::atan2(d.x, d.z);
            if (!headed) firstHeaded = i;
            // Adding the shortest turn keeps the count continuous: after 3.0, an own heading of
            // -3.0 becomes 3.28 instead of jumping back by 6.
            heading = headed ? heading + WrappedAngle(own - heading) : own;
            headed = true;
        }
        headings_.push_back(heading);
    }
    // Segments before the first one with a heading take its heading.
    for (int i = 0; i < firstHeaded; ++i) headings_[i] = headings_[firstHeaded];
    lapTurn_ = 0.0f;
    // The turns inside the lap plus the closing one from the last segment into the first. A square
    // with headings 0, 1.57, 3.14 and 4.71 closes with another 1.57, giving 6.28.
    if (loop && !headings_.empty())
        lapTurn_ = headings_.back() + WrappedAngle(headings_.front() - headings_.back()) -
                   headings_.front();
}

int WaypointPath::SegmentAt(float distance) const {
    // The first segment ending at or after the distance, or the last one.
    const int found =
        static_cast<int>(std::lower_bound(segmentEnds_.begin(), segmentEnds_.end(), distance) -
                         segmentEnds_.begin());
    // Rounding can put the distance past the last end, hence the cap. Without segments the result
    // is -1, so callers return early on a zero length.
    return std::min(found, SegmentCount() - 1);
}

float WaypointPath::Length() const {
    Measure();
    return length_;
}

Vec3 WaypointPath::PointAt(float distance, Vec3* direction) const {
    if (points.empty()) return Vec3(0.0f);
    const float length = Length();
    // Covers a single point and points that all coincide, and keeps fmod from dividing by zero.
    // `direction` is left unwritten on these early returns.
    if (length <= 0.0f) return points.front();
    // fmod keeps the sign, so one length is added and the remainder taken again: on a length of
    // 100, -30 becomes 70.
    distance = loop ? std::fmod(std::fmod(distance, length) + length, length)
                    : std::clamp(distance, 0.0f, length);
    const int i = SegmentAt(distance);
    const Vec3 a = points[i], b = points[(i + 1) % points.size()];
    const float seg = segmentLengths_[i];
    const float into = std::max(distance - (i > 0 ? segmentEnds_[i - 1] : 0.0f), 0.0f);
    if (direction) *direction = seg > 0.0f ? (b - a) / seg : Vec3(0, 0, 1);
    return a + (b - a) * (seg > 0.0f ? std::min(into / seg, 1.0f) : 0.0f);
}

float WaypointPath::TurnBetween(float from, float to) const {
    const float length = Length();
    if (length <= 0.0f || headings_.empty()) return 0.0f;
    auto headingAt = [&](float distance) {
        if (!loop) return headings_[SegmentAt(std::clamp(distance, 0.0f, length))];
        // floor also counts laps backwards: on a length of 100, 250 is two laps plus 50, and -30
        // is lap -1 plus 70.
        const float laps = std::floor(distance / length);
        return headings_[SegmentAt(distance - laps * length)] + laps * lapTurn_;
    };
    return headingAt(to) - headingAt(from);
}

// Tries each segment and keeps the first of equally near ones; with fewer than two points the
// answer is 0.
float WaypointPath::NearestDistance(Vec3 p) const {
    float best = std::numeric_limits<float>::max(), bestAt = 0.0f, along = 0.0f;
    for (int i = 0; i < SegmentCount(); ++i) {
        const Vec3 a = points[i], b = points[(i + 1) % points.size()];
        const Vec3 ab = b - a;
        const float seg2 = glm::dot(ab, ab);
        const float u = seg2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / seg2, 0.0f, 1.0f) : 0.0f;
        const float d = glm::length(p - (a + ab * u));
        if (d < best) {
            best = d;
            bestAt = along + u * std::sqrt(seg2);
        }
        along += std::sqrt(seg2);
    }
    return bestAt;
}

// Gives `from` when no segment with a length overlaps the range.
float WaypointPath::NearestDistance(Vec3 p, float from, float to) const {
    float best = std::numeric_limits<float>::max(), bestAt = from, along = 0.0f;
    for (int i = 0; i < SegmentCount(); ++i) {
        const Vec3 a = points[i], b = points[(i + 1) % points.size()];
        const Vec3 ab = b - a;
        const float length = glm::length(ab);
        const float lo = std::max(from, along), hi = std::min(to, along + length);
        if (lo <= hi && length > 0.0f) {
            // `u` is in path units here, not a fraction, so the range can clamp it: a segment
            // covering 20 to 30 with `from` 24 and `to` 50 allows 4 to 10.
            const float u = std::clamp(glm::dot(p - a, ab) / length, lo - along, hi - along);
            const float d = glm::length(p - (a + ab * (u / length)));
            if (d < best) {
                best = d;
                bestAt = along + u;
            }
        }
        along += length;
    }
    return bestAt;
}

TD_REGISTER_COMPONENT(WaypointPath) {
    type.Field("points", &WaypointPath::points);
    type.Field("loop", &WaypointPath::loop);
}

}  // namespace td
