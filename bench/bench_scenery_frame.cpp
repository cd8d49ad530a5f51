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

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/gl_window.h"
#include "platform/render/render_system.h"
#include "platform/render/scene_renderer.h"

namespace td {
namespace {

using Clock = std::chrono::steady_clock;

void BM_ThemedLevelFrame(benchmark::State& state) {
    Debug::SetEchoLevel(LogLevel::Warning);
    if (!MissingDisplayReason().empty()) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::string error;
    WindowSpec spec;
    spec.vsync = false;
    auto window = GlWindow::Open(spec, error);
    if (!window) {
        state.SkipWithError(error.c_str());
        return;
    }
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetInt("selectedLevel", static_cast<int>(state.range(0)));
    PlayerPrefs::SetString("firstTimeTutorial", "false");
    auto engine = std::make_unique<Engine>();
    auto* render = engine->GetSystem<RenderSystem>();
    if (!render || !render->Attach(error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    render->SetViewport(window->drawableWidth(), window->drawableHeight());
    engine->scenes().LoadScene(kGameScene);
    auto frame = [&] {
        engine->RunFrame(1.0f / 60.0f);
        glFinish();
        window->Present();
    };
    for (int i = 0; i < 120; ++i) frame();
    std::vector<double> frames;
    for (auto _ : state) {
        frames.clear();
        for (int i = 0; i < 300; ++i) {
            const auto t0 = Clock::now();
            frame();
            frames.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
        }
    }
    std::sort(frames.begin(), frames.end());
    state.counters["median_ms"] = frames[frames.size() / 2];
    state.counters["p99_ms"] = frames[frames.size() * 99 / 100];
    state.counters["objects"] = render->scene()->stats().meshInstances;
    state.counters["draw_calls"] = render->scene()->stats().drawCalls;
    render->Detach();
    engine.reset();
    window.reset();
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
