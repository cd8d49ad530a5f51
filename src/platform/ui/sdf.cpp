/*
 * Computes the distances that panels and icons are made of, plus the step from distance to pixel
 * coverage. The functions are pure; Star builds its outline and hands it to Polygon, which finds
 * the nearest edge and then the sign.
 */
#include "platform/ui/sdf.h"

#include <algorithm>
#include <cmath>

namespace td::sdf {

float RoundedBox(Vec2 p, Vec2 halfSize, float radius) {
    const float r = std::clamp(radius, 0.0f, std::min(halfSize.x, halfSize.y));
    // Symmetry folds the point into one quadrant. For half size (2, 1), radius 0.5 and p = (3, 0),
    // q is (1.5, -0.5) and the result 1.5 - 0.5 = 1.
    const Vec2 q = glm::abs(p) - halfSize + Vec2(r);
    return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}

float Circle(Vec2 p, Vec2 centre, float radius) {
    return glm::length(p - centre) - radius;
}

float Segment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 pa = p - a, ba = b - a;
    const float len2 = glm::dot(ba, ba);
    const float h = len2 > 0.0f ? std::clamp(glm::dot(pa, ba) / len2, 0.0f, 1.0f) : 0.0f;
    return glm::length(pa - ba * h);
}

float Polygon(Vec2 p, std::span<const Vec2> v) {
    if (v.size() < 3) return 1e9f;
    float d = glm::dot(p - v[0], p - v[0]);
    bool inside = false;
    // j trails i and starts at the last point, which closes the outline. The strict height test
    // below skips horizontal edges, so its division never meets zero.
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const Vec2 e = v[j] - v[i], w = p - v[i];
        const float len2 = glm::dot(e, e);
        const Vec2 b = w - e * (len2 > 0.0f ? std::clamp(glm::dot(w, e) / len2, 0.0f, 1.0f) : 0.0f);
        d = std::min(d, glm::dot(b, b));
        // Even-odd crossing test of a ray going +x.
        if ((v[i].y > p.y) != (v[j].y > p.y) &&
            p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x)
            inside = !inside;
    }
    return inside ? -std::sqrt(d) : std::sqrt(d);
}

float Star(Vec2 p, Vec2 centre, float outer, float inner, int points) {
    constexpr int kMaxPoints = 12;
    // Keeps the vertex count within the fixed array.
    points = std::clamp(points, 3, kMaxPoints);
    Vec2 v[2 * kMaxPoints];
    for (int i = 0; i < 2 * points; ++i) {
        const float a = 0.5f * kPi + kPi * static_cast<float>(i) / static_cast<float>(points);
        const float r = i % 2 == 0 ? outer : inner;
        v[i] = centre + r * Vec2(std::cos(a), std::sin(a));
    }
    return Polygon(p, std::span<const Vec2>(v, static_cast<size_t>(2 * points)));
}

float Arc(Vec2 p, Vec2 centre, float radius, float width, float from, float to) {
    const Vec2 q = p - centre;
    float a = std::atan2(q.y, q.x);
    const float span = to - from;
    // The angle of q measured from `from`, in 0..2pi.
    float rel = std::fmod(a - from, 2.0f * kPi);
    // fmod keeps the sign of its first argument, so negative angles need a full turn added.
    if (rel < 0.0f) rel += 2.0f * kPi;
    if (rel <= span) return std::fabs(glm::length(q) - radius) - 0.5f * width;
    const Vec2 start = centre + radius * Vec2(std::cos(from), std::sin(from));
    const Vec2 end = centre + radius * Vec2(std::cos(to), std::sin(to));
    // Beyond the span the nearer end point counts, which rounds the ends.
    return std::min(glm::length(p - start), glm::length(p - end)) - 0.5f * width;
}

float Coverage(float d, float pixel) {
    if (pixel <= 0.0f) return d <= 0.0f ? 1.0f : 0.0f;
    return std::clamp(0.5f - d / pixel, 0.0f, 1.0f);
}

}  // namespace td::sdf
