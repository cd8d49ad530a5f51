#pragma once
// Builds a drivable car object: rigid body, chassis box, body mesh, the car
// controller, its bumper, its sounds and an autopilot (off until asked).

#include "platform/engine/math.h"

namespace td {

class GameObject;
class Scene;
struct CarDescription;

GameObject& BuildCar(Scene& scene, const CarDescription& car, Vec3 position, float yawDegrees);

// The same car as a template (Scene::CreateTemplate), for the game scene's
// playerVehicles: the level flow instantiates it at the level's start point.
GameObject& BuildCarTemplate(Scene& scene, const CarDescription& car);

}  // namespace td
