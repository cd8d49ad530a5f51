/*
 * Supplies a complete playable scene and a GoogleTest fixture that runs it. The suite registers
 * the scene builder once under a name; Play then writes the chosen level and car to the
 * preferences, creates a fresh engine and loads that scene, so the game's own start-up code makes
 * its choices from the preferences. The accessors read the running game's singletons and are
 * therefore usable only after Play. Time moves just when a test calls Frames or RunUntil, in steps
 * of a sixtieth of a second, and TearDown destroys the engine again.
 */
#pragma once
// A small game scene for the level flow's tests, built the way the real one
// is laid out: a GameManager with the package's scene manager on one object,
// four levels (each a hidden root with its LevelManager, start point and
// tutorial arrow), the four scenery themes, two car templates, a follow
// camera, a dashboard with its panels and the five driving controls, and the
// level timer's display in a top bar. The framework objects are there too,
// so page reports reach the facade.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <string>

#include "framework/framework_objects.h"
#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_manager.h"
#include "game/timer.h"
#include "menu/settings/audio_manager.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_source.h"
#include "platform/engine/camera.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/prefs/player_prefs.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/kvd_camera.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace td::testing {

inline constexpr int kTestLevels = 4;
inline constexpr const char* kTestMenuScene = "Menu";

// Where each level's car starts.
inline Vec3 StartOf(int level) {
    // Levels are numbered from 1 and lie 10 m apart along x, so level 2 starts at x = 20 and a
    // car's position tells which level's start was used.
    return Vec3(10.0f * static_cast<float>(level), 0.6f, 0.0f);
}

// Called by the scene manager when the registered scene is loaded. References are assigned
// directly to the components' public fields, so a field left out here stays empty in the tests.
inline void BuildLevelPlayScene(Scene& scene) {
    AddFrameworkObjects(scene);

    GameObject& ground = scene.CreateObject("Ground");
    // Half the box's height of 1 m below zero, which puts the surface at y = 0.
    ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
    ground.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);

    GameObject& flowObject = scene.CreateObject("GameManager");
    flowObject.AddComponent<KVD_SceneManager>();
    auto& flow = flowObject.AddComponent<GameManager>();
    for (int level = 1; level <= kTestLevels; ++level) {
        GameObject& root = scene.CreateObject("Level" + std::to_string(level));
        auto& objectives = root.AddComponent<LevelManager>();
        objectives.totalMinutes = 2;
        GameObject& start = scene.CreateObject("Start", &root.transform());
        start.transform().localPosition = StartOf(level);
        start.transform().SetLocalEulerAngles(Vec3(0.0f, 90.0f, 0.0f));
        objectives.vehiclePos = start.transform();
        GameObject& arrow = scene.CreateObject("EdgeArrow", &root.transform());
        arrow.SetActive(false);
        objectives.edgeTutorialArrow = arrow;
        // Roots start hidden, so a level seen active later was switched on during play. The push
        // below keeps the order: level n sits at index n - 1 of Levels.
        root.SetActive(false);
        flow.Levels.push_back(root);
    }
    // Pointers to the flow's own reference fields, so the loop below can fill them by index. The
    // order must match themeNames, or a theme would end up in another's field.
    std::array<Ref<GameObject>*, 4> themes = {&flow.airPortTheme1, &flow.airPortTheme2,
                                              &flow.desertTheme1, &flow.desertTheme2};
    const char* themeNames[] = {"airPortTheme1", "airPortTheme2", "desertTheme1", "desertTheme2"};
    for (size_t i = 0; i < themes.size(); ++i) {
        GameObject& theme = scene.CreateObject(themeNames[i]);
        theme.SetActive(false);
        *themes[i] = theme;
    }
    for (int car = 1; car <= 2; ++car) {
        GameObject& templ = scene.CreateTemplate("Car" + std::to_string(car));
        templ.AddComponent<Rigidbody>();
        templ.AddComponent<BoxCollider>().size = Vec3(1.8f, 1.0f, 4.2f);
        // Both templates use number 1, the single car that SetUpTestSuite adds to the catalogue.
        // They differ by object name and by their place in playerVehicles.
        templ.AddComponent<KVD_CarControllerV3>().carNumber = 1;
        flow.playerVehicles.push_back(templ);
    }

    auto& audio = scene.CreateObject("AudioManager").AddComponent<AudioManager>();
    // The four tracks share one clip and are told apart by their index in musicArray, which is
    // what MusicPlaying reports. No effects are added, so soundArray gets no entries here.
    for (int track = 0; track < 4; ++track) {
        GameObject& music = scene.CreateObject("Music" + std::to_string(track), &audio.transform());
        music.AddComponent<AudioSource>().SetClip(AudioClips::kGameMusic);
        audio.musicArray.push_back(music);
    }
    flow.audioManager = audio;

    GameObject& cameraObject = scene.CreateObject("FollowCamera");
    cameraObject.AddComponent<Camera>();
    cameraObject.AddComponent<KVD_Camera>();

    GameObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<KVD_DashboardInputs>();
    auto& dashboard = canvas.AddComponent<KVD_UIDashboardDisplay>();
    // Makes a hidden object under the canvas, or under parent when one is given. As the panels
    // start off, one that is shown later was opened during play.
    auto panel = [&](const char* name, Transform* parent = nullptr) -> GameObject& {
        GameObject& o = scene.CreateObject(name, parent ? parent : &canvas.transform());
        o.SetActive(false);
        return o;
    };
    dashboard.cutSceneObjects = panel("CutScene");
    dashboard.firstTimeTutorialObj = panel("FirstTimeTutorial");
    dashboard.edgeDriftTutorial = panel("EdgeDriftTutorial");
    dashboard.tutorialCompleteObj = panel("TutorialComplete");
    dashboard.gauges = panel("Gauges");
    dashboard.raceHelp = panel("RaceHelp");
    dashboard.rightHelp = panel("RightHelp");
    dashboard.showDriftScore = panel("ShowDriftScore");
    dashboard.edgeDriftObj = panel("EdgeDriftHint");
    dashboard.hitTargetTutorialObj = panel("HitTargetHint");
    dashboard.collectTargetTutorialObj = panel("CollectTargetHint");
    dashboard.resultPage = panel("ResultPage");
    dashboard.timeOutPopUp = panel("TimeOutPopUp");
    // Parent of the five controls below: while this panel is hidden, none of them is active in the
    // hierarchy.
    GameObject& controls = panel("ControllerButtons");
    dashboard.controllerButtons = controls;
    // The names are part of the path that Control() looks up, so a rename here has to be made in
    // the tests that ask for the control as well.
    const std::array<std::pair<const char*, ButtonType>, 5> kinds = {{
        {"Gas", ButtonType::gas},
        {"Brake", ButtonType::brake},
        {"HandBrake", ButtonType::handBrake},
        {"Left", ButtonType::leftBtn},
        {"Right", ButtonType::rightBtn},
    }};
    for (const auto& [name, kind] : kinds)
        scene.CreateObject(name, &controls.transform())
            .AddComponent<KVD_UIController>()
            ._buttonType = kind;
    // Made without the panel helper, so the bar and its time display are active from the start.
    // Text and Timer share one object.
    GameObject& topBar = scene.CreateObject("TopBar", &canvas.transform());
    GameObject& time = scene.CreateObject("Time", &topBar.transform());
    time.AddComponent<Text>();
    time.AddComponent<Timer>();
}

