#include "content/course/course_edges.h"

#include <algorithm>
#include <cmath>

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

// Signed turn at point i, radians, positive to the right.
float TurnAt(const std::vector<levels::GroundPoint>& c, size_t i) {
    if (i == 0 || i + 1 >= c.size()) return 0.0f;
    const Vec2 in = Direction(P(c[i - 1]), P(c[i])), out = Direction(P(c[i]), P(c[i + 1]));
    return std::atan2(in.y * out.x - in.x * out.y, glm::dot(in, out));
}

// A mitre no longer than this many offsets: a hairpin's point would reach
// far out otherwise.
constexpr float kMitreLimit = 4.0f;

}  // namespace

std::vector<Vec2> EdgeLine(const std::vector<levels::GroundPoint>& centre, float offset) {
    const size_t n = centre.size();
    std::vector<Vec2> edge;
    edge.reserve(n);
    for (size_t i = 0; i < n; ++i) {
        const Vec2 p = P(centre[i]);
        const Vec2 in = i > 0 ? Direction(P(centre[i - 1]), p)
                              : (n > 1 ? Direction(p, P(centre[1])) : Vec2(0, 1));
        const Vec2 out = i + 1 < n ? Direction(p, P(centre[i + 1])) : in;
        const Vec2 r0 = RightOf(in), r1 = RightOf(out);
        Vec2 mitre = r0 + r1;
        const float len = glm::length(mitre);
        mitre = len > 1e-5f ? mitre / len : r1;
        const float cosHalf = std::max(glm::dot(mitre, r1), 1.0f / kMitreLimit);
        edge.push_back(p + mitre * (offset / cosHalf));
    }
    return edge;
}

std::vector<float> DistancesAlong(const std::vector<levels::GroundPoint>& centre) {
    std::vector<float> along(centre.size(), 0.0f);
    for (size_t i = 1; i < centre.size(); ++i)
        along[i] = along[i - 1] + glm::length(P(centre[i]) - P(centre[i - 1]));
    return along;
}

float BendNear(const std::vector<levels::GroundPoint>& centre, const std::vector<float>& along,
               float s, float reach) {
    float turn = 0.0f;
    for (size_t i = 1; i + 1 < centre.size(); ++i)
        if (std::fabs(along[i] - s) <= reach) turn += TurnAt(centre, i);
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
