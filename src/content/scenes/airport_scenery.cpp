/*
 * Lays out an airport beside and around the driving courses: runway, taxiway and buildings in
 * strips along z, then masts, vehicles and airliners scattered over the concrete.
 * BuildAirportTheme turns the layout's bounds into a Field of shared coordinates, and the helpers
 * place their parts from it through one Placer. The strips and buildings come from plain
 * arithmetic, while the scattered pieces use the layout's seeded draws and are dropped where Clear
 * refuses the spot. Draws are used up in loop order, so adding or removing one changes what comes
 * after it.
 */
#include <algorithm>
#include <string>

#include "content/scenes/scenery.h"
#include "content/scenes/scenery_placing.h"

namespace td {
namespace {

using scenery::Piece;
using scenery::Placer;

const Color kWhite(0.92f, 0.92f, 0.9f, 1);
const Color kYellow(0.95f, 0.78f, 0.12f, 1);
// Airline tails.
const Color kTails[] = {{0.1f, 0.3f, 0.7f, 1},
                        {0.8f, 0.12f, 0.1f, 1},
                        {0.1f, 0.55f, 0.35f, 1},
                        {0.95f, 0.6f, 0.1f, 1},
                        {0.45f, 0.15f, 0.55f, 1}};

// The coordinates the helpers share, so that slabs, paint, lamps and buildings line up. The floats
// have no defaults: all six must be set before a helper reads them.
struct Field {
    float runwayX, taxiX, buildingsX;  // along z, left of every course
    float z0, z1;                      // the runway's ends
    float zStands;                     // where the terminal or hangars stand
};

void Runway(Placer& put, const Field& f) {
    const float length = f.z1 - f.z0, mid = 0.5f * (f.z0 + f.z1);
    put.Flat("Runway", {f.runwayX, -0.2f, mid}, {45.0f, length}, Color(0.19f, 0.19f, 0.21f, 1));
    int n = 0;
    // Dashes of 30 with gaps of 30. The first covers z0 + 75 to z0 + 105, which leaves the
    // threshold bars, ending at z0 + 45, free.
    for (float z = f.z0 + 90.0f; z < f.z1 - 90.0f; z += 60.0f)
        put.Flat("RunwayDash" + std::to_string(n++), {f.runwayX, -0.17f, z}, {0.9f, 30.0f}, kWhite);
    for (float side : {-1.0f, 1.0f})
        put.Flat(side < 0 ? "RunwayEdgeLeft" : "RunwayEdgeRight",
                 {f.runwayX + side * 21.0f, -0.17f, mid}, {0.9f, length - 20.0f}, kWhite);
    // The count runs on through both kinds of marking and both ends: Threshold0 to 7,
    // TouchdownZone8 to 13, then Threshold14 to 21 and TouchdownZone22 to 27.
    n = 0;
    for (float end : {f.z0 + 30.0f, f.z1 - 30.0f}) {
        for (int i = 0; i < 8; ++i) {
            const float x = f.runwayX - 17.5f + 5.0f * static_cast<float>(i);
            put.Flat("Threshold" + std::to_string(n++), {x, -0.17f, end}, {1.8f, 30.0f}, kWhite);
        }
        // Points from this end towards the middle, so the touchdown bars land on the runway. The
        // test tells the two ends apart as long as the runway is longer than 130.
        const float inward = end < f.z1 - 100.0f ? 1.0f : -1.0f;
        for (int bar = 0; bar < 3; ++bar)
            for (float side : {-1.0f, 1.0f})
                put.Flat("TouchdownZone" + std::to_string(n++),
                         {f.runwayX + side * (9.0f + 1.6f * static_cast<float>(bar)), -0.17f,
                          end + inward * 120.0f},
                         {1.0f, 22.0f}, kWhite);
    }
    n = 0;
    // The lamps stand 23.5 from the centre line, one metre outside the slab's edge at 22.5.
    for (float z = f.z0 + 5.0f; z <= f.z1 - 5.0f; z += 30.0f)
        for (float side : {-1.0f, 1.0f})
            put.Put(Piece::RunwayLight, "RunwayLight" + std::to_string(n++),
                    {f.runwayX + side * 23.5f, -0.2f, z}, 0.0f);
}

void Taxiway(Placer& put, const Field& f, SceneryLayout& layout) {
    const float length = f.z1 - f.z0 - 200.0f, mid = 0.5f * (f.z0 + f.z1);
    put.Flat("Taxiway", {f.taxiX, -0.2f, mid}, {22.0f, length}, Color(0.24f, 0.24f, 0.26f, 1));
    put.Flat("TaxiLine", {f.taxiX, -0.17f, mid}, {0.5f, length}, kYellow);
    int n = 0;
    // These lamps are on the side facing the courses, so a spot a course needs is left out. The
    // number advances with placed lamps, which keeps the names without gaps.
    for (float z = mid - 0.5f * length; z <= mid + 0.5f * length; z += 40.0f)
        for (float side : {-1.0f, 1.0f})
            if (layout.Clear(f.taxiX + side * 12.0f, z, 0.5f))
                put.Put(Piece::TaxiLight, "TaxiLight" + std::to_string(n++),
                        {f.taxiX + side * 12.0f, -0.2f, z}, 0.0f);
    // Links to the runway, each with its line and hold bars.
    const float gap = f.taxiX - f.runwayX;
    n = 0;
    for (float z = mid - 0.5f * length + 60.0f; z < mid + 0.5f * length; z += 300.0f) {
        const std::string id = std::to_string(n++);
        // The heights are layered so that overlapping flats do not flicker: the link at -0.19 lies
        // over the runway slab at -0.2, and its paint at -0.16 over both.
        put.Flat("TaxiLink" + id, {f.runwayX + 0.5f * gap, -0.19f, z}, {gap - 30.0f, 20.0f},
                 Color(0.24f, 0.24f, 0.26f, 1));
        put.Flat("TaxiLinkLine" + id, {f.runwayX + 0.5f * gap, -0.16f, z}, {gap - 30.0f, 0.5f},
                 kYellow);
        put.Flat("HoldBar" + id, {f.runwayX + 28.0f, -0.16f, z}, {0.6f, 18.0f}, kYellow);
    }
}

void Terminal(Placer& put, const Field& f) {
    put.Put(Piece::Terminal, "Terminal", {f.buildingsX, 0.0f, f.zStands}, 0.0f);
    for (int i = 0; i < 4; ++i) {
        const float z = f.zStands - 42.0f + 28.0f * static_cast<float>(i);
        // Nose at the jet bridge, the airliner facing the terminal.
        put.Put(Piece::Airliner, "ParkedPlane" + std::to_string(i), {f.buildingsX + 55.0f, 0.0f, z},
                -90.0f, Vec3(1.0f), kTails[i]);
        put.Flat("StandLine" + std::to_string(i), {f.buildingsX + 52.0f, -0.17f, z}, {38.0f, 0.4f},
                 kYellow);
    }
}

void Hangars(Placer& put, const Field& f) {
    const Color cladding[] = {
        {0.62f, 0.64f, 0.6f, 1}, {0.7f, 0.66f, 0.55f, 1}, {0.55f, 0.6f, 0.66f, 1}};
    for (int i = 0; i < 3; ++i) {
        const float z = f.zStands + 70.0f * static_cast<float>(i - 1);
        const std::string id = std::to_string(i);
        put.Put(Piece::Hangar, "Hangar" + id, {f.buildingsX, 0.0f, z}, 0.0f, Vec3(1.0f),
                cladding[i]);
        // The middle hangar's stand stays empty. Hangars 0 and 2 take tails 2 and 4, the last of
        // the five, so a fourth hangar would need more tail colours as well as another cladding.
        if (i != 1)
            put.Put(Piece::Airliner, "ParkedPlane" + id, {f.buildingsX + 68.0f, 0.0f, z}, -90.0f,
                    Vec3(1.0f), kTails[i + 2]);
        put.Put(Piece::FuelTruck, "FuelTruck" + id, {f.buildingsX + 38.0f, 0.0f, z + 24.0f}, 90.0f);
    }
}

// Masts, tugs, trucks and the odd airliner on the apron round the courses.
void Apron(Placer& put, const Field& f, SceneryLayout& layout, int variant) {
    int n = 0;
    for (float z = f.z0 + 60.0f; z < f.z1 - 60.0f; z += 90.0f)
        put.Put(Piece::LightMast, "Mast" + std::to_string(n++), {f.buildingsX - 40.0f, 0.0f, z},
                90.0f);
    // With the jitter of 15, pieces reach at most 135 past the maximum, still on the concrete,
    // which runs 140 past it in x and 150 in z. On the left they stop at 35 out, short of the
    // taxiway's edge at 59.
    const Vec2 lo = layout.min() - Vec2(20.0f), hi = layout.max() + Vec2(120.0f);
    const float step = variant == 1 ? 60.0f : 75.0f;
    int tugs = 0, trucks = 0, planes = 0;
    for (float x = lo.x; x <= hi.x; x += step)
        for (float z = lo.y; z <= hi.y; z += step) {
            const float px = x + layout.Between(-15.0f, 15.0f);
            const float pz = z + layout.Between(-15.0f, 15.0f);
            // Position, pick and yaw are all drawn before any test, so a refused spot does not
            // disturb the pieces after it.
            const float pick = layout.Next(), yaw = layout.Between(0.0f, 360.0f);
            // The pick falls into bands: below 0.05 an airliner, to 0.25 a mast, to 0.45 a tug, to
            // 0.55 a truck, and nothing above. Once six airliners stand, the lowest band falls
            // through to masts.
            if (pick < 0.05f && planes < 6) {
                if (!layout.Clear(px, pz, 22.0f)) continue;
                put.Put(Piece::Airliner, "ApronPlane" + std::to_string(planes), {px, 0.0f, pz}, yaw,
                        Vec3(1.0f), kTails[planes % 5]);
                ++planes;
            } else if (pick < 0.25f) {
                if (!layout.Clear(px, pz, 2.0f)) continue;
                put.Put(Piece::LightMast, "Mast" + std::to_string(n++), {px, 0.0f, pz}, yaw);
            } else if (pick < 0.45f) {
                if (!layout.Clear(px, pz, 4.0f)) continue;
                put.Put(Piece::Tug, "Tug" + std::to_string(tugs++), {px, 0.0f, pz}, yaw);
            } else if (pick < 0.55f) {
                if (!layout.Clear(px, pz, 6.0f)) continue;
                put.Put(Piece::FuelTruck, "ApronTruck" + std::to_string(trucks++), {px, 0.0f, pz},
                        yaw);
            }
        }
}

}  // namespace

GameObject& BuildAirportTheme(Scene& scene, const char* name, int variant, SceneryLayout layout) {
    GameObject& root = scene.CreateObject(name);
    layout.Seed(static_cast<unsigned>(100 + variant));
    Placer put(scene, root);
    const Vec2 lo = layout.min(), hi = layout.max(), mid = 0.5f * (lo + hi);
    Field f;
    // With lo.x = 0 the runway lies at -125, the taxiway at -70 and the buildings at -255, so the
    // taxiway is the strip nearest the courses.
    f.runwayX = lo.x - 125.0f;
    f.taxiX = f.runwayX + 55.0f;
    f.buildingsX = f.runwayX - 130.0f;
    f.z0 = lo.y - 250.0f;
    f.z1 = hi.y + 250.0f;
    f.zStands = lo.y + (variant == 1 ? 160.0f : 120.0f);
    // Grass to the horizon, concrete under the courses and the stands.
    put.Flat("Grass", {mid.x, -0.3f, mid.y}, {hi.x - lo.x + 3000.0f, hi.y - lo.y + 3000.0f},
             Color(0.42f, 0.5f, 0.34f, 1));
    // Spans from 60 left of the buildings to 140 right of the courses. It lies between the grass
    // at -0.3 and the slabs at -0.2.
    put.Flat("Apron", {0.5f * (f.buildingsX - 60.0f + hi.x + 140.0f), -0.25f, mid.y},
             {hi.x + 140.0f - f.buildingsX + 60.0f, hi.y - lo.y + 300.0f},
             Color(0.5f, 0.51f, 0.52f, 1));
    Runway(put, f);
    Taxiway(put, f, layout);
    put.Put(Piece::Tower, "Tower", {f.runwayX - 50.0f, 0.0f, lo.y - 40.0f}, 0.0f);
    if (variant == 1)
        Terminal(put, f);
    else
        Hangars(put, f);
    Apron(put, f, layout, variant);
    root.SetActive(false);
    return root;
}

}  // namespace td
