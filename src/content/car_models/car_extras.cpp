/*
 * Adds the parts that a shape's settings ask for to the body already in the builder. AddCarExtras
 * makes its own CarFrame from the shape and size it is given, so parts find the body's surfaces
 * without being handed its geometry. X and Z turn a share into a length as well as a place, since
 * both start at the box's middle; Y carries an offset of half the height, so the heights of parts
 * are written as a share times size.y.
 */
#include <algorithm>

#include "content/car_models/car_frame.h"
#include "content/car_models/car_model.h"

namespace td::models {
namespace {

void AddSpoiler(ModelBuilder& b, const CarFrame& f) {
    const CarShape& s = f.shape;
    const float at = f.Tail().z + (s.spoiler == Spoiler::Lip ? 0.05f : 0.09f);
    const float z = f.Z(at), deck = f.TopY(at), span = f.TopHalfWidth(at);
    if (s.spoiler == Spoiler::Lip) {
        b.TurnedBox({0, deck + 0.02f, z}, {span, 0.012f, 0.06f}, 0.0f, -0.35f, kPaint);
        return;
    }
    const bool big = s.spoiler == Spoiler::BigWing;
    // Capped at 0.985 of the height so that the wing stays within the body box; for a big wing the
    // cap takes over once the deck is above 0.785.
    const float wingY = std::min(deck + (big ? 0.2f : 0.12f) * f.size.y, f.Y(0.985f));
    const float chord = (big ? 0.055f : 0.045f) * f.size.z;
    const float halfSpan = (big ? 0.47f : 0.42f) * f.size.x;
    b.TurnedBox({0, wingY, z}, {halfSpan, 0.012f, chord}, 0.0f, -0.08f, kPaint);
    for (float side : {-1.0f, 1.0f}) {
        // Half the gap serves as both the strut's half height and its offset, so it reaches
        // exactly from deck to wing.
        const float h = 0.5f * (wingY - deck);
        b.Box({side * 0.3f * f.size.x, deck + h, z}, {0.012f, h, 0.5f * chord}, kBlackTrim);
        if (big) b.Box({side * halfSpan, wingY, z}, {0.008f, 0.045f * f.size.y, chord}, kPaint);
    }
}

void AddBodyKit(ModelBuilder& b, const CarFrame& f) {
    const float sillY = f.Y(CarFrame::kSillTop);
    for (float side : {-1.0f, 1.0f}) {
        // The skirt fills the space between the narrow sill and the body's side. A width of 0.99
        // puts its outer edge at 0.495 and its inner one at 0.39, so it is 0.105 of the width
        // across. The body must be wider than 0.78 here, or the half extent turns negative.
        const float so = f.X(0.5f * f.At(0.0f).width), si = f.X(CarFrame::kSillHalfWidth);
        const float yb = f.Y(f.At(0.0f).bottom);
        b.Box({side * 0.5f * (so + si), 0.5f * (yb + sillY), f.Z(-0.01f)},
              {0.5f * (so - si), 0.5f * (sillY - yb), f.Z(0.2f)}, kBlackTrim);
    }
    const BodyStation& n = f.Nose();
    b.Box({0, f.Y(n.bottom) + 0.006f, f.Z(n.z) + 0.01f}, {f.X(0.5f * n.width), 0.008f, 0.045f},
          kBlackTrim);
    const BodyStation& t = f.Tail();
    const float z = f.Z(t.z);
    for (int i = -2; i <= 2; ++i)
        b.Box({f.X(0.08f * static_cast<float>(i)), f.Y(t.bottom) + 0.03f, z + 0.04f},
              {0.006f, 0.03f, 0.05f}, kBlackTrim);
}

void AddHoodScoop(ModelBuilder& b, const CarFrame& f) {
    const float z = 0.5f * (f.shape.glassFront + f.Nose().z);
    const float y = f.TopY(z);
    // The box reaches 0.005 of the height below the hood's surface at its middle, so it sits in
    // the hood and not on it.
    b.Box({0, y + 0.025f * f.size.y, f.Z(z)},
          {0.12f * f.size.x, 0.03f * f.size.y, 0.07f * f.size.z}, kPaint, 0.02f);
    b.Box({0, y + 0.03f * f.size.y, f.Z(z) + 0.07f * f.size.z},
          {0.1f * f.size.x, 0.02f * f.size.y, 0.006f}, kBlackTrim);
}

void AddRoofParts(ModelBuilder& b, const CarFrame& f) {
    const CarShape& s = f.shape;
    const float yr = f.Y(s.roofHeight);
    // Repeats the roof half width worked out in GreenhouseOf; change both together, or the lamps
    // and rails no longer fit the roof.
    const float hr =
        s.roofWidth * 0.97f * std::min(f.TopHalfWidth(s.glassFront), f.TopHalfWidth(s.glassRear));
    if (s.lightBar) {
        const float z = f.Z(s.roofFront) - 0.05f;
        b.Box({0, yr + 0.02f, z}, {0.8f * hr, 0.02f, 0.03f}, kBlackTrim);
        for (int i = 0; i < 4; ++i) {
            // Gives -0.6, -0.2, 0.2 and 0.6 of the roof's half width.
            const float x = (-0.6f + 0.4f * static_cast<float>(i)) * hr;
            b.Box({x, yr + 0.025f, z + 0.035f}, {0.07f, 0.025f, 0.01f}, kHeadLight);
        }
    }
    if (s.roofRails)
        for (float side : {-1.0f, 1.0f})
            b.Box({side * 0.85f * hr, yr + 0.02f, 0.5f * (f.Z(s.roofFront) + f.Z(s.roofRear))},
                  {0.02f, 0.02f, 0.48f * (f.Z(s.roofFront) - f.Z(s.roofRear))}, kBlackTrim);
    if (s.fin) {
        const float z0 = f.Z(f.Tail().z + 0.04f), z1 = f.Z(s.roofRear);
        const float y0 = f.TopY(f.Tail().z + 0.04f);
        b.Box({0, 0.5f * (y0 + yr), 0.5f * (z0 + z1)}, {0.008f, 0.5f * (yr - y0), 0.5f * (z1 - z0)},
              kPaint);
    }
}

void AddBullBar(ModelBuilder& b, const CarFrame& f) {
    const BodyStation& n = f.Nose();
    // With a half depth of 2 cm, the posts' back faces touch the front of the bumper, 4 cm ahead
    // of the nose station.
    const float z = f.Z(n.z) + 0.06f;
    const float y0 = f.Y(n.bottom), y1 = f.Y(n.top) - 0.02f;
    for (float side : {-1.0f, 1.0f})
        b.Box({side * 0.22f * f.size.x, 0.5f * (y0 + y1), z}, {0.02f, 0.5f * (y1 - y0), 0.02f},
              kChrome);
    b.Box({0, y1 - 0.02f, z}, {0.25f * f.size.x, 0.02f, 0.02f}, kChrome);
    b.Box({0, y0 + 0.12f * f.size.y, z}, {0.32f * f.size.x, 0.025f, 0.025f}, kChrome);
}

void AddSideIntakes(ModelBuilder& b, const CarFrame& f) {
    const float z = -0.16f;
    const float so = f.X(0.5f * f.At(z).width);
    for (float side : {-1.0f, 1.0f})
        b.Box({side * (so + 0.004f), f.Y(CarFrame::kSillTop) + 0.09f * f.size.y, f.Z(z)},
              {0.008f, 0.05f * f.size.y, 0.07f * f.size.z}, kBlackTrim);
}

// Two racing stripes over the hood, the roof and the boot.
void AddStripes(ModelBuilder& b, const CarFrame& f) {
    const CarShape& s = f.shape;
    const Finish stripe = Plain(s.stripeColor);
    for (float x : {-0.07f, 0.07f}) {
        const float cx = f.X(x), half = 0.03f * f.size.x;
        // The body's top is straight between stations, so a loft through the same stations follows
        // it at 1 to 6 mm above. The limits only select stations: from 0.16, with stations at
        // 0.15, 0.36 and 0.485, the run goes from 0.36 to the nose.
        auto run = [&](float from, float to) {
            std::vector<ModelBuilder::Section> sections;
            for (const BodyStation& st : s.body) {
                if (st.z < from || st.z > to) continue;
                const float y = f.Y(st.top);
                sections.push_back({f.Z(st.z),
                                    {{cx - half, y + 0.001f},
                                     {cx + half, y + 0.001f},
                                     {cx + half, y + 0.006f},
                                     {cx - half, y + 0.006f}}});
            }
            b.Loft(
                sections, [&stripe](int) { return stripe; }, stripe);
        };
        run(s.glassFront, 1.0f);
        run(-1.0f, s.glassRear);
        const float yr = f.Y(s.roofHeight);
        b.Box({cx, yr + 0.003f, 0.5f * (f.Z(s.roofFront) + f.Z(s.roofRear))},
              {half, 0.003f, 0.5f * (f.Z(s.roofFront) - f.Z(s.roofRear))}, stripe);
    }
}

}  // namespace

void AddCarExtras(ModelBuilder& b, const CarShape& shape, Vec3 size) {
    const CarFrame f{shape, size};
    if (shape.spoiler != Spoiler::None) AddSpoiler(b, f);
    if (shape.bodyKit) AddBodyKit(b, f);
    if (shape.hoodScoop) AddHoodScoop(b, f);
    // The light bar, rails and fin are placed from the roof, so an open car drops them whatever
    // its flags say.
    if (!shape.openTop) AddRoofParts(b, f);
    if (shape.bullBar) AddBullBar(b, f);
    if (shape.sideIntakes) AddSideIntakes(b, f);
    if (shape.stripes) AddStripes(b, f);
}

}  // namespace td::models
