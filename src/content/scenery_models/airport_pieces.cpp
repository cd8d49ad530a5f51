/*
 * Builds the meshes of the airport scenery out of boxes, cylinders and lofted rings.
 * BuildAirportPiece picks a builder function, which fills its own ModelBuilder and gives up the
 * mesh with Take, so no state passes between pieces. Boxes are given by centre and half size, with
 * the ground at y 0: a centre height equal to the half height makes a box stand on it. Parts that
 * touch are mostly made to overlap or stand slightly proud, which keeps their faces from lying in
 * the same plane.
 */
#include <cmath>

#include "content/car_models/model_builder.h"
#include "content/scenery_models/scenery_pieces.h"

namespace td::scenery::detail {
namespace {

using models::Finish;
using models::ModelBuilder;
using models::Plain;

const Finish kConcrete = Plain(Color(0.78f, 0.78f, 0.75f, 1));
const Finish kWhite = Plain(Color(0.93f, 0.94f, 0.95f, 1));
const Finish kDarkGrey = Plain(Color(0.25f, 0.26f, 0.28f, 1));
const Finish kMidGrey = Plain(Color(0.5f, 0.52f, 0.55f, 1));
const Finish kYellow = Plain(Color(0.95f, 0.75f, 0.1f, 1));
const Finish kWarmLamp{Color(0.6f, 0.55f, 0.42f, 1), MeshMaterial::Light};
const Finish kRedLamp{Color(0.6f, 0.05f, 0.04f, 1), MeshMaterial::Light};
const Finish kBlueLamp{Color(0.12f, 0.25f, 0.6f, 1), MeshMaterial::Light};

// Built along Z, stood up along Y.
const Mat4 kStandUp = glm::rotate(Mat4(1.0f), -0.5f * kPi, Vec3(1, 0, 0));

// The half step turns the ring so that flats, not corners, face the axes when there are 8 points.
// The flats then lie nearer than the radius: for radius 2.0 they are at 2.0 * cos(22.5 degrees),
// about 1.85.
std::vector<Vec2> Ring(int points, float radius, Vec2 centre = Vec2(0.0f)) {
    std::vector<Vec2> ring;
    for (int i = 0; i < points; ++i) {
        const float a = 2.0f * kPi * (static_cast<float>(i) + 0.5f) / static_cast<float>(points);
        ring.push_back(centre + radius * Vec2(std::cos(a), std::sin(a)));
    }
    return ring;
}

// A vertical prism or frustum: rings at heights, stood up.
void Column(ModelBuilder& b, Vec3 base, const std::vector<Vec2>& heightRadius, int points,
            const Finish& f) {
    // Remembers where this column's vertices begin, so that the transform below leaves alone what
    // the builder already holds.
    const int first = b.vertexCount();
    std::vector<ModelBuilder::Section> sections;
    for (Vec2 hr : heightRadius) sections.push_back({hr.x, Ring(points, hr.y)});
    b.Loft(
        sections, [&f](int) { return f; }, f);
    // The matrices apply from right to left: the column is stood up first and then moved to its
    // base. The other order would swing the base offset round as well.
    b.TransformFrom(first, glm::translate(Mat4(1.0f), base) * kStandUp);
}

MeshData Terminal() {
    ModelBuilder b;
    b.Box({0, 7, 0}, {15, 7, 60}, kConcrete);
    b.Box({15.05f, 7.5f, 0}, {0.12f, 4.5f, 58}, models::kGlass);
    // Twenty uprights, 6 apart, from z -57 to 57, which keeps them within the glass that ends at
    // 58 each way. They reach x 15.37 and the glass 15.17, so they stand out from it.
    for (int i = 0; i <= 19; ++i)
        b.Box({15.25f, 7.5f, -57.0f + 6.0f * static_cast<float>(i)}, {0.12f, 4.6f, 0.15f},
              kDarkGrey);
    b.Box({16.5f, 14.3f, 0}, {3.0f, 0.35f, 61}, kWhite);
    b.Box({-4, 15.2f, -20}, {4, 1.2f, 6}, kMidGrey);
    b.Box({-6, 15.0f, 25}, {3, 1.0f, 8}, kMidGrey);
    b.Box({15.4f, 13.0f, 0}, {0.1f, 0.5f, 20}, kBlueLamp);  // the lit name band
    // Jet bridges out to the stands, on legs.
    for (int i = 0; i < 4; ++i) {
        const float z = -42.0f + 28.0f * static_cast<float>(i);
        // Runs from x 15, the terminal wall, out to 33.
        b.Box({24, 5.5f, z}, {9, 1.4f, 1.3f}, kMidGrey);
        // Its half width is 1.32 against the bridge's 1.3, so the dark band shows 0.02 on either
        // side.
        b.Box({24, 5.8f, z}, {8.6f, 0.3f, 1.32f}, kDarkGrey);
        // The leg tops out at 4.2, just inside the bridge, whose underside is at 4.1.
        b.Box({31, 2.1f, z}, {0.3f, 2.1f, 0.3f}, kDarkGrey);
    }
    return b.Take();
}

MeshData Hangar() {
    ModelBuilder b;
    b.Box({0, 5, 0}, {22.5f, 5, 25}, models::kPaint);
    // The arched roof across the width, its length along the depth.
    std::vector<Vec2> arch;
    arch.push_back({-25.5f, 9.9f});
    arch.push_back({25.5f, 9.9f});
    // Leaves out 0 and 10, whose points are the two corners already in the list and would be
    // doubled. The crown, at i = 5, is 17.9 high.
    for (int i = 1; i < 10; ++i) {
        const float t = kPi * static_cast<float>(i) / 10.0f;
        arch.push_back({25.5f * std::cos(t), 9.9f + 8.0f * std::sin(t)});
    }
    const int first = b.vertexCount();
    b.Loft(
        {{-23.0f, arch}, {23.0f, arch}}, [](int) { return Plain(Color(0.42f, 0.47f, 0.46f, 1)); },
        Plain(Color(0.55f, 0.58f, 0.57f, 1)));
    // The quarter turn swaps the axes: the arch now spans 25.5 each way along z and the roof runs
    // 23 each way along x, half a unit past the walls at 25 and 22.5.
    b.TransformFrom(first, glm::rotate(Mat4(1.0f), 0.5f * kPi, Vec3(0, 1, 0)));
    // The doors on the +x face, in panels.
    b.Box({22.65f, 4.8f, 0}, {0.15f, 4.8f, 21}, kDarkGrey);
    for (int i = 0; i < 7; ++i)
        b.Box({22.85f, 4.8f, -18.0f + 6.0f * static_cast<float>(i)}, {0.08f, 4.8f, 0.12f},
              kMidGrey);
    b.Box({22.8f, 10.6f, 0}, {0.1f, 0.25f, 12}, kWarmLamp);
    return b.Take();
}

MeshData Airliner() {
    ModelBuilder b;
    const float y = 3.6f;  // fuselage axis over the ground
    struct St {
        float z, r, dy;
    };
    // From tail to nose, which points along +z. The last value shifts the ring off the axis: the
    // tail end sits 1.5 higher, at 5.1, and the nose tip droops by 0.5.
    const St stations[] = {{-18.0f, 0.35f, 1.5f}, {-14.0f, 1.3f, 0.7f},  {-10.0f, 2.0f, 0.0f},
                           {12.0f, 2.0f, 0.0f},   {15.5f, 1.55f, -0.2f}, {17.5f, 0.7f, -0.45f},
                           {18.2f, 0.2f, -0.5f}};
    std::vector<ModelBuilder::Section> body;
    for (const St& s : stations) body.push_back({s.z, Ring(8, s.r, Vec2(0, y + s.dy))});
    b.Loft(
        body, [](int) { return kWhite; }, kWhite);
    // The parts that come in pairs are built once per side; multiplying the angle by the side as
    // well makes the right and left wings mirror images.
    for (float side : {-1.0f, 1.0f}) {
        // The window strip is placed by the flat of the 8-sided body, at about 1.85, and not by
        // its radius of 2: it reaches from 1.82 to 1.90 and so just breaks the surface. Its z
        // range, -9.5 to 11.5, stays within the stretch of constant radius.
        b.Box({side * 1.86f, y + 0.55f, 1.0f}, {0.04f, 0.16f, 10.5f}, kDarkGrey);
        b.TurnedBox({side * 8.6f, y - 1.0f, 0.5f}, {7.6f, 0.22f, 2.4f}, side * 0.38f, 0.0f, kWhite);
        b.CylinderZ({side * 5.8f, y - 2.0f, 3.0f}, 0.85f, 4.0f, 10, kMidGrey);
        b.TurnedBox({side * 3.0f, y + 1.25f, -15.8f}, {2.8f, 0.14f, 1.1f}, side * 0.45f, 0.0f,
                    kWhite);
        b.Box({side * 2.4f, 0.6f, -0.5f}, {0.35f, 0.6f, 0.6f}, models::kRubber);
        b.Box({side * 2.4f, 1.9f, -0.5f}, {0.12f, 1.0f, 0.12f}, kMidGrey);
    }
    b.TurnedBox({0, y + 1.0f, 15.9f}, {0.95f, 0.22f, 0.55f}, 0.0f, -0.35f, models::kGlass);
    // The tail in the airline's colour.
    b.TurnedBox({0, y + 4.0f, -15.6f}, {0.2f, 3.0f, 2.0f}, 0.0f, -0.45f, models::kPaint);
    b.Box({0, 0.6f, 13.0f}, {0.25f, 0.6f, 0.4f}, models::kRubber);
    // The strut runs from 0.7, inside the wheel, to 3.1, inside the body.
    b.Box({0, 1.9f, 13.0f}, {0.1f, 1.2f, 0.1f}, kMidGrey);
    return b.Take();
}

MeshData Tower() {
    ModelBuilder b;
    b.Box({0, 3, 0}, {6, 3, 5}, kConcrete);
    // The columns stack, each starting at the height where the one below ends: 32, 33 and 37. A
    // change to one height must be carried to the next, and to the mast, which starts on the roof
    // at 37.8.
    Column(b, {0, 0, 0}, {{0.0f, 2.6f}, {32.0f, 2.3f}}, 8, kConcrete);
    Column(b, {0, 0, 0}, {{32.0f, 3.2f}, {33.0f, 4.4f}}, 8, kMidGrey);
    Column(b, {0, 0, 0}, {{33.0f, 4.2f}, {37.0f, 4.7f}}, 8, models::kGlass);
    Column(b, {0, 0, 0}, {{37.0f, 5.2f}, {37.8f, 5.0f}}, 8, kDarkGrey);
    b.Box({0, 40.5f, 0}, {0.12f, 2.7f, 0.12f}, kMidGrey);
    b.Box({0, 43.3f, 0}, {0.25f, 0.25f, 0.25f}, kRedLamp);
    return b.Take();
}

MeshData LightMast() {
    ModelBuilder b;
    Column(b, {0, 0, 0}, {{0.0f, 0.35f}, {18.0f, 0.2f}}, 6, kMidGrey);
    b.Box({0, 18.3f, 0}, {1.4f, 0.3f, 0.6f}, kDarkGrey);
    // Slightly smaller than the housing and reaching from 17.78 to 18.02, so the lamp shows below
    // it while its top is hidden inside.
    b.Box({0, 17.9f, 0.0f}, {1.3f, 0.12f, 0.5f}, kWarmLamp);
    return b.Take();
}

MeshData Lamp(const Finish& light) {
    ModelBuilder b;
    b.Box({0, 0.15f, 0}, {0.12f, 0.15f, 0.12f}, kDarkGrey);
    b.Box({0, 0.38f, 0}, {0.2f, 0.1f, 0.2f}, light);
    return b.Take();
}

void Wheels(ModelBuilder& b, float halfTrack, std::initializer_list<float> axles, float r) {
    for (float z : axles) b.CylinderX({0, r, z}, r, -halfTrack, halfTrack, 8, models::kRubber);
}

MeshData Tug() {
    ModelBuilder b;
    b.Box({0, 0.9f, 0}, {1.1f, 0.5f, 1.9f}, kYellow, 0.1f);
    b.Box({0, 1.8f, -0.7f}, {0.9f, 0.45f, 0.7f}, models::kGlass);
    b.Box({0, 2.28f, -0.7f}, {0.95f, 0.05f, 0.75f}, kYellow);
    b.Box({0, 2.4f, -0.7f}, {0.15f, 0.08f, 0.15f}, models::kIndicator);
    Wheels(b, 1.15f, {1.2f, -1.2f}, 0.42f);
    return b.Take();
}

MeshData FuelTruck() {
    ModelBuilder b;
    b.Box({0, 1.6f, 3.4f}, {1.2f, 1.1f, 1.0f}, kWhite, 0.15f);
    b.Box({0, 2.0f, 4.42f}, {1.05f, 0.45f, 0.04f}, models::kGlass);
    b.Box({0, 0.85f, -0.8f}, {1.1f, 0.25f, 3.4f}, kDarkGrey);
    b.CylinderZ({0, 2.1f, -0.9f}, 1.2f, 6.4f, 10, kYellow);
    b.Box({0, 0.9f, 4.45f}, {1.2f, 0.2f, 0.05f}, models::kBlackTrim);
    Wheels(b, 1.2f, {3.4f, -2.0f, -3.4f}, 0.5f);
    return b.Take();
}

}  // namespace

MeshData BuildAirportPiece(Piece piece) {
    switch (piece) {
        case Piece::Terminal:
            return Terminal();
        case Piece::Hangar:
            return Hangar();
        case Piece::Airliner:
            return Airliner();
        case Piece::Tower:
            return Tower();
        case Piece::LightMast:
            return LightMast();
        case Piece::RunwayLight:
            return Lamp(kWarmLamp);
        case Piece::TaxiLight:
            return Lamp(kBlueLamp);
        case Piece::Tug:
            return Tug();
        case Piece::FuelTruck:
            return FuelTruck();
        // A piece that is not one of the airport's gives an empty mesh.
        default:
            return {};
    }
}

}  // namespace td::scenery::detail