class LevelPlayTest : public ::testing::Test {
  protected:
    // Catalogue and scene registrations are static and serve every engine the suite creates, so
    // once per suite is enough. They must precede the first Play, which loads the scene by name.
    static void SetUpTestSuite() {
        CarDescription car;
        car.number = 1;
        CarCatalog::Add(car);
        SceneManager::RegisterScene("LevelPlayTest", BuildLevelPlayScene);
        // An empty scene under the menu's name, so that leaving the level has somewhere to go
        // without building a real menu.
        SceneManager::RegisterScene(kTestMenuScene, [](Scene&) {});
    }
    void SetUp() override {
        // The log is shared between tests; clearing it first makes Logged() answer for the current
        // test alone.
        Debug::SetEcho(false);
        Debug::Clear();
        PlayerPrefs::Install(nullptr);
    }
    void TearDown() override { engine.reset(); }

    // Loads the scene and runs its first frame, in which everything starts.
    void Play(int level, bool tutorialDone = true, int car = 1) {
        // The preferences are written before the load, because the scene's components start during
        // the frames run below.
        PlayerPrefs::SetInt("selectedLevel", level);
        PlayerPrefs::SetInt("selectedCar", car);
        // Nothing is written when tutorialDone is false, so a first-time play depends on the entry
        // being absent.
        if (tutorialDone) PlayerPrefs::SetString("firstTimeTutorial", "false");
        engine = std::make_unique<Engine>();
        engine->scenes().LoadScene("LevelPlayTest");
        Frames(2);  // the load lands at the end of the first; everything starts in the second
        started = Time::unscaledTime();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    // Runs frames until `seconds` of real time have passed since the play
    // started.
    void RunUntil(float seconds) {
        while (Time::unscaledTime() - started + 1e-4f < seconds) Frames(1);
    }
    // Unscaled time at the end of Play, the zero point for RunUntil. Its argument is a moment, not
    // a duration: RunUntil(1) followed by RunUntil(3) runs two more seconds. The small tolerance
    // there keeps float rounding from costing an extra frame.
    float started = 0.0f;

    GameManager& flow() { return *GameManager::_instance; }
    KVD_UIDashboardDisplay& dashboard() { return *KVD_UIDashboardDisplay::_instance; }
    LevelManager& level() { return *flow().levelManager; }
    Timer& timer() { return *Timer::_Instance; }
    KVD_Camera& camera() { return *Object::FindObjectOfType<KVD_Camera>(); }
    GameObject* Find(const std::string& path) { return engine->scenes().Find(path); }
    // An empty reference counts as not shown, and so does an active panel under a hidden parent.
    bool Shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
    KVD_UIController& Control(const char* name) {
        return *Find(std::string("/Canvas/ControllerButtons/") + name)
                    ->GetComponent<KVD_UIController>();
    }
    // The music tracks playing, by number.
    std::string MusicPlaying() {
        // Tracks 0 and 2 give "02" and silence gives an empty string, so a single comparison
        // checks both what plays and that nothing else does.
        std::string playing;
        const AudioManager& audio = *flow().audioManager;
        for (size_t i = 0; i < audio.musicArray.size(); ++i)
            if (audio.musicArray[i]->GetComponent<AudioSource>()->isPlaying())
                playing += std::to_string(i);
        return playing;
    }
    static bool Logged(const std::string& text) { return Debug::Contains(text); }

    // Null until Play creates it; Frames, RunUntil and Find go through it.
    std::unique_ptr<Engine> engine;
};

}  // namespace td::testing
