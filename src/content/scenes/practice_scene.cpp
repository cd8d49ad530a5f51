// "Practice": a free-drive tarmac apron with a closed course of barriers
// (tagged "Edge" for edge drifts; its shape in practice_course.h) painted
// with edge lines and kerbs, tyre walls behind the hairpins, cones
// that a car knocks over, two traffic cars on a loop, the player's car 1
// with its follow camera, and the on-screen driving controls.

#include <algorithm>
#include <cmath>
#include <string>

#include "content/car_factory.h"
#include "content/course/course_dressing.h"
#include "content/drift_meter.h"
#include "content/practice_pause.h"
#include "content/scenes/practice_course.h"
#include "content/speedometer.h"
#include "content/traffic_car.h"
#include "content/traffic_cone.h"
#include "game/kvd_car_controller.h"
#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "platform/vehicle/autopilot.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/car_reset_fade.h"
#include "platform/vehicle/driving_controls_display.h"
#include "platform/vehicle/kvd_camera.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "platform/vehicle/kvd_ui_controller.h"
#include "platform/vehicle/waypoint_path.h"

namespace td {
namespace {

using practice::CourseLine;
using practice::kLaneHalfWidth;

// The collider and the mesh share one size, so what is seen is what is hit. There is no rigidbody,
// so the box doesn't move when struck. `yaw` is in radians about the y axis.
void StaticBox(Scene& scene, const std::string& name, Vec3 pos, Vec3 size, float yaw, Color color,
               const char* tag = "Untagged") {
    GameObject& go = scene.CreateObject(name);
    go.tag = tag;
    go.transform().localPosition = pos;
    go.transform().localRotation = glm::angleAxis(yaw, Vec3(0, 1, 0));
    go.AddComponent<BoxCollider>().size = size;
    auto& mesh = go.AddComponent<MeshRenderer>();
    mesh.shape = MeshShape::Box;
    mesh.size = size;
    mesh.color = color;
}

// Lays one box along each piece between neighbouring points of a closed line. A piece from z 0 to
// z 10 gives a box centred at z 5, 10.3 long, with yaw 0.
void Barriers(Scene& scene, const std::vector<Vec3>& line, const char* name) {
    for (size_t i = 0; i < line.size(); ++i) {
        // The modulo joins the last point back to the first, so the line must not repeat its
        // start.
        const Vec3 a = line[i], b = line[(i + 1) % line.size()];
        const Vec3 d = b - a;
        const float len = glm::length(d);
        // Points almost on top of each other give no dependable direction, so that piece is left
        // out; its number is then missing from the names.
        if (len < 0.5f) continue;
        const bool red = i % 2 == 0;
        // Raised by half its 1 m height to stand on the ground. The extra 0.3 of length makes
        // neighbours overlap, which closes the wedge that would open between them on bends.
        StaticBox(scene, std::string(name) + std::to_string(i), (a + b) * 0.5f + Vec3(0, 0.5f, 0),
                  Vec3(0.6f, 1.0f, len + 0.3f), std::atan2(d.x, d.z),
                  red ? Color(0.85f, 0.1f, 0.1f, 1) : Color(0.95f, 0.95f, 0.95f, 1), "Edge");
    }
}

// The loop as a level's course, for its lines, kerbs and tyre walls: closed
// on its start, where the chequered line is painted.
levels::LevelData DressingData() {
    levels::LevelData data;
    data.file = "practice";
    // Twice the half width, 14 m, so the dressing uses the same lane width as the barriers.
    data.width = 2.0f * kLaneHalfWidth;
    for (const Vec3& p : CourseLine(0.0f)) data.centreLine.push_back({p.x, p.z});
    // CourseLine leaves the closing point out, while this data closes the loop by repeating the
    // first point at the end.
    data.centreLine.push_back(data.centreLine.front());
    data.finish = {practice::kStart.x, practice::kStart.z};
    return data;
}

const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};

// Adds one driving control: a translucent square whose KVD_UIController carries the button type.
// `label` serves both as the object's name and as the visible text.
void Button(Scene& scene, Transform& canvas, const char* label, ButtonType type, Vec2 anchor,
            Vec2 pos) {
    GameObject& go = ui::AddImage(scene, label, canvas.gameObject(),
                                  ui::At(anchor, pos, {130.0f, 130.0f}), Color(1, 1, 1, 0.35f))
                         .gameObject();
    go.AddComponent<KVD_UIController>()._buttonType = type;
    ui::AddText(scene, "Label", go, ui::Stretch(), label, 26, kWhite);
}

// The pause panel, closed: a title and three buttons bound to the pause.
GameObject& PausePanel(Scene& scene, Transform& canvas, PracticePause& pause) {
    GameObject& panel =
        ui::AddImage(scene, "PausePanel", canvas.gameObject(), ui::Centered({0, 0}, {420, 380}),
                     Color(0.08f, 0.09f, 0.11f, 0.88f))
            .gameObject();
    ui::AddText(scene, "Title", panel, ui::At({0.5f, 1}, {0, -50}, {380, 60}), "Paused", 40,
                kWhite);
    // The two arrays are paired by index and must keep the same order: "Reset" shows on the button
    // that calls ResetCar.
    const char* labels[3] = {"Resume", "Reset", "Quit"};
    const char* methods[3] = {"Resume", "ResetCar", "Quit"};
    for (int i = 0; i < 3; ++i) {
        // `td::` is needed because plain `Button` here means the function above, not the class.
        // The buttons sit at -130, -210 and -290, 64 high with 16 between them, and end at -322
        // inside the 380-high panel.
        td::Button& b = ui::AddButton(
            scene, std::string(labels[i]) + "Button", panel,
            ui::At({0.5f, 1}, {0, -130.0f - 80.0f * static_cast<float>(i)}, {300, 64}),
            Color(1, 1, 1, 0.85f));
        b.onClick.AddBinding(pause, methods[i]);
        ui::AddText(scene, "Label", b.gameObject(), ui::Stretch(), labels[i], 30,
                    Color(0.1f, 0.1f, 0.12f, 1));
    }
    panel.SetActive(false);
    return panel;
}

// The order matters: the routes come before the cars that hold pointers to them, and the player's
// car before the camera, drift meter, fade, pause and scene manager, which take its controller.
void BuildPracticeScene(Scene& scene) {
    auto& settings = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
    settings.skyMaterial = "Airport";
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().directional = true;

    GameObject& apron = scene.CreateObject("Apron");
    // The collider is 1 m thick, so sinking it by 0.5 puts its top at y 0. The visible plane is a
    // child raised by the same 0.5 and lies exactly on that top.
    apron.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
    apron.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);
    GameObject& surface = scene.CreateObject("Surface", &apron.transform());
    surface.transform().localPosition = Vec3(0.0f, 0.5f, 0.0f);
    auto& tarmac = surface.AddComponent<MeshRenderer>();
    tarmac.shape = MeshShape::Plane;
    tarmac.size = Vec3(400.0f, 1.0f, 400.0f);
    tarmac.color = Color(0.22f, 0.23f, 0.25f, 1.0f);
    tarmac.material = MeshMaterial::Asphalt;

