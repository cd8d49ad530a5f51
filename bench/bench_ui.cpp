// Cost of the interface pass on the busiest in-level page.
//
// The game scene on level 3 with everything of the dashboard showing at once:
// the gauges, the driving controls, the targets and counters, the pause page
// and the result page over them, after their entrances have ended.
//
// BM_InterfacePass: what the interface costs the CPU in one frame: the
// pointer pass (EventSystem) and building the interface's vertex stream
// (UiRenderer::Build: draw list, panels, icons, texts, the focus ring), no
// GL. Reports allocations per pass, which a steady frame keeps at 0, and the
// quads it draws.
//
// BM_BusiestPageFrame: a whole headless engine frame of that page plus the
// interface pass, for allocations per frame across every system.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "alloc_counter.h"
#include "game/kvd_ui_dashboard_display.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/input.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"
#include "platform/render/font_atlas.h"
#include "platform/render/ui_renderer.h"
#include "platform/ui/event_system.h"

namespace {

using namespace td;

struct BusiestPage {
    std::unique_ptr<Engine> engine;
    UiRenderer renderer;

    BusiestPage() {
        Debug::SetEcho(false);
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::SetString("firstTimeTutorial", "false");
        PlayerPrefs::SetInt("selectedLevel", 3);
        engine = std::make_unique<Engine>();
        std::string error;
        if (!renderer.LoadAssets(kDefaultFontPath, error)) Debug::LogError(error);
        engine->scenes().LoadScene(kGameScene);
        Frames(240);  // the level's opening: the controls come up
        KVD_UIDashboardDisplay& d = *KVD_UIDashboardDisplay::_instance;
        d.controllerButtons->SetActive(true);
        d.gauges->SetActive(true);
        for (auto& star : d.stars) star->SetActive(true);
        d.PauseGame();
        if (GameObject* result = engine->scenes().Find("/DashboardCanvas/ResultPage"))
            result->SetActive(true);
        // A key shows the focus ring, as a pad player sees the page.
        Input::SetKey(KeyCode::Down, true);
        Frames(1);
        Input::SetKey(KeyCode::Down, false);
        Frames(90);  // the entrances end
        Pass();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->RunFrame(1.0f / 60.0f);
    }
    void Pass() {
        engine->GetSystem<EventSystem>()->ProcessPointerEvents();
        renderer.Build(1280, 720, "");
    }
};

void BM_InterfacePass(benchmark::State& state) {
    BusiestPage page;
    const long long before = HeapAllocations();
    for (auto _ : state) page.Pass();
    state.counters["allocs_per_pass"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.counters["quads"] = page.renderer.quadCount();
}
BENCHMARK(BM_InterfacePass)->Unit(benchmark::kMicrosecond);

void BM_BusiestPageFrame(benchmark::State& state) {
    BusiestPage page;
    const long long before = HeapAllocations();
    for (auto _ : state) {
        page.Frames(1);
        page.Pass();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_BusiestPageFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
