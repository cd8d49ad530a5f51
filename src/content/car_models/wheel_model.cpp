/*
 * Builds the wheel as one mesh about the X axis: the tyre's profile is turned first, then the same
 * rim is added once per side, all in one ModelBuilder that gives up its mesh at the end.
 */
#include "content/car_models/wheel_model.h"

#include <cmath>

namespace td::models {
namespace {

constexpr int kSegments = 16;

void RimFace(ModelBuilder& b, const RimStyle& rim, float side) {
    const float face = side * (0.5f - rim.dish);
    const Finish darkWell = Plain(Color(0.12f, 0.12f, 0.13f, 1.0f));
    // The well behind the spokes, then the spokes and hub over it.
    b.Lathe({{side * 0.5f, 0.34f}, {face - side * 0.03f, 0.34f}}, kSegments, rim.finish, true);
    b.Lathe({{face - side * 0.03f, 0.34f}, {face - side * 0.03f, 0.0f}}, kSegments, darkWell);
    // Spokes thin out from eight upwards: seven still get 0.07, ten get 0.055.
    const float spokeHalfWidth = std::min(0.07f, 0.55f / static_cast<float>(rim.spokes));
    for (int i = 0; i < rim.spokes; ++i) {
        const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(rim.spokes);
        // With a half length of 0.15 about radius 0.18, a spoke runs from 0.03, inside the hub, to
        // 0.33, just short of the well's wall at 0.34.
        const Vec3 centre(face - side * 0.005f, 0.18f * std::cos(a), 0.18f * std::sin(a));
        b.TurnedBox(centre, Vec3(0.025f, 0.15f, spokeHalfWidth), 0.0f, a, rim.finish);
    }
    b.CylinderX(Vec3(face, 0, 0), 0.08f, -0.02f, 0.02f, 8, rim.finish);
    if (rim.deepLip)
        b.Lathe({{side * 0.5f, 0.355f}, {side * 0.505f, 0.345f}, {side * 0.5f, 0.33f}}, kSegments,
                kChrome);
}

}  // namespace

MeshData BuildWheel(const RimStyle& rim) {
    ModelBuilder b;
    // Tyre: tread, shoulders and sidewalls down to the rim.
    b.Lathe(
        {{-0.5f, 0.34f}, {-0.5f, 0.42f}, {-0.4f, 0.5f}, {0.4f, 0.5f}, {0.5f, 0.42f}, {0.5f, 0.34f}},
        kSegments, kRubber);
    RimFace(b, rim, 1.0f);
    RimFace(b, rim, -1.0f);
    return b.Take();
}

}  // namespace td::models
