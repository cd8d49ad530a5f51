/*
 * Builds the display floor, the car models made of plain boxes, the sun and the garage camera, and
 * returns references to what the menu has to switch. The models start inactive and the camera
 * disabled, so the caller decides what is shown. Separately, it turns a car's raw figures into bar
 * lengths by comparing them with the rest of the garage. Both parts read one car list, fetched
 * once.
 */
#include "content/scenes/menu_showroom.h"

#include <algorithm>
#include <string>
#include <vector>

#include "content/garage_cars.h"
#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"

namespace td {
namespace {

// The list is fetched on the first call and kept for the life of the program, so the returned
// reference stays valid and later changes to the source aren't picked up.
const std::vector<CarDescription>& Cars() {
    static const std::vector<CarDescription> cars = GarageCars();
    return cars;
}

// `value` placed between the garage's lowest and highest, as 0.15..1.
template <class F>
float Relative(int carNumber, F field) {
    const auto& cars = Cars();
    // Must come before `front()` and the clamp below, which both need at least one car. The 0 lies
    // under the normal minimum of 0.15.
    if (cars.empty()) return 0.0f;
    float lo = field(cars.front()), hi = lo;
    for (const CarDescription& car : cars) {
        lo = std::min(lo, field(car));
        hi = std::max(hi, field(car));
    }
    // Car numbers start at 1. Out-of-range numbers take the nearest car: 0 gives the first, 25 in
    // a garage of 20 gives the last.
    const size_t i =
        static_cast<size_t>(std::clamp(carNumber, 1, static_cast<int>(cars.size())) - 1);
    // With values from 100 to 200, a car at 150 gets t = 0.5 and a bar of 0.575. If all cars are
    // equal the division would be by zero, so they get a full bar instead.
    const float t = hi > lo ? (field(cars[i]) - lo) / (hi - lo) : 1.0f;
    return 0.15f + 0.85f * t;
}

GameObject& Box(Scene& scene, GameObject& parent, const char* name, Vec3 at, Vec3 size,
                Color color) {
    GameObject& box = scene.CreateObject(name, &parent.transform());
    box.transform().localPosition = at;
    MeshRenderer& mesh = box.AddComponent<MeshRenderer>();
    mesh.shape = MeshShape::Box;
    mesh.size = size;
    mesh.color = color;
    return box;
}

GameObject& ShowCar(Scene& scene, GameObject& root, const CarDescription& car) {
    GameObject& model = scene.CreateObject("Car" + std::to_string(car.number), &root.transform());
    model.transform().localPosition = Vec3(0.0f, 0.0f, 0.0f);
    const Vec3 body = car.bodySize;
    const float wheel = car.wheelRadius;
    // Heights scale with the car. For a body 1.0 high on wheels of radius 0.3, the body box spans
    // 0.325 to 0.875 and the cabin 0.85 to 1.25, so they overlap slightly and no gap shows.
    Box(scene, model, "Body", Vec3(0, wheel + body.y * 0.3f, 0),
        Vec3(body.x, body.y * 0.55f, body.z), car.bodyColor);
    Box(scene, model, "Cabin", Vec3(0, wheel + body.y * 0.75f, -body.z * 0.08f),
        Vec3(body.x * 0.8f, body.y * 0.4f, body.z * 0.45f), Color(0.1f, 0.12f, 0.16f, 1.0f));
    for (int side = -1; side <= 1; side += 2)
        for (int end = -1; end <= 1; end += 2)
            Box(scene, model, "Wheel", Vec3(side * body.x * 0.45f, wheel, end * body.z * 0.32f),
                Vec3(0.25f, wheel * 2.0f, wheel * 2.0f), Color(0.05f, 0.05f, 0.06f, 1.0f));
    // The cars all stand on the same spot, so no more than one should be active at a time.
    model.SetActive(false);
    return model;
}

}  // namespace

// The order must match the fields of MenuCarSpec. Acceleration is judged by power per kilogram, so
// a light car can beat a stronger heavy one.
MenuCarSpec MenuCarSpecOf(int carNumber) {
    return {Relative(carNumber, [](const CarDescription& c) { return c.topSpeedKmh; }),
            Relative(carNumber, [](const CarDescription& c) { return c.powerKw / c.massKg; }),
            Relative(carNumber, [](const CarDescription& c) { return c.grip; }),
            Relative(carNumber, [](const CarDescription& c) { return c.maxDriftAngle; })};
}

MenuShowroom BuildMenuShowroom(Scene& scene) {
    MenuShowroom showroom;
    auto& settings = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
    settings.skyMaterial = "Airport";

    GameObject& root = scene.CreateObject("Showroom");
    showroom.root = root;
    // The floor's top lies at y 0, and the turntable rises 0.03 above it, which keeps the two
    // surfaces from flickering into each other.
    Box(scene, root, "Floor", Vec3(0, -0.05f, 0), Vec3(14, 0.1f, 14), Color(0.2f, 0.21f, 0.24f, 1));
    Box(scene, root, "Turntable", Vec3(0, 0.0f, 0), Vec3(7, 0.06f, 7),
        Color(0.32f, 0.33f, 0.38f, 1));
    const auto& cars = Cars();
    // Stops at the shorter of the two lists; with fewer than 20 cars the remaining slots stay
    // empty references.
    for (size_t i = 0; i < showroom.vehicles.size() && i < cars.size(); ++i)
        showroom.vehicles[i] = ShowCar(scene, root, cars[i]);

    GameObject& sun = scene.CreateObject("DirectionalLight");
    sun.transform().SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().directional = true;
    showroom.directionalLight = sun;

    GameObject& cameraObject = scene.CreateObject("GarageCamera");
    cameraObject.transform().localPosition = Vec3(4.2f, 2.0f, -6.2f);
    cameraObject.transform().SetLocalEulerAngles(Vec3(12.0f, -34.0f, 0.0f));
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.depth = 1.0f;
    camera.SetEnabled(false);
    showroom.garageCamera = camera;
    return showroom;
}

}  // namespace td
