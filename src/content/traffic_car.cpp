/*
 * Assembles one traffic car from a TrafficCarDef as a small tree of objects: the root holds the
 * physics, the path follower and the CarController, and its children hold the body mesh, the
 * wheels and the sensor point. The follower gets its path, speed and start distance here, and the
 * controller gets the wheels and the sensor.
 */
#include "content/traffic_car.h"

#include "game/car_controller.h"
#include "game/wheel_rotate.h"
#include "platform/engine/game_object.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/path_follower.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

constexpr Vec3 kBodySize{1.8f, 1.3f, 4.2f};
constexpr float kRideHeight = 0.65f;  // half the body: its wheels on the road
constexpr float kWheelRadius = 0.34f;

}  // namespace

GameObject& BuildTrafficCar(Scene& scene, const TrafficCarDef& def) {
    GameObject& car = scene.CreateObject(def.name);
    car.tag = "AiCar";
    car.AddComponent<Rigidbody>().isKinematic = true;
    car.AddComponent<BoxCollider>().size = kBodySize;
    auto& mover = car.AddComponent<PathFollower>();
    mover.path = def.path;
    mover.speed = def.speed;
    mover.distanceTravelled = def.distanceAlong;
    mover.height = kRideHeight;
    // The car is put at its start distance right away; with no path only the ride height is added.
    if (def.path) car.transform().localPosition = def.path->PointAt(def.distanceAlong);
    car.transform().localPosition.y += kRideHeight;

    GameObject& look = scene.CreateObject("Body", &car.transform());
    auto& body = look.AddComponent<MeshRenderer>();
    body.shape = MeshShape::CarBody;
    body.size = kBodySize;
    body.color = def.color;

    auto& traffic = car.AddComponent<CarController>();
    // Front wheels first: the car stops and starts wheels 0 to 3.
    const Vec3 wheelAt[4] = {{-0.92f, -0.31f, 1.35f},
                             {0.92f, -0.31f, 1.35f},
                             {-0.92f, -0.31f, -1.35f},
                             {0.92f, -0.31f, -1.35f}};
    for (int i = 0; i < 4; ++i) {
        GameObject& wheel = scene.CreateObject("Wheel" + std::to_string(i), &car.transform());
        wheel.transform().localPosition = wheelAt[i];
        traffic.wheels.push_back(&wheel.AddComponent<WheelRotate>());
        // A square hub cap, so the turning shows.
        GameObject& hub = scene.CreateObject("Hub", &wheel.transform());
        // The cap is 0.04 thick, so shifting it 0.02 outward leaves its inner face on the wheel's
        // centre.
        hub.transform().localPosition = Vec3(wheelAt[i].x < 0 ? -0.02f : 0.02f, 0, 0);
        auto& cap = hub.AddComponent<MeshRenderer>();
        cap.size = Vec3(0.04f, kWheelRadius, kWheelRadius);
        cap.color = Color(0.75f, 0.75f, 0.78f, 1.0f);
    }
    // Just ahead of the bumper, so the ray starts clear of the car's own box.
    GameObject& sensor = scene.CreateObject("RayCastPoint", &car.transform());
    // 4.2 * 0.5 + 0.1 puts it 2.2 ahead of the centre.
    sensor.transform().localPosition = Vec3(0.0f, 0.0f, kBodySize.z * 0.5f + 0.1f);
    traffic.rayCastPoint1 = &sensor;
    return car;
}

}  // namespace td
