#pragma once
// KVD_SceneManager: knows the active player car, the player's follow camera
// and the dashboard, and drives the active car from the player's controls
// every frame (unless its autopilot is driving). Where the scene sets
// `findPlayerVehicle` (the game's menu does) it takes the first car it finds
// when none is set.

#include "platform/engine/component.h"

namespace td {

class GameObject;
class KVD_Camera;
class KVD_CarController;

class KVD_SceneManager : public Component {
  public:
    Ref<KVD_CarController> activePlayerVehicle;
    Ref<KVD_Camera> activePlayerCamera;
    Ref<GameObject> activePlayerCanvas;  // the dashboard's canvas object
    bool findPlayerVehicle = false;      // at start, take the first car found

    static KVD_SceneManager* Instance();  // the most recently started one
    void RegisterPlayer(KVD_CarController* car);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace td