    Barriers(scene, CourseLine(kLaneHalfWidth), "OuterBarrier");
    Barriers(scene, CourseLine(-kLaneHalfWidth), "InnerBarrier");
    course::DressCourse(scene, scene.CreateObject("Course"), DressingData());
    int cone = 0;
    for (const Vec3& p : CourseLine(-4.5f)) {  // on the inside of the lane
        // Keeps every sixth point from the third on. The counter has already moved when the name
        // is made, so the cones are called Cone3, Cone9, Cone15 and so on.
        if (cone++ % 6 != 2) continue;
        GameObject& c = scene.CreateObject("Cone" + std::to_string(cone));
        c.tag = "Cone";
        // Half the cone's 0.7 height, so it starts standing on the ground instead of sunk into it.
        c.transform().localPosition = p + Vec3(0.0f, 0.35f, 0.0f);
        // A light body: a car knocks it over and the hit reaches the car's
        // impact events like any other.
        c.AddComponent<Rigidbody>().mass = 3.0f;
        // A box stands in for the cone's shape in collisions, a little narrower than the 0.45 that
        // is drawn.
        c.AddComponent<BoxCollider>().size = Vec3(0.4f, 0.7f, 0.4f);
        c.AddComponent<TrafficCone>();
        auto& mesh = c.AddComponent<MeshRenderer>();
        mesh.shape = MeshShape::Cone;
        mesh.size = Vec3(0.45f, 0.7f, 0.45f);
        mesh.color = Color(1.0f, 0.45f, 0.0f, 1.0f);
    }

    // Traffic: two cars near the outer barrier, against the player's way, so a
    // drift on the racing line swings clear of them.
    GameObject& trafficPath = scene.CreateObject("TrafficPath");
    auto& lane = trafficPath.AddComponent<WaypointPath>();
    // 4.5 m out from the centre leaves 2.5 m to the line of the outer barrier.
    lane.points = CourseLine(4.5f);
    std::reverse(lane.points.begin(), lane.points.end());
    // The first car starts 40 along the path at speed 7, the second at 120 with speed 9. Only the
    // second gets its own colour; the first keeps the default of TrafficCarDef.
    for (int i = 0; i < 2; ++i) {
        TrafficCarDef traffic;
        traffic.name = "TrafficCar" + std::to_string(i);
        traffic.path = &lane;
        traffic.speed = 7.0f + 2.0f * static_cast<float>(i);
        traffic.distanceAlong = 80.0f * static_cast<float>(i) + 40.0f;
        if (i == 1) traffic.color = Color(0.9f, 0.8f, 0.2f, 1);
        BuildTrafficCar(scene, traffic);
    }

