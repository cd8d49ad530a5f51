#pragma once
// The space a view-projection matrix sees, as six planes, for skipping the
// instances that lie wholly outside it: the camera's view and the sun's
// shadow box. A sphere test, so it errs on the side of drawing.

#include <array>
#include <cmath>

#include "platform/engine/math.h"

namespace td {

struct ViewVolume {
    std::array<Vec4, 6> planes{};  // inside: dot(xyz, p) + w >= 0

    // From a matrix whose clip space is -w..w on every axis (GL's).
    static ViewVolume Of(const Mat4& m) {
        const Vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const Vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const Vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const Vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
        ViewVolume v;
        v.planes = {r3 + r0, r3 - r0, r3 + r1, r3 - r1, r3 + r2, r3 - r2};
        for (Vec4& p : v.planes) {
            const float length = glm::length(Vec3(p));
            if (length > 0.0f) p /= length;
        }
        return v;
    }

    bool Touches(Vec3 centre, float radius) const {
        for (const Vec4& p : planes)
            if (glm::dot(Vec3(p), centre) + p.w < -radius) return false;
        return true;
    }
};

// The radius of the sphere around a unit box (-0.5..0.5) that `world` maps.
inline float BoundingRadius(const Mat4& world) {
    return 0.5f * std::sqrt(glm::dot(Vec3(world[0]), Vec3(world[0])) +
                            glm::dot(Vec3(world[1]), Vec3(world[1])) +
                            glm::dot(Vec3(world[2]), Vec3(world[2])));
}

}  // namespace td
