/*
 * Assembles a drivable car as one game object with a child for its looks. Both entry points make
 * an object named after the car's number and hand it to AssembleCar, so a placed car and a
 * template carry the same components; they differ in how the object is created and where it
 * stands. Physics, control and sound sit on the parent, the mesh and brake lights on the child.
 */
#include "content/car_factory.h"

#include "content/brake_lights.h"
#include "content/car_models/car_model.h"
#include "game/kvd_car_controller.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_bumper.h"
#include "platform/vehicle/car_simulation.h"
#include "platform/vehicle/car_sounds.h"

namespace td {

namespace {

void AssembleCar(Scene& scene, GameObject& go, const CarDescription& car, Vec3 position,
                 float yawDegrees) {
    go.tag = "Player";
    // The object's origin is the centre of mass; the wheels hang below it.
    const float clearance = GroundClearance(car);
    go.transform().localPosition = position + Vec3(0.0f, clearance, 0.0f);
    go.transform().localRotation = glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0));

    auto& body = go.AddComponent<Rigidbody>();
    body.mass = car.massKg;
    auto& box = go.AddComponent<BoxCollider>();
    const ChassisBox chassis = ChassisBoxOf(car);
    box.size = chassis.size;
    box.center = chassis.center;
    // The body mesh sits on the ground line, wheels included.
    GameObject& look = scene.CreateObject("Body", &go.transform());
    // The child undoes the parent's lift, then rises by half the body's height because the mesh is
    // centred on its box. With a clearance of 0.5 and a height of 1.4 it sits at 0.2, so its
    // underside is at -0.5, level with the given position.
    look.transform().localPosition = Vec3(0.0f, -clearance + car.bodySize.y * 0.5f, 0.0f);
    auto& mesh = look.AddComponent<MeshRenderer>();
    mesh.shape = MeshShape::CarBody;
    // With no current library the plain CarBody shape stays and BrakeLights is left off.
    if (MeshLibrary* library = MeshLibrary::current()) {
        mesh.shape = MeshShape::Custom;
        mesh.mesh = CarModel(*library, car);
        look.AddComponent<BrakeLights>();
    }
    mesh.size = car.bodySize;
    mesh.color = car.bodyColor;
    mesh.castShadow = true;
    auto& controller = go.AddComponent<KVD_CarControllerV3>();
    controller.SetDescription(car);
    go.AddComponent<CarBumper>();
    go.AddComponent<CarSounds>();
    auto& pilot = go.AddComponent<Autopilot>();
    pilot.driving = false;
}

}  // namespace

GameObject& BuildCar(Scene& scene, const CarDescription& car, Vec3 position, float yawDegrees) {
    GameObject& go = scene.CreateObject("PlayerCar" + std::to_string(car.number));
    AssembleCar(scene, go, car, position, yawDegrees);
    return go;
}

GameObject& BuildCarTemplate(Scene& scene, const CarDescription& car) {
    GameObject& go = scene.CreateTemplate("PlayerCar" + std::to_string(car.number));
    AssembleCar(scene, go, car, Vec3(0.0f), 0.0f);
    return go;
}

}  // namespace td
