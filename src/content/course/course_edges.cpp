#include "content/course/course_edges.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace td::course {
namespace {

Vec2 P(levels::GroundPoint p) {
    return Vec2(p.x, p.z);
}

// Unit direction from a to b; +z when they coincide.
Vec2 Direction(Vec2 a, Vec2 b) {
    const Vec2 d = b - a;
    const float len = glm::length(d);
    return len > 1e-5f ? d / len : Vec2(0.0f, 1.0f);
}

// The points before and after point i; on a closed line the seam's are the
// last but one and the second. An open line's ends have only one.
struct Neighbours {
    std::optional<size_t> before, after;
};
Neighbours NeighboursOf(size_t n, size_t i, bool closed) {
    Neighbours near;
    if (i > 0) near.before = i - 1;
    if (i + 1 < n) near.after = i + 1;
    if (closed && i == 0) near.before = n - 2;
    if (closed && i + 1 == n) near.after = 1;
    return near;
}

// Signed turn at point i, radians, positive to the right.
float TurnAt(const std::vector<levels::GroundPoint>& c, size_t i, bool closed) {
    const Neighbours near = NeighboursOf(c.size(), i, closed);
    if (!near.before || !near.after) return 0.0f;
    const Vec2 in = Direction(P(c[*near.before]), P(c[i]));
    const Vec2 out = Direction(P(c[i]), P(c[*near.after]));
    return std::atan2(in.y * out.x - in.x * out.y, glm::dot(in, out));
}

// Where the last point is the first: closer than this.
constexpr float kSeamGap = 0.01f;

// A mitre no longer than this many offsets: a hairpin's point would reach
// far out otherwise.
constexpr float kMitreLimit = 4.0f;

}  // namespace

std::vector<Vec2> EdgeLine(const std::vector<levels::GroundPoint>& centre, float offset) {
    const size_t n = centre.size();
    const bool closed = IsClosed(centre);
    std::vector<Vec2> edge;
    edge.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = P(centre[i]);
        const Neighbours near = NeighboursOf(n, i, closed);
        // An open end stands square to its one segment.
        const Vec2 in = near.before  ? Direction(P(centre[*near.before]), p)
                        : near.after ? Direction(p, P(centre[*near.after]))
                                     : Vec2(0, 1);
        const Vec2 out = near.after ? Direction(p, P(centre[*near.after])) : in;
        const Vec2 r0 = RightOf(in), r1 = RightOf(out);
        Vec2 mitre = r0 + r1;
        const float len = glm::length(mitre);
        mitre = len > 1e-5f ? mitre / len : r1;
        const float cosHalf = std::max(glm::dot(mitre, r1), 1.0f / kMitreLimit);
        edge.push_back(p + mitre * (offset / cosHalf));
    }
    return edge;
}

bool IsClosed(const std::vector<levels::GroundPoint>& centre) {
    // Three points at the least go round; fewer only go there and back.
    return centre.size() > 3 && glm::length(P(centre.front()) - P(centre.back())) < kSeamGap;
}

std::vector<float> DistancesAlong(const std::vector<levels::GroundPoint>& centre) {
    std::vector<float> along(centre.size(), 0.0f);
    for (size_t i = 1; i < centre.size(); ++i)
        along[i] = along[i - 1] + glm::length(P(centre[i]) - P(centre[i - 1]));
    return along;
}

float BendNear(const std::vector<levels::GroundPoint>& centre, const std::vector<float>& along,
               float s, float reach) {
    const bool closed = IsClosed(centre);
    const float loop = along.empty() ? 0.0f : along.back();
    float turn = 0.0f;
    // The seam counts once, as the first point; the last is the same joint.
    for (size_t i = 0; i + 1 < centre.size(); ++i) {
        float away = std::fabs(along[i] - s);
        if (closed) away = std::min(away, std::fabs(loop - away));  // either way round
        if (away <= reach) turn += TurnAt(centre, i, closed);
    }
    return turn;
}

float DistanceToLine(const std::vector<levels::GroundPoint>& centre, Vec2 p) {
    float best = centre.empty() ? 0.0f : glm::length(p - P(centre.front()));
    for (size_t i = 1; i < centre.size(); ++i) {
        const Vec2 a = P(centre[i - 1]), ab = P(centre[i]) - a;
        const float len2 = glm::dot(ab, ab);
        const float t = len2 > 1e-8f ? std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f) : 0.0f;
        best = std::min(best, glm::length(p - (a + ab * t)));
    }
    return best;
}

Vec2 HeadingNear(const std::vector<levels::GroundPoint>& centre, levels::GroundPoint at) {
    Vec2 best(0.0f, 1.0f);
    float nearest = 1e30f;
    const Vec2 p = P(at);
    for (size_t i = 1; i < centre.size(); ++i) {
        const Vec2 a = P(centre[i - 1]), b = P(centre[i]), ab = b - a;
        const float len2 = glm::dot(ab, ab);
        if (len2 < 1e-8f) continue;
        const float t = std::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
        const float d = glm::length(p - (a + ab * t));
        if (d < nearest) {
            nearest = d;
            best = ab / std::sqrt(len2);
        }
    }
    return best;
}

}  // namespace td::course
