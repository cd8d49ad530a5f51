/*
 * Keeps the current manager in a file-wide pointer and passes the driver's controls to its active
 * car each frame. Awake and Start claim the pointer, and Start also fills in a missing car or
 * camera. RegisterPlayer changes the car later, for manager and camera together.
 */
#include "platform/vehicle/kvd_scene_manager.h"

#include "platform/engine/object.h"
#include "platform/engine/reflection.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/driver_input.h"
#include "platform/vehicle/kvd_camera.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {
namespace {
KVD_SceneManager* g_instance = nullptr;
}

KVD_SceneManager* KVD_SceneManager::Instance() {
    return g_instance;
}

void KVD_SceneManager::Awake() {
    g_instance = this;
}

void KVD_SceneManager::Start() {
    g_instance = this;
    if (!activePlayerVehicle && findPlayerVehicle)
        activePlayerVehicle = Object::FindObjectOfType<KVD_CarController>();
    if (!activePlayerCamera) activePlayerCamera = Object::FindObjectOfType<KVD_Camera>();
    // A camera that already has a car keeps it here, while RegisterPlayer replaces it.
    if (activePlayerCamera && activePlayerVehicle && !activePlayerCamera->playerCar)
        activePlayerCamera->playerCar = activePlayerVehicle;
}

void KVD_SceneManager::RegisterPlayer(KVD_CarController* car) {
    activePlayerVehicle = car;
    if (activePlayerCamera) activePlayerCamera->playerCar = car;
}

void KVD_SceneManager::Update() {
    KVD_CarController* car = activePlayerVehicle.get();
    if (!car || !car->isActiveAndEnabled()) return;
    const Autopilot* pilot = car->GetComponent<Autopilot>();
    // An autopilot that is disabled or not driving leaves the car to the player.
    if (pilot && pilot->isActiveAndEnabled() && pilot->driving) return;
    DriverInput::Apply(*car);
}

void KVD_SceneManager::OnDestroy() {
    // Destroying an older manager must not clear the pointer a newer one has taken.
    if (g_instance == this) g_instance = nullptr;
}

TD_REGISTER_COMPONENT(KVD_SceneManager) {
    type.Field("activePlayerVehicle", &KVD_SceneManager::activePlayerVehicle);
    type.Field("activePlayerCamera", &KVD_SceneManager::activePlayerCamera);
    type.Field("activePlayerCanvas", &KVD_SceneManager::activePlayerCanvas);
    type.Field("findPlayerVehicle", &KVD_SceneManager::findPlayerVehicle);
}

}  // namespace td
