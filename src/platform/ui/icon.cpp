/*
 * Builds each icon as a signed distance by combining simple shapes: a union takes the smaller
 * distance, and a cut takes the larger of the shape and the negated cutter. IconDistance picks the
 * shape for a kind, and the atlas samples it once per texel. The shape functions keep no state, so
 * a result depends on the point alone. IconName maps the same enum to text.
 */
#include "platform/ui/icon.h"

#include <array>
#include <cmath>

#include "platform/ui/sdf.h"

namespace td {
namespace {

using namespace sdf;

float Box(Vec2 p, Vec2 centre, Vec2 half, float radius = 0.0f) {
    return RoundedBox(p - centre, half, radius);
}
// Segment measures from the centre line, so the stroke gets round ends that reach width / 2 past a
// and b.
float Stroke(Vec2 p, Vec2 a, Vec2 b, float width) {
    return Segment(p, a, b) - 0.5f * width;
}
// A ring just inside the shape's edge: the empty look of a filled shape.
float Inset(float d, float width) {
    // With width 0.16, d = -0.05 stays inside at -0.05, while d = -0.3 becomes max(-0.3, 0.14) =
    // 0.14, outside.
    return Intersect(d, -(d + width));
}

float Coin(Vec2 p) {
    float d = Circle(p, {0, 0}, 0.92f);
    // The groove runs from radius 0.65 to 0.75 and leaves a rim out to 0.92.
    d = Subtract(d, Outline(Circle(p, {0, 0}, 0.7f), 0.1f));
    return Subtract(d, Star(p, {0.0f, -0.03f}, 0.42f, 0.19f, 5));
}

float Fuel(Vec2 p) {
    float body = Box(p, {-0.22f, -0.02f}, {0.46f, 0.8f}, 0.12f);
    body = Subtract(body, Box(p, {-0.22f, 0.38f}, {0.28f, 0.2f}, 0.05f));
    // The hose starts on the body's right edge, -0.22 + 0.46 = 0.24, so its round end overlaps the
    // body.
    float hose = Union(Stroke(p, {0.24f, 0.3f}, {0.62f, 0.1f}, 0.12f),
                       Stroke(p, {0.62f, 0.1f}, {0.62f, -0.55f}, 0.12f));
    hose = Union(hose, Stroke(p, {0.62f, -0.55f}, {0.36f, -0.62f}, 0.12f));
    const float nozzle = Box(p, {0.58f, 0.48f}, {0.1f, 0.2f}, 0.04f);
    return Union(Union(body, hose), nozzle);
}

float Pause(Vec2 p) {
    return Union(Box(p, {-0.32f, 0}, {0.17f, 0.7f}, 0.06f),
                 Box(p, {0.32f, 0}, {0.17f, 0.7f}, 0.06f));
}

float Play(Vec2 p) {
    static constexpr std::array<Vec2, 3> tri{Vec2{-0.4f, 0.65f}, Vec2{0.65f, 0.0f},
                                             Vec2{-0.4f, -0.65f}};
    // Taking 0.06 off the distance grows the triangle and rounds its corners: the right tip lands
    // at 0.71.
    return Polygon(p, tri) - 0.06f;
}

float Restart(Vec2 p) {
    // The arc covers 5 of about 6.28 radians. The remaining gap lies clockwise of kFrom and makes
    // room for the arrowhead.
    constexpr float kR = 0.58f, kFrom = 0.7f, kTo = 0.7f + 5.0f;
    const float ring = Arc(p, {0, 0}, kR, 0.2f, kFrom, kTo);
    // The arrowhead at the arc's start, pointing on clockwise.
    const Vec2 n{std::cos(kFrom), std::sin(kFrom)}, t{n.y, -n.x};
    const Vec2 c = kR * n;
    // The head's base sits 0.05 back over the arc, so the two join without a seam; its tip reaches
    // 0.32 into the gap.
    const std::array<Vec2, 3> head{c + 0.3f * n - 0.05f * t, c - 0.3f * n - 0.05f * t,
                                   c + 0.32f * t};
    return Union(ring, Polygon(p, head));
}

float Home(Vec2 p) {
    static constexpr std::array<Vec2, 3> roof{Vec2{-0.92f, 0.02f}, Vec2{0.0f, 0.86f},
                                              Vec2{0.92f, 0.02f}};
    float d = Union(Polygon(p, roof) - 0.02f, Box(p, {0.0f, -0.4f}, {0.6f, 0.46f}, 0.04f));
    // The door reaches down to -0.88, past the walls' foot at -0.86, so it is open at the bottom.
    return Subtract(d, Box(p, {0.0f, -0.58f}, {0.17f, 0.3f}, 0.04f));
}

float ArrowLeft(Vec2 p) {
    static constexpr std::array<Vec2, 3> head{Vec2{-0.88f, 0.0f}, Vec2{-0.08f, 0.72f},
                                              Vec2{-0.08f, -0.72f}};
    return Union(Polygon(p, head) - 0.04f, Box(p, {0.38f, 0.0f}, {0.48f, 0.22f}, 0.06f));
}

float GasPedal(Vec2 p) {
    float d = Box(p, {0, 0}, {0.42f, 0.88f}, 0.18f);
    for (float y : {0.45f, 0.0f, -0.45f}) d = Subtract(d, Box(p, {0, y}, {0.26f, 0.07f}, 0.05f));
    return d;
}

float BrakePedal(Vec2 p) {
    float d = Box(p, {0, 0}, {0.85f, 0.52f}, 0.2f);
    for (float y : {0.2f, -0.2f}) d = Subtract(d, Box(p, {0, y}, {0.62f, 0.07f}, 0.05f));
    return d;
}

float Handbrake(Vec2 p) {
    const float lever = Stroke(p, {-0.5f, -0.5f}, {0.4f, 0.45f}, 0.24f);
    const float grip = Stroke(p, {0.3f, 0.34f}, {0.62f, 0.68f}, 0.4f);
    const float button = Circle(p, {0.72f, 0.79f}, 0.1f);
    const float base = Box(p, {-0.35f, -0.76f}, {0.58f, 0.16f}, 0.08f);
    // The button reaches about 0.15 + 0.1 from the grip's end point, past the 0.2 half width, so
    // it notches the rim. It is cut before the unions, which leaves lever and base whole.
    return Union(Union(Subtract(grip, button), lever), base);
}

float Hits(Vec2 p) {
    return Subtract(Star(p, {0, 0}, 0.96f, 0.52f, 8), Circle(p, {0, 0}, 0.24f));
}

float Flag(Vec2 p) {
    const float pole = Stroke(p, {-0.66f, -0.9f}, {-0.66f, 0.88f}, 0.14f);
    constexpr float kLeft = -0.58f, kBottom = 0.04f, kCell = 0.27f;
    float cloth =
        Box(p, {kLeft + 2.0f * kCell, kBottom + 1.5f * kCell}, {2.0f * kCell, 1.5f * kCell});
    // Cells with an odd i + j are cut out, six of the twelve. Cell (1, 0) is centred on x = -0.58
    // + 1.5 * 0.27 = -0.175.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 3; ++j)
            if ((i + j) % 2 == 1)
                cloth = Subtract(cloth,
                                 Box(p, {kLeft + (i + 0.5f) * kCell, kBottom + (j + 0.5f) * kCell},
                                     Vec2(0.5f * kCell)));
    return Union(pole, cloth);
}

float Lock(Vec2 p) {
    float body = Box(p, {0.0f, -0.32f}, {0.64f, 0.52f}, 0.12f);
    body = Subtract(
        body, Union(Circle(p, {0.0f, -0.22f}, 0.13f), Box(p, {0.0f, -0.44f}, {0.055f, 0.18f})));
    // The half ring ends at x = 0.38 and -0.38, where the legs take over. They run down to y = 0,
    // below the body's top at 0.2.
    float shackle = Arc(p, {0.0f, 0.28f}, 0.38f, 0.16f, 0.0f, kPi);
    shackle = Union(shackle, Stroke(p, {-0.38f, 0.28f}, {-0.38f, 0.0f}, 0.16f));
    shackle = Union(shackle, Stroke(p, {0.38f, 0.28f}, {0.38f, 0.0f}, 0.16f));
    return Union(body, shackle);
}

float Settings(Vec2 p) {
    constexpr int kTeeth = 8;
    const float step = 2.0f * kPi / kTeeth;
    // Turned into the nearest tooth's sector, so one box serves all teeth.
    const float a = std::atan2(p.y, p.x);
    // Teeth are 45 degrees apart: a point at 100 degrees snaps to 90 and is turned back to 10,
    // next to the box on +x.
    const float snapped = std::round(a / step) * step;
    const float c = std::cos(-snapped), s = std::sin(-snapped);
    const Vec2 q{c * p.x - s * p.y, s * p.x + c * p.y};
    const float teeth = Box(q, {0.74f, 0.0f}, {0.2f, 0.15f}, 0.05f);
    return Subtract(Union(Circle(p, {0, 0}, 0.64f), teeth), Circle(p, {0, 0}, 0.26f));
}

float Back(Vec2 p) {
    return Union(Stroke(p, {0.3f, 0.68f}, {-0.36f, 0.0f}, 0.24f),
                 Stroke(p, {-0.36f, 0.0f}, {0.3f, -0.68f}, 0.24f));
}

float Close(Vec2 p) {
    return Union(Stroke(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.24f),
                 Stroke(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.24f));
}

float Check(Vec2 p) {
    return Union(Stroke(p, {-0.65f, 0.02f}, {-0.18f, -0.48f}, 0.26f),
                 Stroke(p, {-0.18f, -0.48f}, {0.7f, 0.55f}, 0.26f));
}

float Clock(Vec2 p) {
    float d = Outline(Circle(p, {0, 0}, 0.8f), 0.16f);
    d = Union(d, Stroke(p, {0.0f, 0.0f}, {0.0f, 0.5f}, 0.14f));
    return Union(d, Stroke(p, {0.0f, 0.0f}, {0.36f, -0.1f}, 0.14f));
}

float Video(Vec2 p) {
    static constexpr std::array<Vec2, 3> tri{Vec2{-0.22f, 0.3f}, Vec2{0.34f, 0.0f},
                                             Vec2{-0.22f, -0.3f}};
    return Subtract(Box(p, {0, 0}, {0.88f, 0.62f}, 0.2f), Polygon(p, tri));
}

}  // namespace

std::string_view IconName(IconKind kind) {
    // Indexed by the enum's value, so the order must match IconKind. A forgotten name still
    // compiles and leaves an empty view at the end.
    static constexpr std::array<std::string_view, static_cast<size_t>(IconKind::Count)> kNames{
        "None", "Coin",      "Fuel",       "Star",     "StarEmpty",  "Pause",     "Play", "Restart",
        "Home", "ArrowLeft", "ArrowRight", "GasPedal", "BrakePedal", "Handbrake", "Hits", "Flag",
        "Lock", "Settings",  "Back",       "Close",    "Check",      "Clock",     "Video"};
    // A negative kind becomes a huge size_t, so one comparison covers both ends.
    const auto i = static_cast<size_t>(kind);
    return i < kNames.size() ? kNames[i] : kNames[0];
}

float IconDistance(IconKind kind, Vec2 p) {
    switch (kind) {
        case IconKind::Coin:
            return Coin(p);
        case IconKind::Fuel:
            return Fuel(p);
        case IconKind::Star:
            // The upper tip rises 0.98 but the lower ones drop only about 0.79, so the centre sits
            // a little low to balance the star.
            return Star(p, {0.0f, -0.06f}, 0.98f, 0.42f, 5);
        case IconKind::StarEmpty:
            return Inset(Star(p, {0.0f, -0.06f}, 0.98f, 0.42f, 5), 0.16f);
        case IconKind::Pause:
            return Pause(p);
        case IconKind::Play:
            return Play(p);
        case IconKind::Restart:
            return Restart(p);
        case IconKind::Home:
            return Home(p);
        case IconKind::ArrowLeft:
            return ArrowLeft(p);
        case IconKind::ArrowRight:
            return ArrowLeft({-p.x, p.y});
        case IconKind::GasPedal:
            return GasPedal(p);
        case IconKind::BrakePedal:
            return BrakePedal(p);
        case IconKind::Handbrake:
            return Handbrake(p);
        case IconKind::Hits:
            return Hits(p);
        case IconKind::Flag:
            return Flag(p);
        case IconKind::Lock:
            return Lock(p);
        case IconKind::Settings:
            return Settings(p);
        case IconKind::Back:
            return Back(p);
        case IconKind::Close:
            return Close(p);
        case IconKind::Check:
            return Check(p);
        case IconKind::Clock:
            return Clock(p);
        case IconKind::Video:
            return Video(p);
        case IconKind::None:
        case IconKind::Count:
            break;
    }
    return 1e9f;
}

}  // namespace td
