// Cost of the in-level dashboard in a frame of play.
//
// BM_DashboardFrame: one engine frame (1/60 s) of a course with the player's
// car, the package's scene manager and the dashboard as BuildDashboard lays
// it out, its controls and gauge cluster shown. Arg 0: driving, the car's
// gauges and lamps rewritten every frame; arg 1: paused, the pause page over
// the view and game time standing still. Reports allocations per frame,
// which a steady frame keeps at 0.

#include <benchmark/benchmark.h>

#include <string>

#include "alloc_counter.h"
#include "game/dashboard_builder.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/transform.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/vehicle/car_description.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"
#include "platform/vehicle/kvd_scene_manager.h"
#include "platform/vehicle/kvd_ui_controller.h"

namespace {

using namespace td;

void BuildCourse(Scene& scene) {
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
    ground.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);
    const CarDescription description;
    GameObject& car = scene.CreateObject("PlayerCar");
    car.transform().localPosition = Vec3(0.0f, GroundClearance(description), 0.0f);
    car.AddComponent<Rigidbody>().mass = description.massKg;
    car.AddComponent<BoxCollider>().size = description.bodySize * Vec3(1.0f, 0.5f, 1.0f);
    auto& controller = car.AddComponent<KVD_CarControllerV3>();
    controller.SetDescription(description);
    DashboardParts parts = BuildDashboard(scene);
    auto& manager = scene.CreateObject("VehicleSceneManager").AddComponent<KVD_SceneManager>();
    manager.activePlayerVehicle = controller;
    manager.activePlayerCanvas = parts.dashboard.gameObject();
}

const bool kRegistered = SceneManager::RegisterScene("BenchDashboardCourse", BuildCourse);

void BM_DashboardFrame(benchmark::State& state) {
    const bool paused = state.range(0) != 0;
    Engine engine;
    engine.scenes().LoadScene("BenchDashboardCourse");
    engine.RunFrame(1.0f / 60.0f);
    engine.RunFrame(1.0f / 60.0f);
    KVD_UIDashboardDisplay& d = *KVD_UIDashboardDisplay::_instance;
    d.controllerButtons->SetActive(true);
    d.gauges->SetActive(true);
    // Gas and full left lock: the car circles on the field for as long as
    // the benchmark runs, its gauges always moving.
    for (const char* control : {"GasBtn", "LeftBtn"})
        engine.scenes()
            .Find(std::string("/DashboardCanvas/ControllerButtons/") + control)
            ->GetComponent<KVD_UIController>()
            ->PressDown();
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60.0f);  // under way
    if (paused) d.PauseGame();
    for (int i = 0; i < 60; ++i) engine.RunFrame(1.0f / 60.0f);  // the page's entrance ends

    const long long before = HeapAllocations();
    for (auto _ : state) engine.RunFrame(1.0f / 60.0f);
    state.counters["allocs_per_frame"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.counters["speed_kmh"] = d.inputs->KMH;
}
BENCHMARK(BM_DashboardFrame)->ArgName("paused")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
