#pragma once
// Signed distances of the interface's shapes: negative inside, positive
// outside, zero on the edge, in the units of the point. The renderer turns a
// distance into coverage over about one pixel, which gives every panel and
// icon a smooth edge at any window size. The rounded box here is the one the
// interface shader evaluates per pixel; the rest build the icons.

#include <span>

#include "platform/engine/math.h"

namespace td::sdf {

// A box centred on the origin with corners rounded by `radius`, held to the
// box's half of its shorter side (a pill at most).
float RoundedBox(Vec2 p, Vec2 halfSize, float radius);
float Circle(Vec2 p, Vec2 centre, float radius);
// Distance to the segment a-b (never negative): a stroke is Segment - width/2.
float Segment(Vec2 p, Vec2 a, Vec2 b);
// A convex or concave polygon, points in either winding.
float Polygon(Vec2 p, std::span<const Vec2> points);
// A regular star with `points` tips on `outer` and its dents on `inner`,
// centred on `centre`, a tip pointing up.
float Star(Vec2 p, Vec2 centre, float outer, float inner, int points);
// An arc of a ring: the ring of `radius` and `width` from angle `from` to
// `to` (radians, counter-clockwise from +x), with round ends.
float Arc(Vec2 p, Vec2 centre, float radius, float width, float from, float to);

inline float Union(float a, float b) {
    return a < b ? a : b;
}
inline float Subtract(float from, float cut) {
    return from > -cut ? from : -cut;
}
inline float Intersect(float a, float b) {
    return a > b ? a : b;
}
// The outline of a shape, `width` wide, centred on its edge.
inline float Outline(float d, float width) {
    return (d < 0.0f ? -d : d) - 0.5f * width;
}

// How much of a pixel `d` covers when `pixel` is one pixel in d's units:
// 1 well inside, 0 well outside, 0.5 on the edge.
float Coverage(float d, float pixel);

}  // namespace td::sdf
