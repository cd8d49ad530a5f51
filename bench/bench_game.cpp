// Cost of the game's scoring in a physics step of the player car.
//
// BM_DriftScoring: the drift scoring alone, step after step of drifts 300
// steps long with an edge sensed from step 100, banked into the level's
// objectives at the end of each; with the dashboard (its texts rewritten and
// pulsed every step) and without. Reports allocations per step.
//
// BM_PlayerCarStep: one engine frame of exactly one physics step with the
// player car kicked into a held slide every 5 s on a flat field, as the package's
// car (0) and as the game's scoring car with the play's cast (1); the
// difference is what the scoring adds to a step. With 2, the car is also the
// player's (PlayerController) between "Edge" barriers 8 m either side of its
// lane: the scoring and the edge sensing together.
//
// BM_EdgeSensing: the player car's two edge rays (FixedRaycasts) alone, on a
// field of 400 barriers, drifting, with no edge in reach (0) or one on each
// side (1).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "alloc_counter.h"
#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/kvd_ui_dashboard_display.h"
#include "game/level_manager.h"
#include "game/look_at_obj.h"
#include "game/player_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/rigidbody.h"
#include "platform/tween/tween.h"
#include "platform/ui/text.h"
#include "platform/vehicle/car_catalog.h"
#include "platform/vehicle/car_description.h"
#include "platform/vehicle/kvd_dashboard_inputs.h"

