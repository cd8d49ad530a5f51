/*
 * Drives a real engine for each test: SetUp resets the log and preferences, registers the course
 * once, loads it and runs two frames, and TearDown destroys the engine. The helpers look objects
 * up by path in the loaded scenes, or through the display's static instance, on every call, so
 * they need a loaded course and follow a reload. Time moves only when a test calls Frames.
 */
#pragma once
// A small course for the dashboard's tests: ground, the player's car, the
// package's scene manager and the dashboard as BuildDashboard makes it. It is
// a scene of the build ("DashboardTestCourse"), so a restart can reload it.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "game/dashboard_builder.h"
#include "game/data/game_data.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/button.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_description.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"
#include "platform/vehicle/kvd_scene_manager.h"

namespace td::testing {

inline constexpr const char* kDashboardCourse = "DashboardTestCourse";
inline constexpr float kSavedVolume = 0.4f;

inline void BuildDashboardCourse(Scene& scene) {
    GameObject& ground = scene.CreateObject("Ground");
    // The ground box is 1 high, so lowering its centre by 0.5 puts its top at y = 0, the level the
    // car's clearance is measured from.
    ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
    ground.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);

    const CarDescription car;
    GameObject& carObject = scene.CreateObject("PlayerCar");
    carObject.transform().localPosition = Vec3(0.0f, GroundClearance(car), 0.0f);
    carObject.AddComponent<Rigidbody>().mass = car.massKg;
    // Full width and length but half the body's height: a body of (2, 1.4, 4) gets a box of (2,
    // 0.7, 4).
    carObject.AddComponent<BoxCollider>().size = car.bodySize * Vec3(1.0f, 0.5f, 1.0f);
    auto& controller = carObject.AddComponent<KVD_CarControllerV3>();
    controller.SetDescription(car);

    DashboardParts parts = BuildDashboard(scene);
    auto& manager = scene.CreateObject("VehicleSceneManager").AddComponent<KVD_SceneManager>();
    // The manager is linked last because it needs both the car's controller and the canvas object
    // BuildDashboard has just made.
    manager.activePlayerVehicle = controller;
    manager.activePlayerCanvas = parts.dashboard.gameObject();
}

class DashboardTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
        // The registration is static and outlasts the engine, so only the first test to get here
        // makes it.
        if (!SceneManager::HasScene(kDashboardCourse))
            SceneManager::RegisterScene(kDashboardCourse, BuildDashboardCourse);
        engine = std::make_unique<Engine>();
        // As the menu leaves it before a play.
        PlayerPrefs::SetFloat(GameData::soundVolume, kSavedVolume);
        PlayerPrefs::SetString(GameData::firstTimeTutorial, kTrue);
        // Matches the saved preference, so listener and preference agree on 0.4 before the scene
        // loads.
        AudioListener::SetVolume(kSavedVolume);
        engine->scenes().LoadScene(kDashboardCourse);
        Frames(2);
    }
    void TearDown() override { engine.reset(); }

    void Frames(int n) {
        // Fixed steps of 1/60 s make waits repeatable: Frames(30) is half a second of real time,
        // whatever the time scale.
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    KVD_UIDashboardDisplay& dashboard() { return *KVD_UIDashboardDisplay::_instance; }
    GameObject& Find(std::string_view path) {
        GameObject* g = engine->scenes().Find(path);
        if (!g) ADD_FAILURE() << "no object at " << path;
        return *g;
    }
    Button& ButtonAt(std::string_view path) { return *Find(path).GetComponent<Button>(); }
    const std::string& activeScene() { return engine->scenes().activeSceneName(); }

    std::unique_ptr<Engine> engine;
};

inline constexpr const char* kPauseButton = "/DashboardCanvas/TopButtons/PauseBtn";
inline constexpr const char* kResumeButton = "/DashboardCanvas/PausePage/Panel/Body/ResumeBtn";
inline constexpr const char* kRestartButton = "/DashboardCanvas/PausePage/Panel/Body/RestartBtn";
inline constexpr const char* kHomeButton = "/DashboardCanvas/PausePage/Panel/Body/HomeBtn";

}  // namespace td::testing
