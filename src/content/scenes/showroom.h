#pragma once
// The garage's showroom: a lit turntable in a closed hall with the 20 garage
// cars on it, one shown at a time, and the garage camera, an orbit camera
// (MyCamera) circling the turntable. The cars are the models the game
// drives, built by the car factory and kept as display models: they keep
// their look and their collision box (a tap on the shown car picks it as the
// orbit's target) and lose the driving parts. The root carries the garage's
// free view (GarageFreeView: a drag turns the turntable instead).

#include <array>

#include "platform/engine/ref.h"

namespace td {

class Camera;
class GameObject;
class Scene;

// A car's figures for the garage's figures panel, each 0..1: its share of the
// best of the 20 cars.
struct CarSpec {
    float speed, acceleration, handling, drift;
};

struct Showroom {
    Ref<GameObject> root;
    std::array<Ref<GameObject>, 20> vehicles;  // AllVehicles, slot = car number - 1
    Ref<Camera> garageCamera;                  // carries MyCamera
    Ref<GameObject> directionalLight;
};

// Builds the showroom under one root object ("Showroom"), car 1 shown. The
// directional light is the scene's sun, which the menu turns off in the
// garage; the hall has lights of its own.
Showroom BuildShowroom(Scene& scene);

// From the car's description: speed from its top speed, acceleration from
// its power to weight, handling from its tyres' grip, drift from the angle a
// held drift reaches. A car number outside 1..20 is logged and reads all 0.
CarSpec GarageCarSpec(int carNumber);

}  // namespace td
