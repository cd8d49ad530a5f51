// The garage at 1280x720 on the desktop renderer: a frame of the showroom
// with the shown car under the orbit camera (idling round it, as the garage
// sits between touches), and browsing to the next car (hiding one model and
// showing the next, then the frame that shows it). Run under `xvfb-run -a`
// or with SDL_VIDEODRIVER=offscreen; llvmpipe is the software renderer here.
//
// Figures per frame over 600 frames after a warm-up: median and 99th
// percentile of one RunFrame with a glFinish, plus the buffer swap.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "bench_desktop.h"
#include "content/scenes/showroom.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/render_settings.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_quality.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_renderer.h"

namespace td {
namespace {

using Clock = std::chrono::steady_clock;

double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

Showroom gShowroom;

void BuildGarageBench(Scene& scene) {
    scene.CreateObject("RenderSettings").AddComponent<RenderSettings>().fog = false;
    gShowroom = BuildShowroom(scene);
    // As the menu has the garage: the scene's sun off, the hall's light on.
    gShowroom.directionalLight->SetActive(false);
}
TD_REGISTER_SCENE("GarageBench", BuildGarageBench);

struct Desktop : bench::BenchDesktop {
    bool Open(std::string& error, RenderQuality quality = RenderQuality::High) {
        return BenchDesktop::Open("GarageBench", error, quality);
    }
};

void Report(benchmark::State& state, std::vector<double>& times, const char* prefix) {
    std::sort(times.begin(), times.end());
    state.counters[std::string(prefix) + "median_ms"] = times[times.size() / 2];
    state.counters[std::string(prefix) + "p99_ms"] = times[times.size() * 99 / 100];
    state.counters[std::string(prefix) + "max_ms"] = times.back();
}

// Argument: the renderer's quality (0 low, 1 medium, 2 high), as the
// desktop chooses it from the machine's first frames.
void BM_GarageFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Warning);
    Desktop desktop;
    std::string error;
    if (!desktop.Open(error, static_cast<RenderQuality>(state.range(0)))) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 120; ++i) desktop.Frame(1.0f / 60.0f);  // the opening glide
    bench::FrameSamples frames(600);
    for (auto _ : state) {
        frames.Clear();
        for (int i = 0; i < 600; ++i) frames.Time([&] { desktop.Frame(1.0f / 60.0f); });
    }
    frames.Report(state, "", true);
    const auto& stats = desktop.render->scene()->stats();
    state.counters["objects"] = stats.meshInstances;
    state.counters["draw_calls"] = stats.drawCalls;
    state.SetLabel(desktop.Label());
}
BENCHMARK(BM_GarageFrame)
    ->ArgName("quality")
    ->Arg(0)
    ->Arg(2)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// Every car in turn, twice round: the switch alone, and the switch with the
// frame that first shows the new car.
void BM_GarageNextCar(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Warning);
    Desktop desktop;
    std::string error;
    if (!desktop.Open(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (int i = 0; i < 60; ++i) desktop.Frame(1.0f / 60.0f);
    std::vector<double> switches, shown;
    int slot = 0;
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            const int next = (slot + 1) % 20;
            const auto t0 = Clock::now();
            gShowroom.vehicles[static_cast<size_t>(slot)]->SetActive(false);
            gShowroom.vehicles[static_cast<size_t>(next)]->SetActive(true);
            const auto t1 = Clock::now();
            desktop.Frame(1.0f / 60.0f);
            const auto t2 = Clock::now();
            switches.push_back(Ms(t1 - t0));
            shown.push_back(Ms(t2 - t0));
            slot = next;
            for (int k = 0; k < 5; ++k) desktop.Frame(1.0f / 60.0f);
        }
    }
    Report(state, switches, "switch_");
    Report(state, shown, "shown_");
    state.SetLabel(desktop.Label());
}
BENCHMARK(BM_GarageNextCar)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
