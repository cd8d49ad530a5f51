#pragma once
// KVD_SceneManager: knows the active player car, the player's follow camera
// and the dashboard, and drives the active car from the player's controls
// every frame (unless its autopilot is driving). In the scene named "Menu" it
// takes the first car it finds.

#include "platform/engine/component.h"

namespace td {

class GameObject;
class KVD_Camera;
class KVD_CarControllerV3;

class KVD_SceneManager : public Component {
  public:
    KVD_CarControllerV3* activePlayerVehicle = nullptr;
    KVD_Camera* activePlayerCamera = nullptr;
    GameObject* activePlayerCanvas = nullptr;  // the dashboard's canvas object

    static KVD_SceneManager* Instance();  // the most recently started one
    void RegisterPlayer(KVD_CarControllerV3* car);
    // Scenes name their menu "Menu"; there the first car found is taken.
    static bool IsMenuScene(const GameObject& anyObject);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace td