    // The player's route: the centre line, counter-clockwise.
    GameObject& route = scene.CreateObject("AutopilotRoute");
    auto& line = route.AddComponent<WaypointPath>();
    line.points = CourseLine(0.0f);

    // Find can return null; the car is then built from a default CarDescription, so the scene
    // still gets a player.
    const CarDescription* first = CarCatalog::Find(1);
    CarDescription fallback;
    GameObject& car = BuildCar(scene, first ? *first : fallback, practice::kStart, 0.0f);
    // This line and the next count on BuildCar having put an Autopilot and a KVD_CarControllerV3
    // on the car. Both share the one route, which must live as long as the car.
    car.GetComponent<Autopilot>()->route = &line;
    car.GetComponent<KVD_CarControllerV3>()->resetPath = &line;  // R puts it back on the line

    GameObject& camObj = scene.CreateObject("FollowCamera");
    camObj.AddComponent<Camera>();
    auto& follow = camObj.AddComponent<KVD_Camera>();
    follow.playerCar = car.GetComponent<KVD_CarControllerV3>();

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<RectTransform>();
    canvas.AddComponent<KVD_DashboardInputs>();
    canvas.AddComponent<DrivingControlsDisplay>();
    // Positions count from the lower corners, so the right-hand controls have negative x. Left
    // covers x 45 to 175 and Right 195 to 325, which leaves 20 between them.
    Button(scene, canvas.transform(), "Left", ButtonType::leftBtn, {0, 0}, {110, 110});
    Button(scene, canvas.transform(), "Right", ButtonType::rightBtn, {0, 0}, {260, 110});
    Button(scene, canvas.transform(), "Gas", ButtonType::gas, {1, 0}, {-110, 110});
    Button(scene, canvas.transform(), "Brake", ButtonType::brake, {1, 0}, {-260, 110});
    Button(scene, canvas.transform(), "HandBrake", ButtonType::handBrake, {1, 0}, {-185, 260});
    ui::AddText(scene, "SpeedLabel", canvas, ui::At({0.5f, 0}, {0, 60}, {240, 80}), "", 40, kWhite)
        .gameObject()
        .AddComponent<Speedometer>();
    GameObject& meter = scene.CreateObject("DriftMeter", &canvas.transform());
    meter.AddComponent<RectTransform>().Set(
        RectDef{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -20}, {600, 150}});
    auto& drift = meter.AddComponent<DriftMeter>();
    drift.car = car.GetComponent<KVD_CarControllerV3>();
    // Makes one line of the meter, as high as its font size plus 12. The angle takes 0 to -60, the
    // points start at -62, and the best drift ends at -146, within the meter's 150. The result is
    // a reference to the component in the scene, so its address may be kept after this function
    // ends.
    auto readout = [&](const char* name, float y, int size) -> Text& {
        GameObject& go = scene.CreateObject(name, &meter.transform());
        go.AddComponent<RectTransform>().Set(
            RectDef{{0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, y}, {600, size + 12.0f}});
        auto& t = go.AddComponent<Text>();
        t.fontSize = size;
        return t;
    };
    drift.angleText = &readout("DriftAngle", 0.0f, 48);
    drift.pointsText = &readout("DriftPoints", -62.0f, 36);
    drift.bestText = &readout("BestDrift", -108.0f, 26);
    // Added after the controls and the meter so that it covers them; the pause panel comes later
    // still and stays above it.
    GameObject& fade = ui::AddImage(scene, "ResetFade", canvas, ui::Stretch(), kWhite).gameObject();
    fade.AddComponent<CarResetFade>().car = car.GetComponent<KVD_CarControllerV3>();
    // The panel's buttons bind to the pause and the pause points to the panel, so the component is
    // added first, the panel is built with it, and the pointer is filled in last.
    auto& pause = canvas.AddComponent<PracticePause>();
    pause.car = car.GetComponent<KVD_CarControllerV3>();
    pause.panel = &PausePanel(scene, canvas.transform(), pause);

    // Comes last because it needs the finished car, camera and canvas. It gets the addresses of
    // objects owned by the scene, not of locals.
    auto& manager = scene.CreateObject("VehicleSceneManager").AddComponent<KVD_SceneManager>();
    manager.activePlayerVehicle = car.GetComponent<KVD_CarControllerV3>();
    manager.activePlayerCamera = &follow;
    manager.activePlayerCanvas = &canvas;
}

}  // namespace

// The text is the name this scene is registered under, so code that loads it must use exactly the
// same spelling.
TD_REGISTER_SCENE("Practice", BuildPracticeScene);

}  // namespace td
