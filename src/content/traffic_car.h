#pragma once
// Builds a traffic car (tag "AiCar") on a waypoint path: a kinematic body
// and its box, the path follower, the traffic CarController with its front
// sensor point just ahead of the bumper, four wheels with spinning hubs,
// and the body mesh.

#include <string>

#include "platform/engine/math.h"

namespace td {

class GameObject;
class Scene;
class WaypointPath;

struct TrafficCarDef {
    std::string name = "TrafficCar";
    WaypointPath* path = nullptr;
    float speed = 8.0f;          // m/s along the path
    float distanceAlong = 0.0f;  // where on the path it starts, metres
    Color color{0.2f, 0.6f, 0.9f, 1.0f};
};

GameObject& BuildTrafficCar(Scene& scene, const TrafficCarDef& def);

}  // namespace td
