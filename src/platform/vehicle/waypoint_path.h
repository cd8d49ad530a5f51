#pragma once
// WaypointPath: a polyline of world points for traffic cars and the autopilot.

#include <vector>

#include "platform/engine/component.h"

namespace td {

class WaypointPath : public Component {
  public:
    std::vector<Vec3> points;
    bool loop = true;

    float Length() const;
    int SegmentCount() const;
    // Point at a distance along the path (wrapped when looping, clamped otherwise),
    // and the unit direction of travel there.
    Vec3 PointAt(float distance, Vec3* direction = nullptr) const;
    // Distance along the path of the point nearest to `p`.
    float NearestDistance(Vec3 p) const;
    // The same, among the points from `from` to `to` along the path (not
    // wrapped).
    float NearestDistance(Vec3 p, float from, float to) const;

  private:
    // The segments' lengths and their sum, kept while the points and `loop`
    // stay as they were: the autopilot asks for points along its route
    // hundreds of times a step.
    void Measure() const;
    mutable std::vector<Vec3> measuredPoints_;
    mutable std::vector<float> segmentLengths_;
    mutable float length_ = 0.0f;
    mutable bool measuredLoop_ = false;
    mutable bool measured_ = false;
};

}  // namespace td
