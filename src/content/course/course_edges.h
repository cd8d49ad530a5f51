#pragma once
// The shape of a level's course as its dressing needs it: its edges (the
// centre line moved sideways, joints mitred as the barriers' are) and how
// sharply it bends at a point along it. Positions are (x, z) on the ground.
// A centre line whose last point is its first is a closed loop: its seam
// there is a joint like any other, not two ends.

#include <vector>

#include "content/levels/level_data.h"
#include "platform/engine/math.h"

namespace td::course {

// The centre line moved `offset` metres to the right of travel (negative:
// to the left), one point for each of its points.
std::vector<Vec2> EdgeLine(const std::vector<levels::GroundPoint>& centre, float offset);

// The last point is the first: the line closes on itself.
bool IsClosed(const std::vector<levels::GroundPoint>& centre);

// Distance along the centre line of each of its points, from the first.
std::vector<float> DistancesAlong(const std::vector<levels::GroundPoint>& centre);

// The course's turn within `reach` metres of the point `s` metres along the
// centre line: radians, positive to the right of travel. On a closed line
// the reach runs on round the seam.
float BendNear(const std::vector<levels::GroundPoint>& centre, const std::vector<float>& along,
               float s, float reach);

// The direction of travel (unit, x and z) on the centre line's segment
// nearest `at`.
Vec2 HeadingNear(const std::vector<levels::GroundPoint>& centre, levels::GroundPoint at);

// Distance from `p` to the nearest point of the centre line.
float DistanceToLine(const std::vector<levels::GroundPoint>& centre, Vec2 p);

// Right of travel for a direction of travel (x, z): heading 0 is +z and
// positive headings turn towards +x.
inline Vec2 RightOf(Vec2 along) {
    return Vec2(along.y, -along.x);
}

}  // namespace td::course
