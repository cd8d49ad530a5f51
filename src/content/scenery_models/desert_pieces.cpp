/*
 * Builds the meshes of the desert scenery by lofting rings of points, roughened by a hash in place
 * of a random generator. BuildDesertPiece chooses the shape and, for rocks and mesas, the
 * proportions and the salt that tells two variants apart. Shapes are made about one unit in size.
 * Upright ones are lofted along z and then turned by kStandUp, while dunes and rocks stay lying
 * along z.
 */
#include <algorithm>
#include <cmath>

#include "content/car_models/model_builder.h"
#include "content/scenery_models/scenery_pieces.h"

namespace td::scenery::detail {
namespace {

using models::Finish;
using models::ModelBuilder;
using models::Plain;

const Mat4 kStandUp = glm::rotate(Mat4(1.0f), -0.5f * kPi, Vec3(1, 0, 0));

// A fixed bumpiness per piece: the same rock every run.
float Jitter(int i, int salt) {
    // The arithmetic is unsigned because the products overflow, which wraps for unsigned but is
    // undefined for int.
    const unsigned h =
        static_cast<unsigned>(i) * 374761393u + static_cast<unsigned>(salt) * 668265263u;
    const unsigned m = (h ^ (h >> 13)) * 1274126177u;
    // Keeps the low 16 bits and divides by their largest value, so the result lies from 0 to 1,
    // both included.
    return static_cast<float>((m ^ (m >> 16)) & 0xffff) / 65535.0f;
}

std::vector<Vec2> RoughRing(int points, float radius, float rough, int salt) {
    std::vector<Vec2> ring;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(points);
        // Roughness only takes away from the radius: at 0.3 a point lies between 0.7 and 1.0 of
        // it, so the given radius is never exceeded. At 0 the ring is a regular polygon.
        const float r = radius * (1.0f - rough * Jitter(i, salt));
        ring.push_back(r * Vec2(std::cos(a), std::sin(a)));
    }
    return ring;
}

// Unit footprint (-1..1 in x and z), crest 1 high, its slip face to +x.
MeshData Dune() {
    ModelBuilder b;
    std::vector<ModelBuilder::Section> sections;
    // Seven cross sections from z -1 to 1. At the middle the dune has its full width and height of
    // 1; at z -2/3, along is 0.56, giving a half width of 0.76 and a height of 0.56. The ends keep
    // a sliver 0.05 by 0.02 and do not shrink to a point.
    for (int s = 0; s <= 6; ++s) {
        const float z = -1.0f + static_cast<float>(s) / 3.0f;
        const float along = std::max(0.0f, 1.0f - z * z);
        const float w = 0.05f + 0.95f * std::sqrt(along), h = std::max(0.02f, along);
        std::vector<Vec2> ring = {{-w, 0.0f}, {w, 0.0f}};
        // Gentle windward slope from -x up to a crest past the middle.
        const Vec2 profile[] = {
            {0.7f, 0.55f}, {0.35f, 1.0f}, {0.0f, 0.9f}, {-0.5f, 0.55f}, {-0.8f, 0.22f}};
        for (Vec2 p : profile) ring.push_back({p.x * w, p.y * h});
        sections.push_back({z, ring});
    }
    b.Loft(
        sections, [](int) { return models::kPaint; }, models::kPaint);
    return b.Take();
}

// About a unit across, flat-bottomed, partly sunk into the ground.
MeshData Rock(float height, int salt) {
    ModelBuilder b;
    std::vector<ModelBuilder::Section> sections;
    const float zs[] = {-1.0f, -0.6f, 0.0f, 0.6f, 1.0f};
    for (int s = 0; s < 5; ++s) {
        const float scale = std::max(0.3f, std::sqrt(1.0f - zs[s] * zs[s] * 0.85f));
        // Adding s gives each section its own bumps. The salts in use, 3 and 17, cover 3 to 7 and
        // 17 to 21, so the two rocks share none.
        std::vector<Vec2> ring = RoughRing(7, scale, 0.3f, salt + s);
        sections.push_back({zs[s], ring});
    }
    b.Loft(
        sections, [](int) { return models::kPaint; }, models::kPaint);
    // Squashes the rock to its height first, then lifts it by about a third of that, which leaves
    // its lower part under the ground. Starting from vertex 0 is right only because the builder
    // holds nothing but the rock.
    b.TransformFrom(0, glm::translate(Mat4(1.0f), Vec3(0, 0.35f * height, 0)) *
                           glm::scale(Mat4(1.0f), Vec3(1.0f, height, 1.0f)));
    return b.Take();
}

void Stem(ModelBuilder& b, Vec3 base, float radius, float height, const Finish& f) {
    const int first = b.vertexCount();
    std::vector<Vec2> ring = RoughRing(8, radius, 0.0f, 0);
    std::vector<Vec2> tip = RoughRing(8, radius * 0.7f, 0.0f, 0);
    // Straight up to half a radius below the top, then drawn in to 0.7 of the radius for a blunt
    // tip. The height must be more than half the radius, or the sections would run backwards.
    b.Loft(
        {{0.0f, ring}, {height - radius * 0.5f, ring}, {height, tip}}, [&f](int) { return f; }, f);
    b.TransformFrom(first, glm::translate(Mat4(1.0f), base) * kStandUp);
}

// A saguaro about 1 high: a trunk and its arms.
MeshData Cactus(bool tall) {
    ModelBuilder b;
    const Finish& green = models::kPaint;
    const float h = tall ? 1.0f : 0.7f, r = 0.06f;
    Stem(b, {0, 0, 0}, r, h, green);
    const float arms[][3] = {{1.0f, 0.45f, 0.28f}, {-1.0f, 0.6f, 0.22f}};
    const int count = tall ? 2 : 1;
    for (int i = 0; i < count; ++i) {
        // The arm's place on the trunk scales with the cactus, but its length does not: on the
        // short one it leaves at 0.315 and ends at 0.575, still below the top at 0.7.
        const float side = arms[i][0], y = arms[i][1] * h, up = arms[i][2];
        // The ends are given from low x to high x on both sides, hence the two choices by side.
        b.CylinderX({0, y, 0}, 0.75f * r, side > 0 ? 0.0f : -0.16f, side > 0 ? 0.16f : 0.0f, 8,
                    green);
        // Starts 0.02 below the middle of the side piece so that the two overlap at the elbow.
        Stem(b, {side * 0.16f, y - 0.02f, 0}, 0.75f * r, up, green);
    }
    return b.Take();
}

MeshData Bush() {
    ModelBuilder b;
    for (int i = 0; i < 3; ++i) {
        const int first = b.vertexCount();
        const std::vector<Vec2> ring = RoughRing(6, 1.0f, 0.4f, 40 + i);
        b.Loft(
            {{-0.6f, RoughRing(6, 0.4f, 0.3f, 50 + i)},
             {0.0f, ring},
             {0.6f, RoughRing(6, 0.5f, 0.3f, 60 + i)}},
            [](int) { return models::kPaint; }, models::kPaint);
        // Steps of 2.1 radians, close to a third of a turn, spread the three lumps evenly round
        // the centre.
        const float a = 2.1f * static_cast<float>(i);
        // The lump is stood up before it is scaled, so the 0.45 acts on its height. Starting at
        // first keeps the earlier lumps from being moved again.
        b.TransformFrom(first, glm::translate(Mat4(1.0f), Vec3(0.45f * std::cos(a), 0.35f,
                                                               0.45f * std::sin(a))) *
                                   glm::scale(Mat4(1.0f), Vec3(0.55f, 0.45f, 0.55f)) * kStandUp);
    }
    return b.Take();
}

// A table mountain about a unit wide and high: talus, banded cliffs, cap.
MeshData Mesa(float topShare, int salt) {
    ModelBuilder b;
    const Finish bands[] = {
        Plain(Color(0.74f, 0.48f, 0.32f, 1)), Plain(Color(0.66f, 0.36f, 0.22f, 1)),
        Plain(Color(0.84f, 0.64f, 0.44f, 1)), Plain(Color(0.62f, 0.32f, 0.2f, 1)),
        Plain(Color(0.52f, 0.28f, 0.17f, 1))};
    // Height and radius of each band's foot and head.
    const float levels[][4] = {{0.0f, 1.25f, 0.22f, 1.0f},
                               {0.22f, 1.0f, 0.55f, 0.97f},
                               {0.55f, 0.97f, 0.66f, 0.96f},
                               {0.66f, 0.96f, 0.94f, 0.93f},
                               {0.94f, 0.93f, 1.0f, 0.88f}};
    // One outline is shared by all the bands and only scaled, so the head of each meets the foot
    // of the next without gaps.
    const std::vector<Vec2> shape = RoughRing(11, 1.0f, 0.35f, salt);
    auto ring = [&shape](float r) {
        std::vector<Vec2> out = shape;
        for (Vec2& p : out) p *= r;
        return out;
    };
    for (int i = 0; i < 5; ++i) {
        // The lowest foot ignores topShare, so a butte keeps a wide skirt: with 0.55 the first
        // band narrows from 1.25 to 0.55, and the next starts at 1.0 * 0.55, the same radius.
        const float foot = levels[i][1] * (i == 0 ? 1.0f : topShare);
        const float head = levels[i][3] * topShare;
        const int first = b.vertexCount();
        b.Loft(
            {{levels[i][0], ring(foot)}, {levels[i][2], ring(head)}},
            [&bands, i](int) { return bands[i]; }, bands[i]);
        b.TransformFrom(first, kStandUp);
    }
    return b.Take();
}

}  // namespace

MeshData BuildDesertPiece(Piece piece) {
    switch (piece) {
        case Piece::Dune:
            return Dune();
        case Piece::Rock:
            return Rock(0.8f, 3);
        case Piece::FlatRock:
            return Rock(0.4f, 17);
        case Piece::Cactus:
            return Cactus(false);
        case Piece::TallCactus:
            return Cactus(true);
        case Piece::Bush:
            return Bush();
        case Piece::Mesa:
            return Mesa(1.0f, 5);
        case Piece::Butte:
            return Mesa(0.55f, 11);
        default:
            return {};
    }
}

}  // namespace td::scenery::detail
