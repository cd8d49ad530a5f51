/*
 * Drives the orbit camera by offering three passes per frame cycle: Update, the physics step and
 * LateUpdate. Rotation and RaysCaster each name the pass they run in, and RunPass lets each act
 * only there. Apart from these, a repeating check records what the view line meets, and LateUpdate
 * fades the remembered obstacle according to it.
 */
#include "game/my_camera.h"

#include "platform/engine/game_object.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/reflection.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"

namespace td {

void MyCamera::Start() {
    // The first check comes after one second, then one every `refreshrate` seconds.
    InvokeRepeating("check", 1.0f, RaysCaster.refreshrate);
    Rotation.Start(transform());
}

void MyCamera::check() {
    const Transform& view = transform();
    hit = RaysCaster.castray(view.position(), view.forward());
    Transform* seen = hit.get();
    // `hit` is replaced by every check, but `obstacle` is kept when the view clears, because
    // FadeObstacle still needs it to bring the object back.
    if (seen && seen->gameObject().CompareTag("obstacle")) obstacle = seen;
}

void MyCamera::Update() {
    // Button-down holds only for the frame of the press. If a physics step ran in this frame, its
    // own pick has already seen the tap; otherwise the tap is kept here, or a pick that runs in
    // physics steps would miss it.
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
        // Cleared once a pick has used it, so a kept tap is not picked again on later steps.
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
    using C = CamRotation;
    // Start and Move are overloaded, so the casts select the forms that take a Transform pointer;
    // the calls above pass a reference.
    type.Record("Rotation", &MyCamera::Rotation)
        .Field("Enable", &C::Enable)
        .Field("GetInput", &C::GetInput)
        .Field("Optimizer", &C::Optimizer)
        .Field("Arrange", &C::Arrange)
        .Field("idleRotation", &C::idleRotation)
        .Field("useCurrentLoc", &C::useCurrentLoc)
        .Field("Frame", &C::Frame)
        .Field("targetObject", &C::targetObject)
        .Field("targetOffset", &C::targetOffset)
        .Field("averageDistance", &C::averageDistance)
        .Field("DistanceMinMax", &C::DistanceMinMax)
        .Field("YLimit", &C::YLimit)
        .Field("sensivety", &C::sensivety)
        .Field("zoomSpeed", &C::zoomSpeed)
        .Field("zoomDampening", &C::zoomDampening)
        .Field("idleWait", &C::idleWait)
        .Field("idleSpeed", &C::idleSpeed)
        .Field("RoationMinMax", &C::RoationMinMax)
        .Field("currentDistance", &C::currentDistance)
        .Field("desiredDistance", &C::desiredDistance)
        .Field("currentRotation", &C::currentRotation)
        .Field("desiredRotation", &C::desiredRotation)
        .Field("rotation", &C::rotation)
        .Field("position", &C::position)
        .Field("idleTimer", &C::idleTimer)
        .Field("idleSmooth", &C::idleSmooth)
        .Method("Start", static_cast<void (C::*)(Transform*)>(&C::Start))
        .Method("Move", static_cast<void (C::*)(Transform*)>(&C::Move))
        .Method("ToggleInput", &C::ToggleInput)
        .Method("ToggleEnable", &C::ToggleEnable)
        .Method("SetInput", &C::SetInput)
        .Method("SetEnable", &C::SetEnable);
    type.Record("RaysCaster", &MyCamera::RaysCaster)
        .Field("EventToSend", &Rays::EventToSend)
        .Field("layer", &Rays::layer)
        .Field("Tag", &Rays::Tag)
        .Field("hitted", &Rays::hitted)
        .Field("refreshrate", &Rays::refreshrate)
        .Field("Frame", &Rays::Frame)
        .Method("castray", &Rays::castray);
}

}  // namespace td
