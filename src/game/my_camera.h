#pragma once
// MyCamera: the orbit camera. On a camera object it circles its target
// (`Rotation`), picks a new target where the player taps (`RaysCaster`),
// glides to it, turns slowly by itself when idle, and every `refreshrate`
// seconds looks along its view for an object tagged "obstacle", which it
// fades out while it stands in the view and back in once it does not.

#include "game/cam_rotation.h"
#include "game/camera_rays.h"
#include "platform/engine/component.h"
#include "platform/engine/ref.h"

namespace td {

class Transform;

class MyCamera : public Component {
  public:
    CamRotation Rotation;
    Rays RaysCaster;
    Ref<Transform> hit;       // what the view line meets
    Ref<Transform> obstacle;  // the last obstacle seen in it

    void Start() override;
    void Update() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    // The obstacle check (a repeating timer by this name).
    void check();

  private:
    void RunPass(everyFrameOptions pass);
    void FadeObstacle();

    // A tap in a frame that ran no physics step, for the next step's pick:
    // at 60 frames a second one frame in six has none.
    bool tapPending_ = false;
    long long lastStepFrame_ = -1;
};

}  // namespace td
