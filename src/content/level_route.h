#pragma once
// LevelRoute: on a level object, the route through the level (start,
// checkpoints and flags along the centre line, the finish). It hands the
// route to the autopilot of the car the level flow spawns, so the autopilot
// (`autopilot on`, `drift --level N --autopilot`) drives the level; the car
// is still driven only through its own controls.
//
// Every frame it looks out for the level's traffic as a driver would: a
// traffic car ahead on the line the car drives is passed on the side with
// room, or followed at its speed when the track has no room beside it; one
// crossing the track ahead (turning round at the end of its stretch) is
// waited for. The level's sharper corners are drifted.

#include <vector>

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
    void AvoidTraffic(Autopilot& pilot, Vec3 carPosition);

    std::vector<Vec3> lastTraffic_;  // positions a frame ago, for their speeds
};

}  // namespace td
