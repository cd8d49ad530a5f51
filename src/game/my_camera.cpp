#include "game/my_camera.h"

#include "platform/engine/game_object.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace td {

void MyCamera::Start() {
    InvokeRepeating("check", 1.0f, RaysCaster.refreshrate);
    Rotation.Start(transform());
}

void MyCamera::check() {
    const Transform& view = transform();
    hit = RaysCaster.castray(view.position(), view.forward());
    Transform* seen = hit.get();
    if (seen && seen->gameObject().CompareTag("obstacle")) obstacle = seen;
}

void MyCamera::Update() {
    if (RaysCaster.Frame == everyFrameOptions::EveryPhysicsStep &&
        PointerInput::GetMouseButtonDown(0) && lastStepFrame_ != Time::frameCount())
        tapPending_ = true;
    RunPass(everyFrameOptions::EveryFrame);
}

void MyCamera::FixedUpdate() {
    lastStepFrame_ = Time::frameCount();
    RunPass(everyFrameOptions::EveryPhysicsStep);
}

void MyCamera::LateUpdate() {
    FadeObstacle();
    RunPass(everyFrameOptions::AfterEveryFrame);
}

void MyCamera::RunPass(everyFrameOptions pass) {
    if (Rotation.Frame == pass) Rotation.Move(transform());
    if (RaysCaster.Frame == pass) {
        RaysCaster.Pick(Rotation, PointerInput::GetMouseButtonDown(0) || tapPending_);
        tapPending_ = false;
    }
}

void MyCamera::FadeObstacle() {
    Transform* faded = obstacle.get();
    if (!faded) return;
    auto* mesh = faded->gameObject().GetComponentInChildren<MeshRenderer>(true);
    if (!mesh) return;
    const float target = hit.Peek() == faded ? 0.0f : 1.0f;
    mesh->transparency = Lerp(mesh->transparency, target, 2.0f * Time::deltaTime());
}

TD_REGISTER_COMPONENT(MyCamera) {
    type.Field("hit", &MyCamera::hit);
    type.Field("obstacle", &MyCamera::obstacle);
    type.Method("check", &MyCamera::check);
}

}  // namespace td
