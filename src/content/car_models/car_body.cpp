/*
 * Builds a car's body as one mesh from shares of its body box. BuildCarBody passes one
 * ModelBuilder through the steps in turn: hull, cabin or open cockpit, load bed, lamps and
 * bumpers, mirrors, extras. The steps share no other state; parts line up because they read the
 * same stations through a CarFrame. The frame takes the tail from the first station and the nose
 * from the last, so shape.body must not be empty and must run tail to nose.
 */
#include <algorithm>

#include "content/car_models/car_frame.h"
#include "content/car_models/car_model.h"

namespace td::models {
namespace {

// The dark sill tub the wheels stand in, then the painted body on it.
void AddHull(ModelBuilder& b, const CarFrame& f) {
    std::vector<ModelBuilder::Section> tub, hull;
    const float sillY = f.Y(CarFrame::kSillTop), step = 0.05f * f.size.y;
    for (const BodyStation& s : f.shape.body) {
        const float so = f.X(0.5f * s.width);
        // The sill stays at least 0.04 of the width inside the body's side, and the next two lines
        // keep the bottom below the sill and the top above the step. Without these limits a narrow
        // or flat station would fold its outline over itself.
        const float si = std::min(f.X(CarFrame::kSillHalfWidth), so - 0.04f * f.size.x);
        const float yb = std::min(f.Y(s.bottom), sillY - 0.02f * f.size.y);
        const float yt = std::max(f.Y(s.top), sillY + step + 0.03f * f.size.y);
        // Bevel shrinks the chamfer where the side is low. A top of 0.42 leaves 0.42 - 0.31 - 0.05
        // = 0.06 of the height above the step, so the chamfer is at most 0.03 and the side keeps
        // an upright part.
        const float bev = f.Bevel(s);
        const float z = f.Z(s.z);
        tub.push_back({z, {{-si, yb}, {si, yb}, {si, sillY}, {-si, sillY}}});
        hull.push_back({z,
                        {{-si, sillY},
                         {si, sillY},
                         {so, sillY + step},
                         {so, yt - bev},
                         {so - bev, yt},
                         {-so + bev, yt},
                         {-so, yt - bev},
                         {-so, sillY + step}}});
    }
    b.Loft(
        tub, [](int) { return kBlackTrim; }, kBlackTrim);
    // Counted from the point each starts at, edge 0 is the underside and edges 1 and 7 slope from
    // the sill out to the sides, so paint begins above the step.
    b.Loft(
        hull, [](int edge) { return edge == 0 || edge == 1 || edge == 7 ? kBlackTrim : kPaint; },
        kPaint);
}

// Corners of the cabin: a is the windscreen's foot, b the roof's front edge, c its rear edge and d
// the rear window's foot, with l at negative x and r at positive x. The inside point only tells
// faces which way is out.
struct Greenhouse {
    Vec3 al, ar, bl, br, cl, cr, dl, dr;
    Vec3 inside;
};

Greenhouse GreenhouseOf(const CarFrame& f) {
    const CarShape& s = f.shape;
    const float za = f.Z(s.glassFront), zb = f.Z(s.roofFront), zc = f.Z(s.roofRear),
                zd = f.Z(s.glassRear);
    // The feet sink 5 mm under the body's top and stand at 0.97 of its flat half width, so the
    // glass meets the body without a gap and clear of the chamfer.
    const float ya = f.TopY(s.glassFront) - 0.005f, yd = f.TopY(s.glassRear) - 0.005f;
    const float ha = 0.97f * f.TopHalfWidth(s.glassFront), hd = 0.97f * f.TopHalfWidth(s.glassRear);
    const float hr = s.roofWidth * std::min(ha, hd), yr = f.Y(s.roofHeight);
    Greenhouse g{{-ha, ya, za},
                 {ha, ya, za},
                 {-hr, yr, zb},
                 {hr, yr, zb},
                 {-hr, yr, zc},
                 {hr, yr, zc},
                 {-hd, yd, zd},
                 {hd, yd, zd},
                 {0, std::min(ya, yd) + 0.2f * (yr - std::min(ya, yd)), 0.5f * (za + zd)}};
    return g;
}

Vec3 Lerp(Vec3 a, Vec3 b, float t) {
    return a + (b - a) * t;
}

void AddCabin(ModelBuilder& b, const CarFrame& f) {
    const Greenhouse g = GreenhouseOf(f);
    b.QuadAway(g.al, g.ar, g.br, g.bl, g.inside, kGlass);
    b.QuadAway(g.bl, g.br, g.cr, g.cl, g.inside, kPaint);
    b.QuadAway(g.cl, g.cr, g.dr, g.dl, g.inside, kGlass);
    b.QuadAway(g.ar, g.br, g.cr, g.dr, g.inside, kGlass);
    b.QuadAway(g.al, g.bl, g.cl, g.dl, g.inside, kGlass);
    // Pillars in paint over the glass: the windscreen's sides and the middle.
    const float out = 0.006f;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 a = side > 0 ? g.ar : g.al, bb = side > 0 ? g.br : g.bl,
                   c = side > 0 ? g.cr : g.cl, d = side > 0 ? g.dr : g.dl;
        const Vec3 push(side * out, 0, 0);
        // Cuts a strip of the side window between two shares of its length, measured along the
        // foot from a to d and along the roof from bb to c, so it leans with the glass. The 6 mm
        // push keeps it out of the glass's own plane.
        auto band = [&](float t0, float t1) {
            b.QuadAway(Lerp(a, d, t0) + push, Lerp(a, d, t1) + push, Lerp(bb, c, t1) + push,
                       Lerp(bb, c, t0) + push, g.inside, kPaint);
        };
        band(0.0f, 0.05f);
        band(0.50f, 0.56f);
        band(0.94f, 1.0f);
    }
    // The third brake light, at the top of the rear window.
    const Vec3 top = 0.5f * (g.cl + g.cr), foot = 0.5f * (g.dl + g.dr);
    b.Box(Lerp(top, foot, 0.1f) + Vec3(0, 0, -0.01f), Vec3(0.1f * f.size.x, 0.012f, 0.015f),
          kBrakeLight);
}

void AddOpenCockpit(ModelBuilder& b, const CarFrame& f) {
    const CarShape& s = f.shape;
    const Greenhouse g = GreenhouseOf(f);
    // A raked windscreen, glazed both ways: the chase camera sees its back.
    const float frameTop = f.Y(s.roofHeight);
    const Vec3 tl(-0.9f * g.ar.x, frameTop, g.ar.z - 0.08f * f.size.z), tr(-tl.x, tl.y, tl.z);
    // Quad keeps the winding it is given, so this order faces forward and the reversed one below
    // faces back.
    b.Quad(g.al, g.ar, tr, tl, kGlass);
    b.Quad(g.al, tl, tr, g.ar, kGlass);
    b.Box(0.5f * (tl + tr) + Vec3(0, 0.01f, 0), Vec3(tr.x, 0.012f, 0.02f), kBlackTrim);
    // Cockpit floor, seats and the roll hoops behind them.
    const float floorY = std::max(g.al.y, g.dl.y) + 0.004f;
    const float zFront = g.al.z - 0.02f * f.size.z, zBack = g.dl.z;
    const float half = 0.88f * std::min(g.ar.x, g.dr.x);
    b.QuadAway({-half, floorY, zBack}, {half, floorY, zBack}, {half, floorY, zFront},
               {-half, floorY, zFront}, {0, floorY - 1.0f, 0.5f * (zFront + zBack)}, kBlackTrim);
    const float seatZ = zBack + 0.35f * (zFront - zBack);
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * 0.45f * half;
        // Cushion, backrest and hoop post step back 0.1 m at a time. Above the floor they reach
        // 0.12, 0.28 and 0.36 of the height, so the post shows over the backrest.
        b.Box({x, floorY + 0.06f * f.size.y, seatZ}, {0.16f * half, 0.06f * f.size.y, 0.1f},
              kBlackTrim);
        b.Box({x, floorY + 0.16f * f.size.y, seatZ - 0.1f}, {0.16f * half, 0.12f * f.size.y, 0.04f},
              kBlackTrim, 0.03f);
        b.Box({x, floorY + 0.2f * f.size.y, seatZ - 0.2f}, {0.03f, 0.16f * f.size.y, 0.03f},
              kChrome);
    }
}

