#pragma once
// The menu scene's showroom: the 20 garage cars on a lit floor (one shown at
// a time), the garage camera and the scene's light, and each car's spec
// panel values (0..1) from its real data.

#include <array>

#include "platform/engine/game_object.h"
#include "platform/engine/ref.h"

namespace td {

class Camera;
class Scene;

struct MenuCarSpec {
    float speed, acceleration, handling, drift;
};

struct MenuShowroom {
    Ref<GameObject> root;
    std::array<Ref<GameObject>, 20> vehicles;  // slot = car number - 1
    Ref<Camera> garageCamera;
    Ref<GameObject> directionalLight;
};

MenuShowroom BuildMenuShowroom(Scene& scene);
MenuCarSpec MenuCarSpecOf(int carNumber);

}  // namespace td
