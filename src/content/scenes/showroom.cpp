#include "content/scenes/showroom.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/car_factory.h"
#include "content/garage_cars.h"
#include "content/garage_free_view.h"
#include "game/input_controller_mobile.h"
#include "game/my_camera.h"
#include "game/rotation_controller.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_library.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/object.h"
#include "platform/engine/pointer_input.h"
#include "platform/engine/scene.h"
#include "platform/engine/wheel_tracks.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_bumper.h"
#include "platform/vehicle/car_sounds.h"
#include "platform/vehicle/kvd_car_controller.h"

namespace td {
namespace {

constexpr int kCars = 20;
constexpr int kPickLayer = 8;              // the orbit camera picks "Player" on layer 8
constexpr float kTurntableRadius = 3.4f;   // metres
constexpr float kTurntableHeight = 0.16f;  // its top is where the tyres stand
constexpr float kHallHalf = 16.0f;         // the hall's walls stand this far out
constexpr float kHallHeight = 9.0f;
constexpr float kCarYaw = 210.0f;  // nose towards the camera's opening view

GameObject& Shape(Scene& scene, const char* name, Transform& parent, MeshShape shape, Vec3 at,
                  Vec3 size, Color color) {
    GameObject& go = scene.CreateObject(name, &parent);
    go.transform().localPosition = at;
    auto& mesh = go.AddComponent<MeshRenderer>();
    mesh.shape = shape;
    mesh.size = size;
    mesh.color = color;
    return go;
}

// The floor, the turntable and a closed hall round it, with light panels on
// the walls and overhead. The hall's surfaces are planes facing in: seen
// from inside only, and casting no shadow over the floor.
void BuildHall(Scene& scene, Transform& root) {
    GameObject& floor = Shape(scene, "Floor", root, MeshShape::Plane, Vec3(0.0f),
                              Vec3(2 * kHallHalf, 1, 2 * kHallHalf), Color(0.16f, 0.17f, 0.19f, 1));
    floor.GetComponent<MeshRenderer>()->material = MeshMaterial::Concrete;
    floor.AddComponent<BoxCollider>().size = Vec3(2 * kHallHalf, 0.02f, 2 * kHallHalf);
    Shape(scene, "TurntableRim", root, MeshShape::Cylinder, Vec3(0, kTurntableHeight * 0.45f, 0),
          Vec3(2 * kTurntableRadius + 0.3f, kTurntableHeight * 0.9f, 2 * kTurntableRadius + 0.3f),
          Color(0.75f, 0.77f, 0.8f, 1));
    const Color wall(0.28f, 0.3f, 0.34f, 1);
    const Color panel(0.95f, 0.96f, 1.0f, 1);
    const Quat faceIn = glm::angleAxis(glm::radians(-90.0f), Vec3(1, 0, 0));
    for (int side = 0; side < 4; ++side) {
        const Quat turn =
            glm::angleAxis(glm::radians(static_cast<float>(side) * 90.0f), Vec3(0, 1, 0));
        GameObject& w = Shape(scene, "Wall", root, MeshShape::Plane,
                              turn * Vec3(0, kHallHeight * 0.5f, kHallHalf),
                              Vec3(2 * kHallHalf, 1, kHallHeight), wall);
        w.transform().localRotation = turn * faceIn;
        for (int i = -1; i <= 1; ++i) {
            GameObject& p = Shape(
                scene, "LightPanel", root, MeshShape::Plane,
                turn * Vec3(static_cast<float>(i) * 9.0f, kHallHeight * 0.62f, kHallHalf - 0.05f),
                Vec3(5.0f, 1, 0.5f), panel);
            p.transform().localRotation = turn * faceIn;
            p.GetComponent<MeshRenderer>()->material = MeshMaterial::Light;
        }
    }
    const Quat faceDown = glm::angleAxis(glm::radians(180.0f), Vec3(1, 0, 0));
    GameObject& ceiling =
        Shape(scene, "Ceiling", root, MeshShape::Plane, Vec3(0, kHallHeight, 0),
              Vec3(2 * kHallHalf, 1, 2 * kHallHalf), Color(0.12f, 0.12f, 0.14f, 1));
    ceiling.transform().localRotation = faceDown;
    for (int i = -1; i <= 1; ++i) {
        GameObject& strip = Shape(scene, "CeilingLight", root, MeshShape::Plane,
                                  Vec3(static_cast<float>(i) * 2.4f, kHallHeight - 0.05f, 0),
                                  Vec3(0.8f, 1, 7.0f), panel);
        strip.transform().localRotation = faceDown;
        strip.GetComponent<MeshRenderer>()->material = MeshMaterial::Light;
    }
}

template <class T>
void DestroyAll(GameObject& car) {
    for (T* c : car.GetComponentsInChildren<T>(true)) Object::Destroy(*c);
}

// The factory's car with its driving parts taken off: no body, simulation,
// bumper, sounds or autopilot, so a shown car stands still and costs a frame
// only its meshes. Its collision box stays, as a static collider to tap.
GameObject& DisplayCar(Scene& scene, const CarDescription& car, Transform& workshop) {
    GameObject& templ = BuildCarTemplate(scene, car);
    GameObject& model = Object::Instantiate(templ, &workshop);
    Object::Destroy(templ);
    DestroyAll<KVD_CarController>(model);
    DestroyAll<CarBumper>(model);
    DestroyAll<CarSounds>(model);
    DestroyAll<Autopilot>(model);
    DestroyAll<AudioSource>(model);
    DestroyAll<Rigidbody>(model);
    DestroyAll<WheelTracks>(model);
    model.layer = kPickLayer;
    // The factory puts the car's origin at its centre of mass over the
    // ground; here the ground is the turntable's top.
    model.transform().localPosition = Vec3(0, GroundClearance(car) + kTurntableHeight, 0);
    model.transform().localRotation = glm::angleAxis(glm::radians(kCarYaw), Vec3(0, 1, 0));
    return model;
}

}  // namespace

Showroom BuildShowroom(Scene& scene) {
    Showroom room;
    GameObject& root = scene.CreateObject("Showroom");
    room.root = &root;

    GameObject& sun = scene.CreateObject("DirectionalLight", &root.transform());
    sun.transform().SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().directional = true;
    room.directionalLight = &sun;
    // The hall's own light, for the garage while the sun is off; with both
    // on, the sun (the first light) is the one drawn.
    GameObject& hallLight = scene.CreateObject("HallLight", &root.transform());
    hallLight.transform().SetLocalEulerAngles(Vec3(62.0f, 25.0f, 0.0f));
    auto& key = hallLight.AddComponent<Light>();
    key.color = Color(1.0f, 0.98f, 0.95f, 1.0f);
    key.intensity = 1.1f;

    BuildHall(scene, root.transform());

    // The turntable carries the cars; turning it turns the shown car.
    GameObject& turntable = scene.CreateObject("Turntable", &root.transform());
    Shape(scene, "TurntableTop", turntable.transform(), MeshShape::Cylinder,
          Vec3(0, kTurntableHeight * 0.5f, 0),
          Vec3(2 * kTurntableRadius, kTurntableHeight, 2 * kTurntableRadius),
          Color(0.45f, 0.47f, 0.52f, 1));
    // Each car is put together under a hidden workshop, so none of its
    // driving parts ever wakes, then rolled onto the turntable.
    GameObject& workshop = scene.CreateObject("Workshop", &root.transform());
    workshop.SetActive(false);
    const std::vector<CarDescription> cars = GarageCars();
    for (int i = 0; i < kCars && i < static_cast<int>(cars.size()); ++i) {
        GameObject& car = DisplayCar(scene, cars[static_cast<size_t>(i)], workshop.transform());
        car.SetActive(i == 0);
        car.transform().SetParent(&turntable.transform());
        room.vehicles[static_cast<size_t>(i)] = &car;
    }
    Object::Destroy(workshop);

    // The orbit's centre: the middle of a car standing on the turntable.
    GameObject& centre = scene.CreateObject("OrbitCentre", &root.transform());
    centre.transform().localPosition = Vec3(0, 0.8f, 0);

    GameObject& cam = scene.CreateObject("GarageCamera", &root.transform());
    auto& camera = cam.AddComponent<Camera>();
    camera.fieldOfView = 50.0f;
    auto& orbit = cam.AddComponent<MyCamera>();
    orbit.Rotation.targetObject = &centre.transform();
    // Moved after every frame rather than every physics step, so the view
    // follows the pointer at the frame rate.
    orbit.Rotation.Frame = everyFrameOptions::AfterEveryFrame;
    orbit.RaysCaster.Frame = everyFrameOptions::AfterEveryFrame;
    // The opening view: the orbit's own starting angles and distance.
    const Vec2 angles = orbit.Rotation.RoationMinMax;
    const Quat look = QuatFromEuler(Vec3(angles.y, angles.x, 0.0f));
    cam.transform().localRotation = look;
    cam.transform().localPosition =
        centre.transform().localPosition -
        (look * Vec3(0, 0, 1) * orbit.Rotation.averageDistance + orbit.Rotation.targetOffset);
    room.garageCamera = &camera;

    // The free view turns the turntable by touch aiming: about the up axis
    // only, all the way round.
    auto& table = turntable.AddComponent<RotationController>();
    table.clamXMin = -360.0f;
    table.clamXMax = 360.0f;
    table.clamYMin = -360.0f;
    table.clamYMax = 360.0f;
    table.minimumY = table.maximumY = 0.0f;
    auto& touch = turntable.AddComponent<InputControllerMobile>();
    touch.touchAim =
        TouchScreenVal(Vec4(0.0f, 0.0f, PointerInput::kScreenWidth, PointerInput::kScreenHeight),
                       TouchPosition::TopLeft);
    touch.SetEnabled(false);
    auto& freeView = root.AddComponent<GarageFreeView>();
    freeView.orbitCamera = &orbit;
    freeView.aiming = &touch;
    freeView.turntable = &table;
    return room;
}

CarSpec GarageCarSpec(int carNumber) {
    const std::vector<CarDescription> cars = GarageCars();
    if (carNumber < 1 || carNumber > static_cast<int>(cars.size())) {
        Debug::LogError("GarageCarSpec: no car " + std::to_string(carNumber) + " (cars are 1 to " +
                        std::to_string(cars.size()) + ")");
        return {0.0f, 0.0f, 0.0f, 0.0f};
    }
    auto figures = [](const CarDescription& c) {
        return CarSpec{c.topSpeedKmh, c.powerKw / c.massKg, c.grip, c.maxDriftAngle};
    };
    CarSpec best{0.0f, 0.0f, 0.0f, 0.0f};
    for (const CarDescription& c : cars) {
        const CarSpec f = figures(c);
        best = {std::max(best.speed, f.speed), std::max(best.acceleration, f.acceleration),
                std::max(best.handling, f.handling), std::max(best.drift, f.drift)};
    }
    const CarSpec f = figures(cars[static_cast<size_t>(carNumber - 1)]);
    auto share = [](float v, float top) {
        return top > 0.0f ? std::clamp(v / top, 0.0f, 1.0f) : 0.0f;
    };
    return {share(f.speed, best.speed), share(f.acceleration, best.acceleration),
            share(f.handling, best.handling), share(f.drift, best.drift)};
}

}  // namespace td
