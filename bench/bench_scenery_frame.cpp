// Desktop frame cost of the game scene on a level with a scenery theme, at
// 1280x720: the level's course, the player car and the theme's pieces (an
// airport's two hundred, a desert's fifteen hundred), all instanced. Run
// under `xvfb-run -a`; llvmpipe is the software renderer on these machines.
//
// Per level: median and 99th percentile of 300 frames after a warm-up (one
// RunFrame, a glFinish and the swap), the instances drawn and the draw
// calls of the last frame.

#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <string>

#include "bench_desktop.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_renderer.h"

namespace td {
namespace {

void BM_ThemedLevelFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Warning);
    bench::BenchDesktop desktop;
    std::string error;
    if (!desktop.OpenWindow(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("selectedLevel", static_cast<int>(state.range(0)));
    PlayerPrefs::SetString("firstTimeTutorial", "false");
    if (!desktop.Attach(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    desktop.engine->scenes().LoadScene(kGameScene);
    for (int i = 0; i < 120; ++i) desktop.Frame(1.0f / 60.0f);
    bench::FrameSamples frames(300);
    for (auto _ : state) {
        frames.Clear();
        for (int i = 0; i < 300; ++i) frames.Time([&] { desktop.Frame(1.0f / 60.0f); });
    }
    frames.Report(state);
    state.counters["objects"] = desktop.render->scene()->stats().meshInstances;
    state.counters["draw_calls"] = desktop.render->scene()->stats().drawCalls;
}
BENCHMARK(BM_ThemedLevelFrame)
    ->ArgName("level")
    ->Arg(2)
    ->Arg(9)
    ->Arg(3)
    ->Arg(7)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
