#pragma once
// LevelRoute: on a level object, the route through the level (start,
// checkpoints and flags along the centre line, the finish). It hands the
// route to the autopilot of the car the level flow spawns, so the autopilot
// (`autopilot on`, `drift --level N --autopilot`) drives the level; the car
// is still driven only through its own controls.
//
// Every frame it looks out for the level's traffic as a driver would
// (TrafficPlanner): it sees where each traffic car will be over the next
// seconds along its path and picks the line across the track and the speed
// that keep clear of them all, passing a car on the side with room, slowing
// behind one it cannot pass or for one turning round across the track. The
// level's sharper corners are drifted.

#include <vector>

#include "content/traffic_planner.h"
#include "platform/engine/component.h"
#include "platform/engine/math.h"
#include "platform/engine/ref.h"

namespace td {

class Autopilot;
class GameObject;
class WaypointPath;

class LevelRoute : public Component {
  public:
    Ref<WaypointPath> route;
    float trackWidth = 0.0f;               // barrier to barrier, metres
    std::vector<Ref<GameObject>> traffic;  // the level's traffic cars
    float driftMinTurn = 0.5f;             // radians within 20 m: a corner to drift

    void Update() override;

  private:
    void AvoidTraffic(Autopilot& pilot, GameObject& car);

    TrafficPlanner planner_;
    std::vector<TrafficCarState> cars_;  // this frame's, kept so a frame allocates nothing
};

}  // namespace td
