#include "content/scenes/game_scene.h"

// "InGameAirPort": the game scene. The 30 levels are built from the level
// files (each a hidden level object with its LevelManager); the level flow
// (GameManager, beside the vehicle package's scene manager) shows the saved
// level and its scenery theme, and spawns the saved car from the 20 garage
// car templates. A level file that does not read leaves the scene empty but
// for the error in the log: no play starts on half a level.

#include <string>
#include <vector>

#include "content/car_factory.h"
#include "content/garage_cars.h"
#include "content/level_builder.h"
#include "content/levels/level_file.h"
#include "content/levels/shipped_levels.h"
#include "content/scenes/result_page.h"
#include "content/scenes/scenery.h"
#include "game/dashboard_builder.h"
#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/look_at_obj.h"
#include "game/play_selection.h"
#include "game/player_controller.h"
#include "game/result.h"
#include "game/timer.h"
#include "menu/loading/scene_list.h"
#include "menu/settings/audio_manager.h"
#include "menu/settings/scene_audio.h"
#include "platform/engine/camera.h"
#include "platform/engine/light.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/ui/text.h"
#include "platform/ui/ui_builder.h"
#include "platform/vehicle/kvd_camera.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "platform/vehicle/steering_wheel_control.h"

namespace td {
namespace {

// Full health of a car: the later garage cars take a little more.
float HealthOf(int carNumber) {
    return 6.0f + static_cast<float>(carNumber) * 0.5f;
}

GameObject& Arrow(Scene& scene, GameObject& car, const char* name, float x) {
    GameObject& arrow = scene.CreateObject(name, &car.transform());
    arrow.transform().localPosition = Vec3(x, 1.2f, 1.8f);
    arrow.AddComponent<LookAtObj>();
    auto& mesh = arrow.AddComponent<MeshRenderer>();
    mesh.shape = MeshShape::Cone;
    mesh.size = Vec3(0.35f, 0.8f, 0.35f);
    mesh.color = Color(1.0f, 0.85f, 0.0f, 1);
    arrow.SetActive(false);
    return arrow;
}

GameObject& PlayerCarTemplate(Scene& scene, const CarDescription& car) {
    GameObject& templ = BuildCarTemplate(scene, car);
    auto& player = templ.AddComponent<PlayerController>();
    player.maximumHelath = HealthOf(car.number);
    player.carController = templ.GetComponent<KVD_CarControllerV3>();
    player.frontLeftArrow = Arrow(scene, templ, "FrontLeftArrow", -0.8f);
    player.frontRightArrow = Arrow(scene, templ, "FrontRightArrow", 0.8f);
    return templ;
}

}  // namespace

void BuildGameScene(Scene& scene, const std::vector<levels::ShippedLevelFile>& levelFiles) {
    std::vector<levels::LevelData> levelData;
    try {
        for (const levels::ShippedLevelFile& file : levelFiles)
            levelData.push_back(levels::ParseLevelFile(file.name, file.text));
    } catch (const levels::LevelFileError& e) {
        Debug::LogError(std::string("InGameAirPort: ") + e.what());
        return;
    }

    auto& settings = scene.CreateObject("RenderSettings").AddComponent<RenderSettings>();
    settings.skyMaterial = "Airport";
    GameObject& sun = scene.CreateObject("Sun");
    sun.transform().SetLocalEulerAngles(Vec3(50.0f, -30.0f, 0.0f));
    sun.AddComponent<Light>().directional = true;

    GameObject& flowObject = scene.CreateObject("GameManager");
    flowObject.AddComponent<KVD_SceneManager>();
    auto& flow = flowObject.AddComponent<GameManager>();
    flow.skyBoxes = {"Airport", "Desert", "City"};  // entry 0 airport, 1 desert, 2 city
    for (const levels::LevelData& level : levelData)
        flow.Levels.push_back(BuildLevel(scene, level));
    // Each theme keeps clear the courses of the levels that show it.
    SceneryLayout airport1, airport2, desert1, desert2;
    for (const levels::LevelData& level : levelData) {
        switch (ThemeOfLevel(level.level)) {
            case SceneryTheme::airPortTheme1:
                airport1.KeepClear(level);
                break;
            case SceneryTheme::airPortTheme2:
                airport2.KeepClear(level);
                break;
            case SceneryTheme::desertTheme1:
                desert1.KeepClear(level);
                break;
            case SceneryTheme::desertTheme2:
                desert2.KeepClear(level);
                break;
            case SceneryTheme::None:
                break;
        }
    }
    flow.airPortTheme1 = BuildAirportTheme(scene, "airPortTheme1", 1, airport1);
    flow.airPortTheme2 = BuildAirportTheme(scene, "airPortTheme2", 2, airport2);
    flow.desertTheme1 = BuildDesertTheme(scene, "desertTheme1", 1, desert1);
    flow.desertTheme2 = BuildDesertTheme(scene, "desertTheme2", 2, desert2);
    for (const CarDescription& car : GarageCars())
        flow.playerVehicles.push_back(PlayerCarTemplate(scene, car));
    // The driving loop from the level start, the sting at the finish, the
    // jingle with the result page; the star and flag chimes.
    flow.audioManager = BuildGameAudio(scene);

    GameObject& cameraObject = scene.CreateObject("FollowCamera");
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<KVD_Camera>();

    DashboardParts parts = BuildDashboard(scene);
    // The wheel of the steering-wheel control type, above the steering
    // buttons (which the first-play tutorial asks for, whatever the type).
    if (GameObject* controls = parts.dashboard.controllerButtons.get())
        BuildSteeringWheel(scene, *controls, ui::At({0, 0}, {188, 330}, {180, 180}));
    parts.timeDisplay.gameObject().AddComponent<Timer>();
    Result& result = AddResultPage(scene, parts.dashboard.gameObject());
    parts.dashboard.resultPage = result.gameObject();
}

namespace {

void BuildShippedGameScene(Scene& scene) {
    BuildGameScene(scene, levels::ShippedLevelFiles());
}

}  // namespace

TD_REGISTER_SCENE(kGameScene, BuildShippedGameScene);

}  // namespace td