namespace {

using namespace td;

constexpr int kDriftSteps = 300;
constexpr int kEdgeFrom = 100;

// The play's cast: level flow, level, dashboard with its texts and stars.
struct Cast {
    explicit Cast(Scene& scene, bool dashboard) {
        if (dashboard) {
            GameObject& canvas = scene.CreateObject("Canvas");
            canvas.AddComponent<KVD_DashboardInputs>();
            auto& d = canvas.AddComponent<KVD_UIDashboardDisplay>();
            auto text = [&](const char* name) -> Ref<Text> {
                return scene.CreateObject(name, &canvas.transform()).AddComponent<Text>();
            };
            d.driftCountTxt = text("DriftCount");
            d.edgeDriftCountTxt = text("EdgeDriftCount");
            d.totalDriftTxt = text("TotalDrift");
            d.totalEdgeDriftCountTxt = text("TotalEdgeDrift");
            d.driftMultiplyTxt = text("Combo");
            d.hitTxt = text("Hits");
            for (int slot = 0; slot < 3; ++slot) {
                GameObject& star = scene.CreateObject("Star", &canvas.transform());
                star.SetActive(false);
                d.stars[slot] = star;
            }
        }
        level = &scene.CreateObject("Level").AddComponent<LevelManager>();
        level->driftTarget = 1 << 30;  // never reached: every banking checks both targets
        level->edgeDriftTarget = 1 << 30;
        flow = &scene.CreateObject("GameManager").AddComponent<GameManager>();
        flow->levelManager = level;
    }
    LevelManager* level = nullptr;
    GameManager* flow = nullptr;
};

// Barriers tagged "Edge" along both sides of a lane on the z axis, `apart`
// metres from its centre line, each 10 m long.
void AddEdges(Scene& scene, float apart, int count) {
    for (int i = 0; i < count; ++i) {
        GameObject& edge = scene.CreateObject("Edge");
        edge.tag = "Edge";
        const float side = i % 2 == 0 ? 1.0f : -1.0f;
        edge.transform().localPosition = Vec3(side * apart, 0.5f, -200.0f + 10.0f * (i / 2));
        edge.AddComponent<BoxCollider>().size = Vec3(0.5f, 1.0f, 10.0f);
    }
}

// The two arrows of the player's car, each with its LookAtObj.
void AddArrows(GameObject& car, PlayerController& player) {
    for (int side = 0; side < 2; ++side) {
        GameObject& arrow = car.scene()->CreateObject("Arrow", &car.transform());
        arrow.AddComponent<LookAtObj>();
        arrow.SetActive(false);
        (side == 0 ? player.frontRightArrow : player.frontLeftArrow) = arrow;
    }
}

void AddCarToCatalog() {
    static const bool added = (CarCatalog::Add(CarDescription{}), true);
    (void)added;
}

void BM_DriftScoring(benchmark::State& state) {
    AddCarToCatalog();
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    Cast cast(scene, state.range(0) != 0);
    GameObject& player = scene.CreateObject("PlayerCar");
    auto& car = player.AddComponent<KVD_CarControllerV3>();
    cast.flow->currentPlayer = player;
    engine.RunFrame(1.0f / 60.0f);

    int step = 0;
    auto one = [&] {
        ++step;
        car.isEdgeDrift = step >= kEdgeFrom;
        car.ScoreDriftStep(step <= kDriftSteps);
        if (step > kDriftSteps) step = 0;
        Tweens::Update(0.02f, 0.02f);
    };
    for (int i = 0; i < 3 * (kDriftSteps + 1); ++i) one();  // the tween pool at its peak
    const long long before = HeapAllocations();
    for (auto _ : state) one();
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
    benchmark::DoNotOptimize(car.totalDrift);
}
BENCHMARK(BM_DriftScoring)->ArgName("dashboard")->Arg(0)->Arg(1);

void BM_PlayerCarStep(benchmark::State& state) {
    AddCarToCatalog();
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    GameObject& ground = scene.CreateObject("Ground");
    ground.transform().localPosition = Vec3(0.0f, -0.5f, 0.0f);
    ground.AddComponent<BoxCollider>().size = Vec3(400.0f, 1.0f, 400.0f);

    const CarDescription description;
    GameObject& player = scene.CreateObject("PlayerCar");
    player.transform().localPosition = Vec3(0.0f, GroundClearance(description), 0.0f);
    player.AddComponent<Rigidbody>();
    auto& box = player.AddComponent<BoxCollider>();
    const ChassisBox chassis = ChassisBoxOf(description);
    box.size = chassis.size;
    box.center = chassis.center;
    KVD_CarController* car = nullptr;
    if (state.range(0) != 0) {
        Cast cast(scene, true);
        car = &player.AddComponent<KVD_CarControllerV3>();
        cast.flow->currentPlayer = player;
        if (state.range(0) == 2) {
            AddEdges(scene, 8.0f, 80);
            auto& sensing = player.AddComponent<PlayerController>();
            sensing.maximumHelath = 3.0f;
            AddArrows(player, sensing);
        }
    } else {
        car = &player.AddComponent<KVD_CarController>();
    }
    // A cycle of 5 s: up to speed, a handbrake kick, then the slide held on
    // the gas with a little counter-steer.
    int step = 0;
    Rigidbody& body = *player.GetComponent<Rigidbody>();
    auto drive = [&] {
        const int t = step++ % 250;
        if (t == 0) {  // back to the start, at rest, so the car never leaves the field
            body.MovePosition(Vec3(0.0f, GroundClearance(description), 0.0f));
            body.MoveRotation(Quat(1.0f, 0.0f, 0.0f, 0.0f));
            body.SetVelocity(Vec3(0.0f));
            body.SetAngularVelocity(Vec3(0.0f));
        }
        car->gasInput = t < 100 || t >= 125 ? 1.0f : 0.0f;
        car->handbrakeInput = t >= 100 && t < 125;
        car->steerInput = t < 100 ? 0.0f : (t < 125 ? -1.0f : 0.3f);
        engine.RunFrame(Time::kFixedDeltaTime);
    };
    for (int i = 0; i < 500; ++i) drive();
    int drifting = 0, steps = 0;
    const long long before = HeapAllocations();
    for (auto _ : state) {
        drive();
        drifting += car->driftingNow;
        ++steps;
    }
    const Vec3 at = player.transform().position();
    state.counters["farthest_m"] = std::max(std::abs(at.x), std::abs(at.z));
    state.counters["drifting"] =
        benchmark::Counter(static_cast<double>(drifting) / static_cast<double>(steps));
    state.counters["allocs/step"] = benchmark::Counter(
        static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_PlayerCarStep)->ArgName("scoring")->Arg(0)->Arg(1)->Arg(2);

void BM_EdgeSensing(benchmark::State& state) {
    AddCarToCatalog();
    Engine engine;
    Scene& scene = engine.scenes().activeScene();
    const bool inReach = state.range(0) != 0;
    AddEdges(scene, inReach ? 8.0f : 40.0f, 400);
    GameObject& player = scene.CreateObject("PlayerCar");
    player.transform().localPosition = Vec3(0.0f, 0.5f, 0.0f);
    player.AddComponent<Rigidbody>().isKinematic = true;
    player.AddComponent<BoxCollider>().size = Vec3(1.8f, 1.0f, 4.2f);
    auto& car = player.AddComponent<KVD_CarControllerV3>();
    auto& sensing = player.AddComponent<PlayerController>();
    AddArrows(player, sensing);
    engine.RunFrame(1.0f / 60.0f);
    car.driftingNow = true;
    sensing.FixedRaycasts();
    const long long before = HeapAllocations();
    for (auto _ : state) sensing.FixedRaycasts();
    state.counters["edge"] = car.isEdgeDrift ? 1.0 : 0.0;
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(HeapAllocations() - before), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_EdgeSensing)->ArgName("edges_in_reach")->Arg(0)->Arg(1);

}  // namespace

BENCHMARK_MAIN();
