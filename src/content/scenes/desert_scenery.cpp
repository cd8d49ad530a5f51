/*
 * Dresses a desert round the courses in three passes over one sand plane: dunes on a coarse grid,
 * plants and rocks on a finer one, and table mountains on a ring outside. Each pass takes its area
 * from the layout's bounds and skips a piece where Clear refuses the spot. BuildDesertTheme seeds
 * the layout once and the passes share its draws, so their order matters: a change in the dunes
 * also moves the scatter and the mesas.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include "content/scenes/scenery.h"
#include "content/scenes/scenery_placing.h"

namespace td {
namespace {

using scenery::Piece;
using scenery::Placer;

// Scales the colour but not the alpha, which is set to 1. Nothing is clamped; the brightest use
// here, sand at 0.9 times 1.04, stays below 1.
Color Shade(Color c, float by) {
    return Color(c.r * by, c.g * by, c.b * by, 1.0f);
}

void Dunes(Placer& put, SceneryLayout& layout, int variant) {
    const Vec2 lo = layout.min() - Vec2(450.0f), hi = layout.max() + Vec2(450.0f);
    const Color sand(0.9f, 0.75f, 0.5f, 1);
    const float step = variant == 1 ? 95.0f : 130.0f;
    int n = 0;
    for (float x = lo.x; x <= hi.x; x += step)
        for (float z = lo.y; z <= hi.y; z += step) {
            const float px = x + layout.Between(-35.0f, 35.0f);
            const float pz = z + layout.Between(-35.0f, 35.0f);
            const Vec3 scale(layout.Between(22.0f, 48.0f),
                             layout.Between(3.0f, 9.0f) * (variant == 1 ? 1.0f : 0.6f),
                             layout.Between(16.0f, 34.0f));
            // A yaw between 5 and 45 degrees keeps the dunes lying roughly the same way, as if
            // shaped by one wind.
            const float yaw = 25.0f + layout.Between(-20.0f, 20.0f);
            // The larger horizontal scale serves as the radius, so the long side is covered at any
            // yaw. The tint is drawn after this test, so a refused dune uses one draw fewer and
            // shifts the later ones.
            if (!layout.Clear(px, pz, std::max(scale.x, scale.z))) continue;
            put.Put(Piece::Dune, "Dune" + std::to_string(n++), {px, -0.3f, pz}, yaw, scale,
                    Shade(sand, layout.Between(0.93f, 1.04f)));
        }
}

// Bushes, cacti and rocks over the ground round the courses: a saguaro
// field in the first desert, a stony one in the second.
void Scatter(Placer& put, SceneryLayout& layout, int variant) {
    const Vec2 lo = layout.min() - Vec2(260.0f), hi = layout.max() + Vec2(260.0f);
    const Color bush(0.45f, 0.45f, 0.25f, 1), cactus(0.3f, 0.5f, 0.28f, 1),
        stone(0.62f, 0.42f, 0.3f, 1);
    // The shares stack on the bushes' 0.3. In variant 1 cacti end at 0.62 and rocks at 0.82; in
    // variant 2 at 0.4 and 0.85. A pick above that leaves the spot bare.
    const float cactusShare = variant == 1 ? 0.32f : 0.1f;
    const float rockShare = variant == 1 ? 0.2f : 0.45f;
    int bushes = 0, cacti = 0, rocks = 0;
    for (float x = lo.x; x <= hi.x; x += 27.0f)
        for (float z = lo.y; z <= hi.y; z += 27.0f) {
            const float px = x + layout.Between(-11.0f, 11.0f);
            const float pz = z + layout.Between(-11.0f, 11.0f);
            const float pick = layout.Next(), yaw = layout.Between(0.0f, 360.0f);
            const float size = layout.Next(), tint = layout.Between(0.85f, 1.1f);
            if (pick < 0.3f) {
                const float s = 1.0f + 1.6f * size;
                if (!layout.Clear(px, pz, s)) continue;
                put.Put(Piece::Bush, "Bush" + std::to_string(bushes++), {px, 0.0f, pz}, yaw,
                        Vec3(s), Shade(bush, tint));
            } else if (pick < 0.3f + cactusShare) {
                // One draw sets both scale and shape: the tall cactus starts above a size of 0.45,
                // which is a scale of 5.75.
                const float s = 3.5f + 5.0f * size;
                if (!layout.Clear(px, pz, 0.3f * s)) continue;
                put.Put(size > 0.45f ? Piece::TallCactus : Piece::Cactus,
                        "Cactus" + std::to_string(cacti++), {px, 0.0f, pz}, yaw, Vec3(s),
                        Shade(cactus, tint));
            } else if (pick < 0.3f + cactusShare + rockShare) {
                // Rocks run from 1.2 to 4.2 in variant 1 and from 1.6 to 7.6 in variant 2. The
                // larger ones, above a size of 0.6, use the Rock mesh.
                const float s = (variant == 1 ? 1.2f : 1.6f) + (variant == 1 ? 3.0f : 6.0f) * size;
                if (!layout.Clear(px, pz, s)) continue;
                put.Put(size > 0.6f ? Piece::Rock : Piece::FlatRock,
                        "Rock" + std::to_string(rocks++), {px, 0.0f, pz}, yaw,
                        Vec3(s, s * layout.Between(0.7f, 1.2f), s * layout.Between(0.7f, 1.1f)),
                        Shade(stone, tint));
            }
        }
}

// Table mountains round the horizon, well off the courses.
void Mesas(Placer& put, SceneryLayout& layout, int variant) {
    const Vec2 centre = 0.5f * (layout.min() + layout.max());
    // Half the diagonal is the radius of a circle round the whole bounds, so the ring lies outside
    // them at every angle. Bounds of 300 by 400 give 250, and mesas between 550 and 810 from the
    // centre.
    const float reach = 0.5f * glm::length(layout.max() - layout.min());
    const int count = variant == 1 ? 10 : 16;
    int n = 0;
    for (int i = 0; i < count; ++i) {
        // The circle is cut into equal sectors with one try in each, at a random angle inside it:
        // 36 degrees apiece for ten. That spreads the mesas without an even spacing.
        const float a = 2.0f * kPi * (static_cast<float>(i) + layout.Next()) / count;
        const float d = reach + layout.Between(300.0f, 560.0f);
        const Vec2 at = centre + d * Vec2(std::cos(a), std::sin(a));
        const bool butte = variant == 2 ? layout.Next() < 0.5f : layout.Next() < 0.2f;
        const Vec3 scale = butte ? Vec3(layout.Between(25.0f, 45.0f), layout.Between(45.0f, 80.0f),
                                        layout.Between(25.0f, 45.0f))
                                 : Vec3(layout.Between(60.0f, 120.0f), layout.Between(30.0f, 60.0f),
                                        layout.Between(50.0f, 100.0f));
        if (!layout.Clear(at.x, at.y, 1.3f * std::max(scale.x, scale.z))) continue;
        put.Put(butte ? Piece::Butte : Piece::Mesa, "Mesa" + std::to_string(n++),
                {at.x, -0.3f, at.y}, layout.Between(0.0f, 360.0f), scale);
    }
}

}  // namespace

GameObject& BuildDesertTheme(Scene& scene, const char* name, int variant, SceneryLayout layout) {
    GameObject& root = scene.CreateObject(name);
    // The layout came by value, so seeding and drawing here leave the caller's own untouched.
    layout.Seed(static_cast<unsigned>(200 + variant));
    Placer put(scene, root);
    const Vec2 mid = 0.5f * (layout.min() + layout.max());
    put.Flat("Sand", {mid.x, -0.3f, mid.y}, {5000.0f, 5000.0f}, Color(0.86f, 0.72f, 0.5f, 1));
    Dunes(put, layout, variant);
    Scatter(put, layout, variant);
    Mesas(put, layout, variant);
    root.SetActive(false);
    return root;
}

}  // namespace td
