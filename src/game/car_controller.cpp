/*
 * Decides each frame whether a car may move, and leaves the driving itself to its PathFollower.
 * Update ends in either Hold or Release, which pause or resume the follower and set the wheels in
 * the same call, so the two stay in step. The trigger callbacks use the same pair, and both work
 * without a follower.
 */
#include "game/car_controller.h"

#include <algorithm>
#include <string>

#include "game/wheel_rotate.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/reflection.h"
#include "platform/engine/transform.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics.h"
#include "platform/vehicle/path_follower.h"

namespace td {

void CarController::Start() {
    // Replaces whatever the field held, with null when this object has no follower; later uses
    // therefore check it.
    Mover = GetComponent<PathFollower>();
    if (!Mover)
        Debug::LogWarning("CarController: no PathFollower on '" + gameObject().name +
                          "'; it stays where it is");
    if (wheels.size() < kDrivenWheels)
        Debug::LogWarning("CarController: '" + gameObject().name + "' has " +
                          std::to_string(wheels.size()) +
                          " wheels; it stops and starts the ones it has of its 4 driven ones");
    if (!rayCastPoint1)
        Debug::LogError("CarController: no rayCastPoint1 on '" + gameObject().name +
                        "'; it never stops for what is ahead");
}

void CarController::Update() {
    GameObject* sensor = rayCastPoint1.get();
    if (!sensor) {  // sees nothing ahead: a trigger still holds it one frame only
        Release();
        return;
    }
    // The ray starts at the sensor but runs along the car's own forward, so the sensor's rotation
    // does not matter. The inverted bit leaves out just the ignored layer.
    const auto hit = Physics::Raycast(sensor->transform().position(), transform().forward(),
                                      kRayLength, ~LayerBit(kIgnoredLayer));
    if (!hit) {
        Release();
        return;
    }
    if (hit->tag == "AiCar") {
        // The follower may sit on a parent of the object hit. A car ahead at speed 5 gives this
        // one 4, and one at 0.5 gives 0. Release does not restore the earlier speed.
        const PathFollower* ahead = hit->gameObject->GetComponentInParent<PathFollower>();
        // Never below standing still: a follower with a negative speed would
        // reverse along its path into the car behind.
        if (PathFollower* own = Mover.get(); own && ahead)
            own->speed = std::max(0.0f, ahead->speed - kSpeedBelowCarAhead);
    }
    Hold();
}

void CarController::OnTriggerEnter(Collider& other) {
    Debug::Log("Trigger" + other.gameObject().name);
    Hold();
}

void CarController::OnTriggerExit(Collider& other) {
    Debug::Log("Trigger" + other.gameObject().name);
    Release();
}

void CarController::Hold() {
    if (PathFollower* mover = Mover.get()) mover->Pause();
    SetWheelsStopped(true);
}

void CarController::Release() {
    if (PathFollower* mover = Mover.get()) mover->Resume();
    SetWheelsStopped(false);
}

void CarController::SetWheelsStopped(bool stop) {
    // Wheels past the fourth are left alone, and a shorter list or an empty entry is tolerated.
    const size_t driven = std::min<size_t>(wheels.size(), kDrivenWheels);
    for (size_t i = 0; i < driven; ++i)
        if (WheelRotate* wheel = wheels[i].get()) wheel->Stop = stop;
}

TD_REGISTER_COMPONENT(CarController) {
    type.Field("Mover", &CarController::Mover);
    type.Field("wheels", &CarController::wheels);
    type.Field("rayCastPoint1", &CarController::rayCastPoint1);
}

}  // namespace td
