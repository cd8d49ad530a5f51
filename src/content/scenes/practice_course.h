#pragma once
// The practice course as lines on the apron: a 250 m straight into a
// hairpin (18 m radius), a run back through two S-bends (left-right-left, for
// transitions) and a second hairpin onto the straight. Counter-clockwise
// seen from above; it starts at the foot of the straight, heading +z.

#include <vector>

#include "platform/engine/math.h"

namespace td::practice {

inline constexpr float kLaneHalfWidth = 7.0f;  // barriers this far either side of the line
inline constexpr Vec3 kStart{60.0f, 0.0f, -120.0f};

// The centre line moved `offset` metres to the outside of the loop (negative:
// towards the inside), one point every 10 m on straights and 7.5 degrees on
// bends; closed (the last point leads back to the first).
std::vector<Vec3> CourseLine(float offset);

}  // namespace td::practice
