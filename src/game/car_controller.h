#pragma once
// CarController: a traffic car (tag "AiCar"). Its PathFollower drives it
// along a waypoint path; every frame a ray from the front sensor point
// decides whether it moves: anything within kRayLength ahead (but on
// kIgnoredLayer) holds it and its wheels, and behind another traffic car it
// also falls to that car's speed less kSpeedBelowCarAhead, so a queue
// drifts apart once it clears. Entering or leaving a trigger holds it too,
// only until the next frame's ray finds the way clear.
//
// The game's player car is KVD_CarControllerV3; this is the other car of
// the scenes, the one the player's hits count against.

#include <vector>

#include "platform/engine/component.h"
#include "platform/physics/contact_handler.h"

namespace td {

class GameObject;
class PathFollower;
class WheelRotate;

class CarController : public Component, public IContactHandler {
  public:
    static constexpr float kRayLength = 3.0f;
    // Layer of what traffic sees through (trigger zones on the road, markers).
    static constexpr int kIgnoredLayer = 8;
    static constexpr float kSpeedBelowCarAhead = 1.0f;
    // Wheels 0 to 3 are the driven ones the car stops and starts.
    static constexpr int kDrivenWheels = 4;

    Ref<PathFollower> Mover;  // found on this object at start
    std::vector<Ref<WheelRotate>> wheels;
    Ref<GameObject> rayCastPoint1;  // front sensor point

    void Start() override;
    void Update() override;
    void OnTriggerEnter(Collider& other) override;
    void OnTriggerExit(Collider& other) override;

  private:
    void Hold();
    void Release();
    void SetWheelsStopped(bool stop);
};

}  // namespace td
