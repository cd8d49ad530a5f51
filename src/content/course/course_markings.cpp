#include "content/course/course_markings.h"

#include <cmath>
#include <span>
#include <string>

#include "content/car_models/model_builder.h"
#include "content/course/course_edges.h"

namespace td::course {
namespace {

using models::Finish;
using models::ModelBuilder;

const Finish kLinePaint{Color(0.9f, 0.9f, 0.86f, 1), MeshMaterial::Marking};
// Kerbs matte: a gloss would mirror the sky over their red at the chase
// camera's low angle and wash it out to pink.
const Finish kKerbRed{Color(0.72f, 0.04f, 0.03f, 1), MeshMaterial::Plain};
const Finish kKerbWhite{Color(0.92f, 0.92f, 0.9f, 1), MeshMaterial::Plain};
const Finish kChequerBlack{Color(0.06f, 0.06f, 0.07f, 1), MeshMaterial::Plain};
const Finish kTyre = models::kRubber;
const Finish kTyreBand = models::Plain(Color(0.85f, 0.85f, 0.82f, 1));

// Kerbs where the course turns more than this within kBendReach of a point;
// tyre walls, on the outside, where it turns more than kWallBend.
constexpr float kBendReach = 12.0f;
constexpr float kKerbBend = 15.0f * kDeg2Rad;
constexpr float kWallBend = 30.0f * kDeg2Rad;
constexpr float kKerbStripe = 2.0f;  // metres of one colour

Vec3 Ground(Vec2 p) {
    return Vec3(p.x, kMarkingHeight, p.y);
}

// A flat quad facing up, its corners in any order round it.
void FlatQuad(ModelBuilder& b, Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, const Finish& f) {
    const Vec3 below = Ground(0.25f * (p0 + p1 + p2 + p3)) - Vec3(0, 1, 0);
    b.QuadAway(Ground(p0), Ground(p1), Ground(p2), Ground(p3), below, f);
}

// A band between two offset lines along the whole course.
void Band(ModelBuilder& b, const std::vector<Vec2>& inner, const std::vector<Vec2>& outer,
          const Finish& f) {
    for (size_t i = 1; i < inner.size(); ++i)
        FlatQuad(b, inner[i - 1], inner[i], outer[i], outer[i - 1], f);
}

// Kerb stripes between two offset lines wherever the course bends.
void Kerbs(ModelBuilder& b, const levels::LevelData& level, const std::vector<Vec2>& inner,
           const std::vector<Vec2>& outer) {
    const std::vector<float> along = DistancesAlong(level.centreLine);
    int stripe = 0;
    for (size_t i = 1; i < inner.size(); ++i) {
        const float length = along[i] - along[i - 1];
        const int pieces = std::max(1, static_cast<int>(std::round(length / kKerbStripe)));
        for (int k = 0; k < pieces; ++k) {
            const float t0 = static_cast<float>(k) / static_cast<float>(pieces);
            const float t1 = static_cast<float>(k + 1) / static_cast<float>(pieces);
            const float mid = along[i - 1] + length * 0.5f * (t0 + t1);
            const bool red = stripe++ % 2 == 0;
            if (std::fabs(BendNear(level.centreLine, along, mid, kBendReach)) < kKerbBend) continue;
            auto lerp = [&](const std::vector<Vec2>& line, float t) {
                return line[i - 1] + (line[i] - line[i - 1]) * t;
            };
            FlatQuad(b, lerp(inner, t0), lerp(inner, t1), lerp(outer, t1), lerp(outer, t0),
                     red ? kKerbRed : kKerbWhite);
        }
    }
}

// Two rows of squares across the course at the finish.
void FinishLine(ModelBuilder& b, const levels::LevelData& level) {
    const Vec2 along = HeadingNear(level.centreLine, level.finish);
    const Vec2 right = RightOf(along);
    const Vec2 centre(level.finish.x, level.finish.z);
    const float half = 0.5f * level.width - kBarrierHalfThickness;
    const int squares = std::max(2, static_cast<int>(std::floor(2.0f * half)));
    const float size = 2.0f * half / static_cast<float>(squares);
    for (int row = 0; row < 2; ++row)
        for (int k = 0; k < squares; ++k) {
            const Vec2 a = centre + right * (-half + size * static_cast<float>(k)) +
                           along * (size * static_cast<float>(row - 1));
            FlatQuad(b, a, a + right * size, a + right * size + along * size, a + along * size,
                     (row + k) % 2 == 0 ? kChequerBlack : kKerbWhite);
        }
}

}  // namespace

bool BehindTheBarriers(const levels::LevelData& level, const TyreWallPlace& place) {
    const Vec2 along(std::sin(place.yaw), std::cos(place.yaw));
    const float clear = 0.5f * level.width + kBarrierHalfThickness + kTyreRadius;
    for (int s = 0; s < kStacksPerSection; ++s) {
        const float z = (static_cast<float>(s) + 0.5f) * 2.0f * kTyreRadius - 0.5f * kSectionLength;
        if (DistanceToLine(level.centreLine, place.at + along * z) < clear - 0.01f) return false;
    }
    return true;
}

MeshData BuildCourseMarkings(const levels::LevelData& level) {
    ModelBuilder b;
    if (level.centreLine.size() < 2) return b.Take();
    const float half = 0.5f * level.width;
    for (float side : {-1.0f, 1.0f}) {
        const float kerbOuter = half - kBarrierHalfThickness;
        const float kerbInner = kerbOuter - kKerbWidth;
        const std::vector<Vec2> outer = EdgeLine(level.centreLine, side * kerbOuter);
        const std::vector<Vec2> inner = EdgeLine(level.centreLine, side * kerbInner);
        const std::vector<Vec2> line =
            EdgeLine(level.centreLine, side * (kerbInner - kEdgeLineWidth));
        Kerbs(b, level, inner, outer);
        Band(b, line, inner, kLinePaint);
    }
    FinishLine(b, level);
    return b.Take();
}

std::vector<TyreWallPlace> TyreWallPlaces(const levels::LevelData& level) {
    std::vector<TyreWallPlace> places;
    if (level.centreLine.size() < 3) return places;
    const std::vector<float> along = DistancesAlong(level.centreLine);
    const float offset = 0.5f * level.width + kTyreWallOffset;
    const std::vector<Vec2> left = EdgeLine(level.centreLine, -offset);
    const std::vector<Vec2> right = EdgeLine(level.centreLine, offset);
    for (size_t i = 1; i < level.centreLine.size(); ++i) {
        const float length = along[i] - along[i - 1];
        const int sections = std::max(1, static_cast<int>(std::floor(length / kSectionLength)));
        for (int k = 0; k < sections; ++k) {
            const float t = (static_cast<float>(k) + 0.5f) / static_cast<float>(sections);
            const float bend =
                BendNear(level.centreLine, along, along[i - 1] + length * t, kBendReach);
            if (std::fabs(bend) < kWallBend) continue;
            // A right-hand bend throws the car out to the left.
            const std::vector<Vec2>& outside = bend > 0.0f ? left : right;
            const Vec2 a = outside[i - 1], b = outside[i];
            const Vec2 at = a + (b - a) * t;
            const TyreWallPlace place{at, std::atan2(b.x - a.x, b.y - a.y)};
            // Where the course doubles back past its own bend, the wall
            // would stand on the other stretch: none there.
            if (BehindTheBarriers(level, place)) places.push_back(place);
        }
    }
    return places;
}

MeshData BuildTyreWallSection(bool coarse) {
    ModelBuilder b;
    const int sides = coarse ? 8 : 10;
    constexpr float kTyreHeight = 0.26f, kHole = 0.45f, kTop = 3.0f * kTyreHeight;
    struct Band {
        float y0, y1;
        const Finish* finish;
    };
    // Every other stack wears a white band on its middle tyre: the wall
    // reads as a wall from afar, not as a dark smudge. Tyres of one colour
    // share their flat sides, one quad up the stack.
    const Band banded[] = {{0.0f, kTyreHeight, &kTyre},
                           {kTyreHeight, 2.0f * kTyreHeight, &kTyreBand},
                           {2.0f * kTyreHeight, kTop, &kTyre}};
    const Band plain[] = {{0.0f, kTop, &kTyre}};
    for (int s = 0; s < kStacksPerSection; ++s) {
        const float z = (static_cast<float>(s) + 0.5f) * 2.0f * kTyreRadius - 0.5f * kSectionLength;
        const Vec3 c(0.0f, 0.0f, z);
        const std::span<const Band> bands = s % 2 == 0 ? std::span<const Band>(banded) : plain;
        for (int k = 0; k < sides; ++k) {
            const float a0 = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
            const float a1 = 2.0f * kPi * static_cast<float>(k + 1) / static_cast<float>(sides);
            const Vec3 d0(std::cos(a0), 0.0f, std::sin(a0)), d1(std::cos(a1), 0.0f, std::sin(a1));
            for (const Band& band : bands) {
                const Vec3 lo(0.0f, band.y0, 0.0f), hi(0.0f, band.y1, 0.0f);
                b.QuadAway(c + d0 * kTyreRadius + lo, c + d1 * kTyreRadius + lo,
                           c + d1 * kTyreRadius + hi, c + d0 * kTyreRadius + hi,
                           Vec3(0.0f, 0.5f * (band.y0 + band.y1), z), *band.finish);
            }
            const Vec3 top(0.0f, kTop, 0.0f), below(0.0f, 0.0f, z);
            if (coarse)  // from afar the hole is too thin to see: the top closed
                b.TriangleAway(c + top, c + d0 * kTyreRadius + top, c + d1 * kTyreRadius + top,
                               below, kTyre);
            else  // the top tyre's tread face round its dark hole
                b.QuadAway(c + d0 * kTyreRadius + top, c + d1 * kTyreRadius + top,
                           c + d1 * (kTyreRadius * kHole) + top,
                           c + d0 * (kTyreRadius * kHole) + top, below, kTyre);
        }
    }
    return b.Take();
}

int TyreWallMesh(MeshLibrary& library) {
    constexpr const char* kName = "course:TyreWall";
    if (int id = library.Find(kName)) return id;
    LibraryMesh coarse;
    coarse.name = std::string(kName) + ":coarse";
    coarse.data = BuildTyreWallSection(true);
    LibraryMesh mesh;
    mesh.name = kName;
    mesh.data = BuildTyreWallSection(false);
    mesh.coarseMesh = library.Add(std::move(coarse));
    mesh.coarseDetail = 2.0f * kTyreRadius;
    return library.Add(std::move(mesh));
}

}  // namespace td::course
