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
    // How far the direction of travel turns on the ground from one distance
    // to another, radians, + turning right; past a looping path's start it
    // counts on round the laps.
    float TurnBetween(float from, float to) const;
    // Distance along the path of the point nearest to `p`.
    float NearestDistance(Vec3 p) const;
    // The same, among the points from `from` to `to` along the path (not
    // wrapped).
    float NearestDistance(Vec3 p, float from, float to) const;

  private:
    // The segments' lengths, where each ends, their sum and headings, kept
    // while the points and `loop` stay as they were: the autopilot asks for
    // points along its route hundreds of times a step.
    void Measure() const;
    // The segment at a distance already wrapped or clamped onto the path.
    int SegmentAt(float distance) const;
    mutable std::vector<Vec3> measuredPoints_;
    mutable std::vector<float> segmentLengths_;
    mutable std::vector<float> segmentEnds_;  // distance along the path to each segment's end
    // Each segment's heading on the ground, counted on from the first one's
    // through every turn (not wrapped to a half turn); flat or empty
    // segments keep the heading before them.
    mutable std::vector<float> headings_;
    mutable float lapTurn_ = 0.0f;  // a looping path's turn over one lap
    mutable float length_ = 0.0f;
    mutable bool measuredLoop_ = false;
    mutable bool measured_ = false;
};

}  // namespace td
