/*
 * Generates the unit meshes the renderer scales into place, and the list of primitives that makes
 * up a car. Each shape is put together from AddTriangle, directly or through AddQuad, so the
 * winding of the corners alone decides which way a face looks. CarBodyParts makes no vertices; it
 * returns shapes with transforms from Place and WheelShape that fit unit meshes to the car's size.
 */
#include "platform/render/mesh_builder.h"

#include <cmath>

namespace td {
namespace {

// Gives every triangle three vertices of its own, because a shared corner could hold only one
// normal. A box thus has 12 triangles and 36 vertices.
void AddTriangle(MeshData& m, Vec3 a, Vec3 b, Vec3 c) {
    Vec3 n = glm::cross(b - a, c - a);
    float len = glm::length(n);
    // A triangle without area has no direction; pointing it up avoids a division by zero that
    // would put NaN in the normal.
    n = len > 0.0f ? n / len : Vec3(0, 1, 0);
    auto base = static_cast<std::uint32_t>(m.vertices.size());
    m.vertices.push_back({a, n, Color(1.0f), 0.0f});
    m.vertices.push_back({b, n, Color(1.0f), 0.0f});
    m.vertices.push_back({c, n, Color(1.0f), 0.0f});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// Counter-clockwise about the outward normal (b - a) x (c - a).
void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    AddTriangle(m, a, b, c);
    AddTriangle(m, a, c, d);
}

MeshData Box() {
    MeshData m;
    const float h = 0.5f;
    Vec3 p[8] = {{-h, -h, -h}, {h, -h, -h}, {h, h, -h}, {-h, h, -h},
                 {-h, -h, h},  {h, -h, h},  {h, h, h},  {-h, h, h}};
    AddQuad(m, p[4], p[5], p[6], p[7]);  // +Z
    AddQuad(m, p[1], p[0], p[3], p[2]);  // -Z
    AddQuad(m, p[5], p[1], p[2], p[6]);  // +X
    AddQuad(m, p[0], p[4], p[7], p[3]);  // -X
    AddQuad(m, p[7], p[6], p[2], p[3]);  // +Y
    AddQuad(m, p[0], p[1], p[5], p[4]);  // -Y
    return m;
}

MeshData Plane() {
    MeshData m;
    // One face only, looking towards +Y; there is no underside.
    AddQuad(m, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}, {-0.5f, 0, -0.5f});
    return m;
}

// Floor at y -0.5, rising to +0.5 at the +Z end: a ramp driven up along +Z.
MeshData Wedge() {
    MeshData m;
    const float h = 0.5f;
    Vec3 bl{-h, -h, -h}, br{h, -h, -h}, fl{-h, -h, h}, fr{h, -h, h};
    Vec3 tl{-h, h, h}, tr{h, h, h};
    AddQuad(m, bl, br, fr, fl);  // bottom
    AddQuad(m, fl, fr, tr, tl);  // +Z wall
    // Going up the -X edge first makes the normal (0, 1, -1) before it is normalised, so the slope
    // faces up and back towards the low end.
    AddQuad(m, bl, tl, tr, br);  // slope
    AddTriangle(m, br, tr, fr);  // +X side
    AddTriangle(m, bl, fl, tl);  // -X side
    return m;
}

// Corner i of a circle of radius 0.5 at height y. The angle runs from +X towards +Z, which is
// clockwise seen from above, and the corner orders in Cylinder and Cone depend on that.
Vec3 Ring(int i, int segments, float y) {
    float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    return {0.5f * std::cos(a), y, 0.5f * std::sin(a)};
}

MeshData Cylinder(int segments) {
    MeshData m;
    const Vec3 top{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    for (int i = 0; i < segments; ++i) {
        Vec3 a0 = Ring(i, segments, -0.5f), a1 = Ring(i + 1, segments, -0.5f);
        Vec3 b0 = Ring(i, segments, 0.5f), b1 = Ring(i + 1, segments, 0.5f);
        AddQuad(m, a0, b0, b1, a1);
        // The top cap takes b1 before b0 to face up, while the bottom cap keeps the ring's own
        // order to face down.
        AddTriangle(m, top, b1, b0);
        AddTriangle(m, bottom, a0, a1);
    }
    return m;
}

MeshData Cone(int segments) {
    MeshData m;
    const Vec3 apex{0, 0.5f, 0}, bottom{0, -0.5f, 0};
    for (int i = 0; i < segments; ++i) {
        Vec3 a0 = Ring(i, segments, -0.5f), a1 = Ring(i + 1, segments, -0.5f);
        AddTriangle(m, a0, apex, a1);
        AddTriangle(m, bottom, a0, a1);
    }
    return m;
}

Mat4 Place(Vec3 centre, Vec3 extents) {
    // The scale applies first, about the unit shape's own centre, and the move after it, so the
    // extents do not stretch the offset.
    return glm::scale(glm::translate(Mat4(1.0f), centre), extents);
}

}  // namespace

MeshData BuildUnitMesh(MeshShape shape, int roundSegments) {
    switch (shape) {
        case MeshShape::Box:
            return Box();
        case MeshShape::Cylinder:
            return Cylinder(roundSegments);
        case MeshShape::Plane:
            return Plane();
        case MeshShape::Wedge:
            return Wedge();
        case MeshShape::Cone:
            return Cone(roundSegments);
        case MeshShape::CarBody:
        case MeshShape::Custom:
            return Box();
    }
    // Reached only by a value that no case above handles.
    return Box();
}

Mat4 WheelShape(float radius, float width) {
    Mat4 m = glm::rotate(Mat4(1.0f), 0.5f * kPi, Vec3(0, 0, 1));
    // The scale acts before the turn, while the cylinder still stands along Y: radius 0.3 and
    // width 0.2 scale it by (0.6, 0.2, 0.6), and the quarter turn about Z then lays the 0.2 along
    // X.
    return glm::scale(m, Vec3(2.0f * radius, width, 2.0f * radius));
}

std::vector<CarPart> CarBodyParts(Vec3 size) {
    const float w = size.x, h = size.y, l = size.z;
    const float bottom = -0.5f * h;
    const float wheelR = 0.24f * h;
    // High enough that the lower half of each wheel shows under the body.
    const float hullBottom = bottom + 0.85f * wheelR;
    const float hullTop = bottom + 0.55f * h;
    const float cabinTop = bottom + h;
    const Color glass{0.12f, 0.16f, 0.22f, 1.0f};
    const Color tyre{0.08f, 0.08f, 0.09f, 1.0f};
    const Color trim{0.15f, 0.15f, 0.16f, 1.0f};

    std::vector<CarPart> parts;
    parts.push_back(
        {MeshShape::Box,
         Place({0, 0.5f * (hullBottom + hullTop), 0}, {0.92f * w, hullTop - hullBottom, l}),
         {},
         true,
         false});
    // Cabin set back from the nose, glass band slightly wider than the roof.
    const float cabinLen = 0.48f * l, cabinZ = -0.06f * l;
    const float glassTop = cabinTop - 0.08f * h;
    parts.push_back(
        {MeshShape::Box,
         Place({0, 0.5f * (hullTop + glassTop), cabinZ}, {0.86f * w, glassTop - hullTop, cabinLen}),
         glass, false, false, MeshMaterial::Glass});
    parts.push_back({MeshShape::Box,
                     Place({0, 0.5f * (glassTop + cabinTop), cabinZ},
                           {0.82f * w, cabinTop - glassTop, 0.9f * cabinLen}),
                     {},
                     true,
                     false});
    // Bumpers.
    parts.push_back({MeshShape::Box,
                     Place({0, hullBottom + 0.08f * h, 0.5f * l}, {0.9f * w, 0.12f * h, 0.06f}),
                     trim, false, false});
    // Centred on the hull's end face, so half of the 0.06 depth stands out from it.
    parts.push_back({MeshShape::Box,
                     Place({0, hullBottom + 0.08f * h, -0.5f * l}, {0.9f * w, 0.12f * h, 0.06f}),
                     trim, false, false});
    // Wheels at the corners, axles 0.34 of the length from the centre.
    const float wheelW = 0.14f * w;
    // One radius above the bottom of the box, so the wheels just touch the car's lowest plane.
    const float axleY = bottom + wheelR;
    // Moving each wheel in by half its width puts its outer face flush with the overall width. For
    // w = 1.8 the centres lie at 0.774 either side and the faces at 0.9, while the narrower hull
    // ends at 0.828.
    for (float z : {0.34f * l, -0.34f * l})
        for (float x : {0.5f * w - 0.5f * wheelW, -0.5f * w + 0.5f * wheelW})
            parts.push_back(
                {MeshShape::Cylinder,
                 glm::translate(Mat4(1.0f), Vec3(x, axleY, z)) * WheelShape(wheelR, wheelW), tyre,
                 false, true});
    return parts;
}

}  // namespace td
