#pragma once
// TrafficPlanner: where on the track and how fast the level autopilot drives
// among the level's traffic, looked a few seconds ahead. Traffic cars keep
// to their own paths, so each runs on along its path at its speed (one held
// by its front ray stays where it stands); the player car runs on along the
// route, easing across to each candidate line and straightening up as it
// steers there, anywhere between that line and where a bend takes it
// inside, at its own pace or slowing to one of a few lower speeds. The
// candidate that stays clear of every traffic car the whole time, and can
// still stop short of them at its end, wins: the
// fastest, then the one nearest the line it drives and the line it would
// rather keep, and away from the barriers. When none stays clear, the one
// that meets traffic latest, so the next frame's look finds a way out with
// more time.

#include <vector>

#include "platform/engine/math.h"

namespace td {

class WaypointPath;

struct TrafficCarState {
    const WaypointPath* path = nullptr;
    float distance = 0.0f;      // along its path
    float speed = 0.0f;         // m/s, 0 while it is held
    Vec2 halfSize{0.9f, 2.1f};  // across and along
};

struct TrafficPlanInput {
    const WaypointPath* route = nullptr;
    float progress = 0.0f;       // the player car's distance along the route
    float across = 0.0f;         // where it stands right of the route (- left)
    float speed = 0.0f;          // m/s along the route
    float yaw = 0.0f;            // radians its nose points off the route (+ right)
    float freeSpeed = 0.0f;      // m/s it would drive at without traffic
    float lineOffset = 0.0f;     // the line it drives now
    float preferredLine = 0.0f;  // the line it keeps when traffic allows
    float room = 0.0f;           // the farthest a line may lie from the route
    Vec2 halfSize{1.0f, 2.3f};   // the player car's, across and along
};

struct TrafficPlan {
    float lineOffset = 0.0f;  // metres right of the route
    float capKmh = 0.0f;      // > 0: not faster than this
    bool clear = true;        // the plan stays clear of every traffic car
};

class TrafficPlanner {
  public:
    static constexpr float kHorizon = 2.5f;  // seconds looked ahead
    static constexpr int kSamples = 15;
    static constexpr float kLineStep = 0.5f;  // metres between candidate lines

    const TrafficPlan& Plan(const TrafficPlanInput& in, const std::vector<TrafficCarState>& cars);

  private:
    struct Sample {
        Vec2 on, along, right;  // the route's point, direction and right at the car
        float inside = 0.0f;    // how far right (- left) the bend there takes the car
    };
    struct Pose {
        Vec2 at, forward;
        Vec2 halfSize;
    };
    // A traffic car beside the player car's way at one speed and sample.
    struct Meeting {
        bool alongside;  // near enough along the route to meet it
        float across;    // right of the route
        float reach;     // centre to centre across, the least to keep clear
        float inside;    // how far right (- left) of its line the bend takes the player car
    };

    static float LineCost(const TrafficPlanInput& in, float line);
    // The player car's way at speed `c` and the traffic beside it.
    void LookAtSpeed(const TrafficPlanInput& in, int c, int near);
    // The first sample at which speed `c` on line `i` meets traffic, or kSamples.
    int FirstMeeting(int c, int i, int near) const;

    TrafficPlan plan_;
    // Per frame, kept between frames so a steady frame allocates nothing.
    std::vector<float> lines_;
    std::vector<float> clearCost_;   // per speed and line, when it stays clear
    std::vector<int> order_;         // of the candidates, cheapest first
    std::vector<int> firstMeeting_;  // per speed and line: the first sample that meets traffic
    std::vector<char> speedLooked_;  // per speed: its way and meetings worked out
    std::vector<Sample> route_;      // per speed and sample
    std::vector<Meeting> meetings_;  // per speed, sample and near traffic car
    std::vector<Pose> traffic_;      // per near traffic car and sample
    std::vector<float> acrossAt_;    // per line and sample
    std::vector<float> settledAt_;   // per sample: the share of the way to a new line
    std::vector<Vec2> ownHalfSize_;  // per sample: across and along the route, turned as it is
};

}  // namespace td
