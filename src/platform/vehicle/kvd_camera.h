#pragma once
// KVD_Camera: the follow camera of the player car, on an object that carries
// the engine's Camera. Three modes: a scripted cinematic orbit and dolly, the
// third-person chase (smooth, further back and wider with speed, pulled in
// front of walls), and the close wheel view of the garage.

#include "platform/engine/component.h"

namespace td {

class Camera;
class KVD_CarController;

enum class CameraMode { Cinematic = 0, ThirdPerson = 1, WheelView = 2 };

class KVD_Camera : public Component {
  public:
    Ref<KVD_CarController> playerCar;  // empty: the scene manager's car
    CameraMode cameraMode = CameraMode::ThirdPerson;
    float distance = 6.5f;  // chase distance at a standstill, metres
    float height = 2.2f;
    float distanceAtSpeed = 2.5f;  // added at 150 km/h
    float fieldOfView = 55.0f;
    float fieldOfViewAtSpeed = 15.0f;  // added at 150 km/h
    float smoothing = 6.0f;            // 1/s
    // A hit shakes the chase view: metres of shake per m/s of the hit's
    // speed change, fading over about a third of a second.
    float shakePerHit = 0.03f;

    // Cycles the modes; then the Set... calls pick one (the level flow calls
    // ChangeCamera first, then the mode it wants).
    void ChangeCamera();
    void SetCinematic() { SetMode(CameraMode::Cinematic); }
    void SetThirdPerson() { SetMode(CameraMode::ThirdPerson); }
    void SetWheelView() { SetMode(CameraMode::WheelView); }
    void SetMode(CameraMode mode);

    void LateUpdate() override;

  private:
    void Snap();
    Vec3 position_{0.0f};
    Vec3 lookAt_{0.0f};
    float cinematicTime_ = 0.0f;
    bool snapped_ = false;
    float shake_ = 0.0f;  // metres, decaying
    float shakeTime_ = 0.0f;
    int impactsSeen_ = -1;
};

}  // namespace td