void AddLoadBed(ModelBuilder& b, const CarFrame& f) {
    const float zFront = f.Z(f.shape.glassRear) - 0.01f, zBack = f.Z(f.Tail().z);
    // Height and width are read once, at the rear window's foot, and used for the whole bed; a
    // body rising more than 4 mm behind that point would cover the floor.
    const float y = f.TopY(f.shape.glassRear), half = f.TopHalfWidth(f.shape.glassRear);
    const float wall = 0.08f * f.size.y, t = 0.035f;
    b.QuadAway({-half, y + 0.004f, zBack + t}, {half, y + 0.004f, zBack + t},
               {half, y + 0.004f, zFront}, {-half, y + 0.004f, zFront},
               {0, y - 1.0f, 0.5f * (zFront + zBack)}, kBlackTrim);
    const float midZ = 0.5f * (zFront + zBack), halfLen = 0.5f * (zFront - zBack);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * (half - t), y + 0.5f * wall, midZ}, {t, 0.5f * wall, halfLen}, kPaint);
    b.Box({0, y + 0.5f * wall, zBack + t}, {half, 0.5f * wall, t}, kPaint);
}

void AddLampsAndBumpers(ModelBuilder& b, const CarFrame& f) {
    const CarShape& s = f.shape;
    const float sillY = f.Y(CarFrame::kSillTop);
    // Nose: headlamps, indicators, grille, bumper and plate.
    {
        const BodyStation& n = f.Nose();
        const float z = f.Z(n.z), so = f.X(0.5f * n.width) - f.Bevel(n);
        const float top = f.Y(n.top);
        const float lampY = top - s.lampHeight * (top - sillY);
        // The half height is capped at 0.3 of the nose's depth above the sill. With a body 1.4 m
        // high and a nose top of 0.42 the depth is 0.154 m, so the cap of 0.046 m wins over 0.049
        // m, and a lampHeight of 0.3 puts the lamp's upper edge right at the nose's top.
        const Vec3 lampHalf(0.1f * f.size.x, std::min(0.035f * f.size.y, 0.3f * (top - sillY)),
                            0.02f);
        for (float side : {-1.0f, 1.0f}) {
            const float x = side * (so - lampHalf.x - 0.02f);
            b.Box({x, lampY, z}, lampHalf, kHeadLight, 0.01f);
            b.Box({x + side * 0.6f * lampHalf.x, lampY - lampHalf.y - 0.025f, z},
                  {0.3f * lampHalf.x, 0.012f, 0.015f}, kIndicator);
        }
        b.Box(
            {0, lampY - 0.01f, z},
            {std::max(0.05f, so - 2.0f * lampHalf.x - 0.06f), 0.6f * (top - sillY) * 0.5f, 0.012f},
            kBlackTrim);
        const float bumperY = f.Y(n.bottom) + 0.07f * f.size.y;
        b.Box({0, bumperY, z + 0.005f}, {f.X(0.5f * n.width) * 0.98f, 0.07f * f.size.y, 0.035f},
              kBlackTrim, 0.02f);
        // The bumper's front is at z + 0.04 and the plate spans z + 0.039 to z + 0.051, so it
        // overlaps by 1 mm and stands 11 mm proud.
        b.Box({0, bumperY, z + 0.045f}, {0.12f * f.size.x, 0.03f * f.size.y, 0.006f},
              Plain(Color(0.92f, 0.92f, 0.85f, 1.0f)));
    }
    // Tail: brake lights (one bar or a pair), bumper, plate and pipes.
    {
        const BodyStation& t = f.Tail();
        const float z = f.Z(t.z), so = f.X(0.5f * t.width) - f.Bevel(t);
        const float top = f.Y(t.top);
        const float lampY = top - 0.3f * (top - sillY);
        const float lampHalfY = std::min(0.035f * f.size.y, 0.3f * (top - sillY));
        if (s.tailLightBar) {
            b.Box({0, lampY, z}, {so - 0.03f, 0.6f * lampHalfY, 0.02f}, kBrakeLight);
        } else {
            for (float side : {-1.0f, 1.0f})
                b.Box({side * (so - 0.1f * f.size.x - 0.02f), lampY, z},
                      {0.1f * f.size.x, lampHalfY, 0.02f}, kBrakeLight, 0.01f);
        }
        const float bumperY = f.Y(t.bottom) + 0.07f * f.size.y;
        b.Box({0, bumperY, z - 0.005f}, {f.X(0.5f * t.width) * 0.98f, 0.07f * f.size.y, 0.035f},
              kBlackTrim, 0.02f);
        b.Box({0, bumperY + 0.02f, z - 0.045f}, {0.12f * f.size.x, 0.03f * f.size.y, 0.006f},
              Plain(Color(0.95f, 0.8f, 0.15f, 1.0f)));
        const float pipeY = f.Y(t.bottom) + 0.02f * f.size.y;
        // Counts below 4 other than 2 give a single pipe on the positive x side, and counts above
        // 4 still give four.
        std::vector<float> pipes = s.exhausts >= 4
                                       ? std::vector<float>{-0.34f, -0.27f, 0.27f, 0.34f}
                                   : s.exhausts == 2 ? std::vector<float>{-0.3f, 0.3f}
                                                     : std::vector<float>{0.3f};
        for (float x : pipes) b.CylinderZ({f.X(x), pipeY, z - 0.02f}, 0.035f, 0.08f, 8, kChrome);
    }
}

