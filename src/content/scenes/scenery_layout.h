#pragma once
// Where a scenery theme may stand: the courses of the theme's levels with
// their run-off are kept clear, and a piece goes only where its footprint
// stays off every one of them. Also the theme's area (the courses' bounds)
// and a fixed random stream, so a theme looks the same every run.

#include <vector>

#include "content/levels/level_data.h"
#include "platform/engine/math.h"

namespace td {

class SceneryLayout {
  public:
    // Keeps `level`'s course clear: its tarmac, run-off and a margin.
    void KeepClear(const levels::LevelData& level);
    // True when a piece of footprint `radius` at (x, z) stays off every course.
    bool Clear(float x, float z, float radius) const;

    // The courses' bounds on the ground (x, z); the origin when there are none.
    Vec2 min() const { return min_; }
    Vec2 max() const { return max_; }

    // 0..1, the same sequence for the same seed.
    float Next();
    float Between(float a, float b) { return a + (b - a) * Next(); }
    void Seed(unsigned seed) { state_ = seed * 2654435761u + 1u; }

  private:
    struct Segment {
        Vec2 a, b;
        float halfWidth;
    };
    std::vector<Segment> segments_;
    Vec2 min_{0.0f}, max_{0.0f};
    bool any_ = false;
    unsigned state_ = 1u;
};

}  // namespace td
