/*
 * Builds meshes out of triangles, each new part appended to mesh_. Quads and the turned solids
 * come down to Triangle, which takes the normal from the winding; Box and CylinderZ hand two equal
 * outlines to Loft. Triangle and Quad keep the corner order given, while the Away forms flip a
 * face to look away from a point inside the solid, so their callers may list corners in either
 * direction round it.
 */
#include "content/car_models/model_builder.h"

#include <cmath>

namespace td::models {

void ModelBuilder::Triangle(Vec3 a, Vec3 b, Vec3 c, const Finish& f) {
    Vec3 n = glm::cross(b - a, c - a);
    const float len = glm::length(n);
    // The early return also guards the division below; a Lathe profile point on the axis gives
    // such collapsed triangles.
    if (len < 1e-9f) return;  // no area, nothing to see
    n /= len;
    const auto base = static_cast<std::uint32_t>(mesh_.vertices.size());
    const float material = static_cast<float>(f.material);
    // Corners are not shared between triangles, so each face keeps its own normal and edges look
    // hard.
    for (Vec3 p : {a, b, c}) mesh_.vertices.push_back({p, n, f.color, material});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
}

void ModelBuilder::TransformFrom(int first, const Mat4& m) {
    // The inverse transpose keeps normals square to their faces under uneven scaling, so m must be
    // invertible. Index order is left alone, so a mirroring m would leave the winding reversed.
    const glm::mat3 normals = glm::transpose(glm::inverse(glm::mat3(m)));
    for (size_t i = static_cast<size_t>(first); i < mesh_.vertices.size(); ++i) {
        MeshVertex& v = mesh_.vertices[i];
        v.position = Vec3(m * Vec4(v.position, 1.0f));
        v.normal = glm::normalize(normals * v.normal);
    }
}

void ModelBuilder::Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Finish& f) {
    Triangle(a, b, c, f);
    Triangle(a, c, d, f);
}

void ModelBuilder::TriangleAway(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, const Finish& f) {
    const Vec3 n = glm::cross(b - a, c - a);
    // A negative dot product means the normal points towards the inside point; swapping b and c
    // reverses it.
    if (glm::dot(n, (a + b + c) / 3.0f - inside) < 0.0f)
        Triangle(a, c, b, f);
    else
        Triangle(a, b, c, f);
}

void ModelBuilder::QuadAway(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, const Finish& f) {
    TriangleAway(a, b, c, inside, f);
    TriangleAway(a, c, d, inside, f);
}

void ModelBuilder::Box(Vec3 centre, Vec3 half, const Finish& f, float bevel) {
    // Keeps the two chamfers from meeting or reaching the underside: a half height of 0.012 cuts a
    // bevel of 0.02 down to 0.0108. Only the top edges along z are cut.
    bevel = std::min(bevel, 0.9f * std::min(half.x, half.y));
    const float x = half.x, y = half.y;
    std::vector<Vec2> ring;
    if (bevel > 0.0f)
        ring = {{-x, -y},       {x, -y},         {x, y - bevel},
                {x - bevel, y}, {-x + bevel, y}, {-x, y - bevel}};
    else
        ring = {{-x, -y}, {x, -y}, {x, y}, {-x, y}};
    for (Vec2& p : ring) p += Vec2(centre.x, centre.y);
    Loft(
        {{centre.z - half.z, ring}, {centre.z + half.z, ring}}, [&f](int) { return f; }, f);
}

void ModelBuilder::TurnedBox(Vec3 centre, Vec3 half, float yawRadians, float pitchRadians,
                             const Finish& f) {
    // Acts on a corner from right to left: pitch first, then yaw, then the move to the centre.
    const Mat4 turn =
        glm::rotate(glm::rotate(glm::translate(Mat4(1.0f), centre), yawRadians, Vec3(0, 1, 0)),
                    pitchRadians, Vec3(1, 0, 0));
    Vec3 p[8];
    for (int i = 0; i < 8; ++i) {
        // Bits 0, 1 and 2 of i choose the sign along x, y and z, so corner 5 is at +x, -y, +z.
        const Vec3 corner((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y,
                          (i & 4) ? half.z : -half.z);
        p[i] = Vec3(turn * Vec4(corner, 1.0f));
    }
    const int faces[6][4] = {{0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 3, 7, 5}};
    for (const auto& q : faces) QuadAway(p[q[0]], p[q[1]], p[q[2]], p[q[3]], centre, f);
}

void ModelBuilder::Lathe(const std::vector<Vec2>& profile, int segments, const Finish& f,
                         bool facesAxis) {
    auto point = [segments](Vec2 xr, int i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        return Vec3(xr.x, xr.y * std::cos(a), xr.y * std::sin(a));
    };
    for (size_t k = 0; k + 1 < profile.size(); ++k) {
        const Vec2 p0 = profile[k], p1 = profile[k + 1];
        for (int i = 0; i < segments; ++i) {
            const Vec3 a = point(p0, i), b = point(p0, i + 1), c = point(p1, i + 1),
                       d = point(p1, i);
            // Bands facing sideways (a flat disc) turn away from the solid's
            // middle along X; the others away from the axis.
            const bool disc = std::fabs(p1.x - p0.x) < 1e-5f;
            const Vec3 mid = 0.25f * (a + b + c + d);
            Vec3 inside =
                disc ? mid - Vec3(p0.x >= 0.0f ? 1.0f : -1.0f, 0, 0) : Vec3(mid.x, 0.0f, 0.0f);
            // Reflecting the reference point through the band's middle puts it beyond the surface,
            // so the face turns towards the axis, as the inner wall of a tube needs. Discs ignore
            // facesAxis.
            if (facesAxis && !disc) inside = 2.0f * mid - inside;
            QuadAway(a, b, c, d, inside, f);
        }
    }
}

void ModelBuilder::CylinderX(Vec3 centre, float radius, float x0, float x1, int segments,
                             const Finish& f) {
    for (int i = 0; i < segments; ++i) {
        auto at = [&](float x, int j) {
            const float a = 2.0f * kPi * static_cast<float>(j) / static_cast<float>(segments);
            return centre + Vec3(x, radius * std::cos(a), radius * std::sin(a));
        };
        // x0 and x1 are offsets from the centre; the point midway between them orients the wall
        // and both end caps.
        const Vec3 inside = centre + Vec3(0.5f * (x0 + x1), 0, 0);
        QuadAway(at(x0, i), at(x0, i + 1), at(x1, i + 1), at(x1, i), inside, f);
        TriangleAway(centre + Vec3(x0, 0, 0), at(x0, i), at(x0, i + 1), inside, f);
        TriangleAway(centre + Vec3(x1, 0, 0), at(x1, i), at(x1, i + 1), inside, f);
    }
}

void ModelBuilder::CylinderZ(Vec3 centre, float radius, float length, int segments,
                             const Finish& f) {
    // One outline serves both ends, and the length is split evenly about centre.z.
    std::vector<Vec2> ring;
    for (int i = 0; i < segments; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
        ring.push_back(Vec2(centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)));
    }
    Loft(
        {{centre.z - 0.5f * length, ring}, {centre.z + 0.5f * length, ring}},
        [&f](int) { return f; }, f);
}

}  // namespace td::models
