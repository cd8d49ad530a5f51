/*
 * Sets up ground and one car in a private engine, then advances it in frames of kStep, so a run's
 * length is counted in steps and not by a clock. The constructor runs one frame before handing the
 * car over. After that, Step writes the inputs and runs a frame, and the readers report the state
 * that frame left. The car and body pointers refer to objects in the engine's scene, so they are
 * good only as long as the rig.
 */
#include "content/handling/handling_rig.h"

#include <cmath>

#include "content/car_factory.h"
#include "game/kvd_car_controller.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"

namespace td {

HandlingRig::HandlingRig(const CarDescription& car, Vec3 position, float yawDegrees) {
    Scene& scene = engine_.scenes().activeScene();
    // Tarmac 500 m wide and 5 km long towards +z, for a top-speed run, in
    // tiles: the wheels' rays miss on one box kilometres across.
    for (float x = -125.0f; x <= 125.0f; x += 250.0f)
        for (float z = -125.0f; z < 5000.0f; z += 250.0f) {
            GameObject& ground = scene.CreateObject("Ground");
            // The box is 1 m thick, so a centre at -0.5 puts its top at y = 0. The tile centres
            // run from z = -125 to 4875, which covers -250 to 5000.
            ground.transform().localPosition = Vec3(x, -0.5f, z);
            ground.AddComponent<BoxCollider>().size = Vec3(250.0f, 1.0f, 250.0f);
        }
    GameObject& go = BuildCar(scene, car, position, yawDegrees);
    car_ = go.GetComponent<KVD_CarControllerV3>();
    body_ = go.GetComponent<Rigidbody>();
    engine_.RunFrame(kStep);  // wakes and starts the car
    time_ = 0.0f;
}

HandlingRig::~HandlingRig() = default;

void HandlingRig::AddWall(Vec3 centre, Vec3 size, float yawDegrees) {
    GameObject& wall = engine_.scenes().activeScene().CreateObject("Wall");
    wall.tag = "Edge";
    // The given centre lies on the ground, so the box is raised by half its height: a 1.2 m wall
    // is centred at 0.6.
    wall.transform().localPosition = centre + Vec3(0.0f, size.y * 0.5f, 0.0f);
    wall.transform().localRotation = glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0));
    wall.AddComponent<BoxCollider>().size = size;
}

void HandlingRig::Step(const CarInputs& in) {
    // All four inputs are overwritten before the frame runs, so nothing carries over from the
    // previous step.
    car_->gasInput = in.throttle;
    car_->brakeInput = in.brake;
    car_->steerInput = in.steer;
    car_->handbrakeInput = in.handbrake;
    engine_.RunFrame(kStep);  // exactly one fixed step
    time_ += kStep;
}

void HandlingRig::Run(const CarInputs& in, float seconds) {
    // Rounded, because a float division may land just under a whole number and truncating would
    // drop a step. With 0.02 s steps, 2 s is 100 steps.
    for (int i = 0, n = static_cast<int>(std::lround(seconds / kStep)); i < n; ++i) Step(in);
}

Vec3 HandlingRig::position() const {
    return car_->transform().position();
}

Vec3 HandlingRig::velocity() const {
    return body_->velocity();
}

Vec3 HandlingRig::forward() const {
    Vec3 f = car_->transform().rotation() * Vec3(0.0f, 0.0f, 1.0f);
    f.y = 0.0f;
    const float len = glm::length(f);
    // A nose pointing straight up or down has no ground direction, so +z stands in for it instead
    // of a division by almost zero.
    return len > 1e-4f ? f / len : Vec3(0.0f, 0.0f, 1.0f);
}

float HandlingRig::planarKmh() const {
    const Vec3 v = velocity();
    return std::sqrt(v.x * v.x + v.z * v.z) * 3.6f;
}

float HandlingRig::forwardKmh() const {
    // In a slide at 90 degrees this reads about 0 while planarKmh still shows the full speed; in
    // reverse it is negative.
    return glm::dot(velocity(), forward()) * 3.6f;
}

float HandlingRig::slipAngle() const {
    const Vec3 v = velocity();
    // Below 1 m/s the direction of travel is too uncertain to give an angle.
    if (v.x * v.x + v.z * v.z < 1.0f) return 0.0f;
    const Vec3 f = forward();
    // Heading minus travel direction, both as yaw with + turning towards
    // the car's right (its +x, where a positive steer points the wheels).
    const float heading = std::atan2(f.x, f.z);
    const float travel = std::atan2(v.x, v.z);
    // Folds the difference into half a turn either way: heading -170 and travel 170 degrees give
    // -340, which becomes +20, nose to the right.
    return std::remainder(heading - travel, 2.0f * kPi);
}

float HandlingRig::rearSlip() const {
    const auto& w = car_->wheels();
    // Wheels 2 and 3 are the rear pair. The mean is signed, so callers wanting the size take the
    // absolute value.
    return 0.5f * (w[2].sidewaysSlip + w[3].sidewaysSlip);
}

float HandlingRig::damage() const {
    return car_->damage;
}

}  // namespace td
