#pragma once
// ModelBuilder: low-poly, flat-shaded mesh pieces for the game's own models
// (cars, wheels, scenery): boxes with bevelled edges, lofts through cross
// sections, lathes. Every face is wound counter-clockwise about its outward
// normal; where a piece can be seen from one side only, the builder turns a
// face away from a point known to be inside.

#include <vector>

#include "platform/engine/mesh_library.h"

namespace td::models {

struct Finish {
    Color color{1.0f};
    MeshMaterial material = MeshMaterial::Paint;
};

// Vertex colours of the common finishes; paint is white and takes the car's
// colour in the renderer.
inline constexpr Finish kPaint{Color(1.0f), MeshMaterial::Paint};
inline constexpr Finish kGlass{Color(0.10f, 0.13f, 0.18f, 1.0f), MeshMaterial::Glass};
inline constexpr Finish kChrome{Color(0.78f, 0.79f, 0.82f, 1.0f), MeshMaterial::Trim};
inline constexpr Finish kBlackTrim{Color(0.07f, 0.07f, 0.08f, 1.0f), MeshMaterial::Trim};
inline constexpr Finish kSill{Color(0.16f, 0.16f, 0.17f, 1.0f), MeshMaterial::Trim};
inline constexpr Finish kRubber{Color(0.05f, 0.05f, 0.055f, 1.0f), MeshMaterial::Rubber};
inline constexpr Finish kHeadLight{Color(0.6f, 0.58f, 0.52f, 1.0f), MeshMaterial::Light};
inline constexpr Finish kIndicator{Color(0.6f, 0.33f, 0.05f, 1.0f), MeshMaterial::Light};
inline constexpr Finish kBrakeLight{Color(0.5f, 0.03f, 0.025f, 1.0f), MeshMaterial::BrakeLight};

inline Finish Plain(Color c) {
    return {c, MeshMaterial::Plain};
}

class ModelBuilder {
  public:
    // As wound: the normal is (b - a) x (c - a).
    void Triangle(Vec3 a, Vec3 b, Vec3 c, const Finish& f);
    void Quad(Vec3 a, Vec3 b, Vec3 c, Vec3 d, const Finish& f);
    // Wound so that the face looks away from `inside`.
    void TriangleAway(Vec3 a, Vec3 b, Vec3 c, Vec3 inside, const Finish& f);
    void QuadAway(Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 inside, const Finish& f);

    // A box of half extents `half` about `centre`, the two top edges that run
    // along Z chamfered by `bevel` (0: sharp).
    void Box(Vec3 centre, Vec3 half, const Finish& f, float bevel = 0.0f);
    // A box turned by `yawRadians` about Y, then `pitchRadians` about X.
    void TurnedBox(Vec3 centre, Vec3 half, float yawRadians, float pitchRadians, const Finish& f);

    // A closed loft through convex cross sections, each a ring of points in
    // the XY plane at its z, all rings of one point count, ordered
    // counter-clockwise seen from +Z; `finishOf(edge)` colours the band from
    // point edge to edge + 1.
    struct Section {
        float z;
        std::vector<Vec2> ring;
    };
    template <class FinishOf>
    void Loft(const std::vector<Section>& sections, FinishOf finishOf, const Finish& caps);

    // Surface of revolution about the X axis through the (x, radius) profile,
    // `segments` around; faces turned away from the axis (towards it when
    // `facesAxis`: the inside of a barrel), flat discs away from x = 0.
    void Lathe(const std::vector<Vec2>& profile, int segments, const Finish& f,
               bool facesAxis = false);
    // A cylinder along X from x0 to x1 (closed at both ends).
    void CylinderX(Vec3 centre, float radius, float x0, float x1, int segments, const Finish& f);
    // A cylinder along Z (exhaust pipes).
    void CylinderZ(Vec3 centre, float radius, float length, int segments, const Finish& f);

    // Moves the vertices from `first` on (a piece built along Z stood up,
    // say) by `m`, normals with them.
    void TransformFrom(int first, const Mat4& m);

    int vertexCount() const { return static_cast<int>(mesh_.vertices.size()); }
    MeshData Take() { return std::move(mesh_); }

  private:
    MeshData mesh_;
};

template <class FinishOf>
void ModelBuilder::Loft(const std::vector<Section>& sections, FinishOf finishOf,
                        const Finish& caps) {
    if (sections.size() < 2) return;
    const size_t n = sections.front().ring.size();
    auto at = [&](size_t s, size_t k) {
        const Vec2 p = sections[s].ring[k % n];
        return Vec3(p.x, p.y, sections[s].z);
    };
    for (size_t s = 0; s + 1 < sections.size(); ++s) {
        Vec2 mid(0.0f);
        for (const Vec2& p : sections[s].ring) mid += p;
        for (const Vec2& p : sections[s + 1].ring) mid += p;
        mid /= static_cast<float>(2 * n);
        const Vec3 inside(mid.x, mid.y, 0.5f * (sections[s].z + sections[s + 1].z));
        for (size_t k = 0; k < n; ++k)
            QuadAway(at(s, k), at(s, k + 1), at(s + 1, k + 1), at(s + 1, k), inside,
                     finishOf(static_cast<int>(k)));
    }
    for (size_t s : {size_t{0}, sections.size() - 1}) {
        const float outward = s == 0 ? -1.0f : 1.0f;
        for (size_t k = 1; k + 1 < n; ++k)
            TriangleAway(at(s, 0), at(s, k), at(s, k + 1), at(s, 0) - Vec3(0, 0, outward), caps);
    }
}

}  // namespace td::models
