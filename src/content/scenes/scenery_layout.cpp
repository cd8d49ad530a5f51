/*
 * Stores each course as centre-line segments with a half width and tests circular footprints
 * against them on the ground plane. Call KeepClear for the levels before Clear, which accepts
 * every spot while no segments are stored.
 */
#include "content/scenes/scenery_layout.h"

#include <algorithm>

namespace td {
namespace {

// Tarmac beyond a course's edge (as the level builder lays it) and a little
// more, so nothing stands in a wide drift's way.
constexpr float kRunOff = 24.0f;
constexpr float kMargin = 6.0f;

float DistanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // Repeated points give a zero-length segment; t = 0 then measures to that point and avoids
    // dividing by zero.
    const float t = len2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + ab * t));
}

}  // namespace

void SceneryLayout::KeepClear(const levels::LevelData& level) {
    const float half = 0.5f * level.width + kRunOff + kMargin;
    for (size_t i = 0; i < level.centreLine.size(); ++i) {
        const Vec2 p(level.centreLine[i].x, level.centreLine[i].z);
        // The first point replaces the initial zeros, which would otherwise pull the bounds to the
        // origin.
        min_ = any_ ? glm::min(min_, p) : p;
        max_ = any_ ? glm::max(max_, p) : p;
        any_ = true;
        if (i == 0) continue;
        const Vec2 a(level.centreLine[i - 1].x, level.centreLine[i - 1].z);
        segments_.push_back({a, p, half});
    }
}

bool SceneryLayout::Clear(float x, float z, float radius) const {
    const Vec2 p(x, z);
    for (const Segment& s : segments_)
        if (DistanceToSegment(p, s.a, s.b) < s.halfWidth + radius) return false;
    return true;
}

float SceneryLayout::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // A float holds 24 bits exactly.
    return static_cast<float>(state_ & 0xffffffu) / static_cast<float>(0xffffff);
}

}  // namespace td
