#pragma once
// LevelRoute: on a level object, the route through the level (start,
// checkpoints and flags along the centre line, the finish). It hands the
// route to the autopilot of the car the level flow spawns, so the autopilot
// (`autopilot on`, `drift --level N --autopilot`) drives the level; the car
// is still driven only through its own controls.

#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class WaypointPath;

class LevelRoute : public Component {
  public:
    Ref<WaypointPath> route;
    void Update() override;
};

}  // namespace td
