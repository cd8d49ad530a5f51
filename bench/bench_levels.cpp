// Levels played by the autopilot.
//
// BM_LevelAutopilotPlay/N: level N played headless by the autopilot with car
// 1, from the scene's load to the result page, frames of 1/60 s back to back
// (as `drift levels` and the level tests play it). `sim_per_wall` is the
// simulated seconds per wall second.
//
// BM_LevelScoringAndSensing/N: on level N, with the autopilot driving and
// the car drifting a corner, one physics step's scoring (DriftVariables) and
// one frame's edge sensing (the two rays of FixedRaycasts) of the player car:
// what the two add to a step on a level, barriers and traffic around it.
//
// BM_LevelWindowFrames/N: the desktop frame of level N at 1280x720 with the
// autopilot driving, after the opening: median and 99th percentile of the
// wall time of one frame (simulation, render, glFinish, swap) over 600
// frames. Run under `xvfb-run -a` for the X11 path; without a display it
// renders offscreen through EGL.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "bench_desktop.h"
#include "content/level_runs/level_run.h"
#include "game/game_manager.h"
#include "game/kvd_car_controller.h"
#include "game/player_controller.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/object.h"
#include "platform/engine/scene_manager.h"
#include "platform/engine/time.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/vehicle/autopilot.h"

namespace {

using namespace td;
using Clock = std::chrono::steady_clock;

constexpr float kFrame = 1.0f / 60.0f;

void BM_LevelAutopilotPlay(benchmark::State& state) {
    Debug::SetEcho(false);
    double simulated = 0.0, wall = 0.0;
    bool completed = true;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        const levels::LevelRunResult r = levels::RunLevel(static_cast<int>(state.range(0)));
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        simulated += r.simulatedSeconds;
        completed &= r.completed;
    }
    state.counters["sim_per_wall"] = simulated / std::max(wall, 1e-9);
    state.counters["completed"] = completed ? 1 : 0;
}
BENCHMARK(BM_LevelAutopilotPlay)->Arg(3)->Arg(15)->Arg(30)->Unit(benchmark::kMillisecond);

// The game scene on level `level`, the autopilot driving, run on to `seconds`.
std::unique_ptr<Engine> DrivenLevel(int level, float seconds) {
    Debug::SetEcho(false);
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("selectedLevel", level);
    PlayerPrefs::SetString("firstTimeTutorial", "false");
    Time::SetTimeScale(1.0f);
    auto engine = std::make_unique<Engine>();
    engine->scenes().LoadScene(kGameScene);
    engine->RunFrame(kFrame);
    engine->RunFrame(kFrame);
    for (Autopilot* pilot : Object::FindObjectsOfType<Autopilot>()) pilot->TurnOn();
    while (Time::time() < seconds) {
        engine->RunFrame(kFrame);
        if (Time::timeScale() == 0.0f) Time::SetTimeScale(1.0f);  // a hint's pause
    }
    return engine;
}

void BM_LevelScoringAndSensing(benchmark::State& state) {
    auto engine = DrivenLevel(static_cast<int>(state.range(0)), 0.0f);
    GameObject* car =
        GameManager::_instance ? GameManager::_instance->currentPlayer.get() : nullptr;
    auto* score = car ? car->GetComponent<KVD_CarControllerV3>() : nullptr;
    auto* player = car ? car->GetComponent<PlayerController>() : nullptr;
    if (!score || !player) {
        state.SkipWithError("no player car on the level");
        return;
    }
    // On to the first drift.
    for (int i = 0; i < 60 * 60 && !score->driftingNow; ++i) engine->RunFrame(kFrame);
    for (auto _ : state) {
        score->DriftVariables();
        player->FixedRaycasts();
    }
    state.counters["drifting"] = score->driftingNow ? 1 : 0;
}
BENCHMARK(BM_LevelScoringAndSensing)->Arg(3)->Arg(15)->Arg(30);

void BM_LevelWindowFrames(benchmark::State& state) {
    bench::BenchDesktop desktop;
    std::string error;
    if (!desktop.OpenWindow(error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    if (!desktop.Attach(error, RenderQuality::High,
                        DrivenLevel(static_cast<int>(state.range(0)), 0.0f))) {
        state.SkipWithError(("no renderer: " + error).c_str());
        return;
    }
    auto frame = [&] {
        desktop.Frame(kFrame);
        if (Time::timeScale() == 0.0f) Time::SetTimeScale(1.0f);
    };
    // Past the opening camera, with the car under way.
    for (int i = 0; i < 12 * 60; ++i) frame();
    bench::FrameSamples frames(600);
    for (auto _ : state) {
        frames.Clear();
        for (int i = 0; i < 600; ++i) frames.Time(frame);
    }
    frames.Report(state);
}
BENCHMARK(BM_LevelWindowFrames)->DenseRange(1, 30)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
