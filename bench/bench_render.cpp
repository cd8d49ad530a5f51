// Desktop frame cost of the practice scene (two traffic cars, barriers,
// cones) at 1280x720, and the cold start to the first presented frame. Run
// under `xvfb-run -a` to measure the X11 path, or with SDL_VIDEODRIVER=offscreen
// for EGL; llvmpipe is the software renderer on these machines.
//
// Frame figures are per frame, over 600 frames after a warm-up: median and
// 99th percentile of the wall time of one RunFrame (simulation, render and a
// glFinish so the renderer's work is counted) plus the buffer swap.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_desktop.h"
#include "platform/engine/camera.h"
#include "platform/engine/depth_of_field.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/mesh_renderer.h"
#include "platform/engine/scene_manager.h"
#include "platform/physics/box_collider.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_renderer.h"

namespace td {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Desktop : bench::BenchDesktop {
    bool Open(std::string& error) { return BenchDesktop::Open("Practice", error); }
};

// A warm-up of 60 frames, then 600 timed ones: reports their median and 99th
// percentile (wall) and median CPU time, and gives the wall times back sorted.
std::vector<double> TimeFrames(benchmark::State& state, Desktop& desktop) {
    for (int i = 0; i < 60; ++i) desktop.Frame(1.0f / 60.0f);
    bench::FrameSamples frames(600);
    for (auto _ : state) {
        frames.Clear();
        for (int i = 0; i < 600; ++i) frames.Time([&] { desktop.Frame(1.0f / 60.0f); });
    }
    frames.Report(state);
    return frames.wall();
}

// Argument: scenery boxes (mesh and collider) under an inactive root, as the
// levels not being played sit in the game scene; they should cost nothing.
void BM_PracticeFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Warning);
    Desktop desktop;
    std::string error;
    if (!desktop.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Scene& scene = desktop.engine->scenes().activeScene();
    GameObject& hidden = scene.CreateObject("OtherLevels");
    hidden.SetActive(false);
    for (int i = 0; i < state.range(0); ++i) {
        GameObject& box = scene.CreateObject("Scenery", &hidden.transform());
        box.transform().localPosition = Vec3(static_cast<float>(i % 300), 0.5f, 40.0f + i / 300);
        box.AddComponent<MeshRenderer>();
        box.AddComponent<BoxCollider>();
    }
    const std::vector<double> frames = TimeFrames(state, desktop);
    state.counters["max_ms"] = frames.back();
    const auto& stats = desktop.render->scene()->stats();
    state.counters["objects"] = stats.meshInstances;
    state.counters["draw_calls"] = stats.drawCalls;
    state.SetLabel(desktop.Label());
}
BENCHMARK(BM_PracticeFrame)
    ->ArgName("hidden")
    ->Arg(0)
    ->Arg(20000)
    ->Arg(100000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The same practice frame through the follow camera's depth of field (0) or
// without it (1), one after the other in one window, so that the difference
// of the two medians is what the effect costs.
void BM_PracticeFrameDepthOfField(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Warning);
    Desktop desktop;
    std::string error;
    if (!desktop.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Camera* camera = Camera::main();
    if (!camera) {
        state.SkipWithError("no camera in the practice scene");
        return;
    }
    auto& dof = camera->gameObject().AddComponent<DepthOfField>();
    dof.focalLength = 8.0f;
    dof.SetEnabled(state.range(0) == 0);
    TimeFrames(state, desktop);
    state.SetLabel(desktop.Label());
}
BENCHMARK(BM_PracticeFrameDepthOfField)
    ->ArgName("off")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Window, context, engine, shaders and font atlas, the practice scene, and
// the first frame on screen.
void BM_ColdStartToFirstFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Warning);
    std::vector<double> starts;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        Desktop desktop;
        std::string error;
        if (!desktop.Open(error)) {
            state.SkipWithError(error.c_str());
            return;
        }
        desktop.Frame(1.0f / 60.0f);
        starts.push_back(Ms(Clock::now() - t0));
    }
    std::sort(starts.begin(), starts.end());
    state.counters["median_ms"] = starts[starts.size() / 2];
    state.counters["max_ms"] = starts.back();
}
BENCHMARK(BM_ColdStartToFirstFrame)->Iterations(5)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