void AddMirrors(ModelBuilder& b, const CarFrame& f) {
    const Greenhouse g = GreenhouseOf(f);
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 foot = side > 0 ? g.ar : g.al;
        // Out from the glass's foot, but no wider than the wheels.
        const float x =
            side * std::min(std::abs(foot.x) + 0.035f * f.size.x, 0.47f * f.size.x + 0.02f);
        const float z = foot.z - 0.04f * f.size.z;
        // At the cap of 0.47 of the width plus 2 cm, the half width of 0.03 puts the mirror's
        // outer face at half the width plus 2 cm, exactly where WheelMountsOf puts the wheels'
        // outer faces.
        b.Box({x, foot.y + 0.07f * f.size.y, z}, {0.03f * f.size.x, 0.03f * f.size.y, 0.035f},
              kPaint, 0.01f);
        b.Box({foot.x + side * 0.01f, foot.y + 0.05f * f.size.y, z + 0.01f},
              {0.012f * f.size.x, 0.008f, 0.015f}, kBlackTrim);
    }
}

}  // namespace

MeshData BuildCarBody(const CarShape& shape, Vec3 size) {
    ModelBuilder b;
    const CarFrame f{shape, size};
    AddHull(b, f);
    if (shape.openTop)
        AddOpenCockpit(b, f);
    else
        AddCabin(b, f);
    if (shape.loadBed) AddLoadBed(b, f);
    AddLampsAndBumpers(b, f);
    AddMirrors(b, f);
    AddCarExtras(b, shape, size);
    return b.Take();
}

}  // namespace td::models
