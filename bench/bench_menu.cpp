// The menu's two waits.
//
// BM_BootToMenu: from the boot scene (the framework's objects) to the end of
// the menu's first frame, on a headless engine with a save whose welcome
// gift was taken and no network: what the start costs before the first menu
// page can be drawn (the desktop's window and GL are not counted; `drift
// --menu main` prints its own "first frame after" for that). `frames` is how
// many frames the player waits, `shown_ms` that wait at 60 Hz, of which
// `boot_wait_ms` is the boot's own wait for the menu-ad picture (none comes
// offline) and `beyond_wait_ms` the rest.
//
// BM_MenuPlayToLevel: from the garage's play (2 fuel, level 2 selected) to
// the end of the level's first frame: the menu's half-second timer, the
// transition's half second, "Loading" and its background load. `shown_ms` is
// the wait at 60 Hz; the CPU time is what those frames cost.

#include <benchmark/benchmark.h>

#include <memory>

#include "framework/ad_manager.h"
#include "menu/loading/loading.h"
#include "menu/loading/scene_list.h"
#include "menu/menu_manager.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/network.h"
#include "platform/prefs/player_prefs.h"

namespace {

using namespace td;

constexpr float kFrame = 1.0f / 60.0f;

int RunUntil(Engine& engine, const char* scene, int limit) {
    int frames = 0;
    while (engine.scenes().activeSceneName() != scene && frames < limit) {
        engine.RunFrame(kFrame);
        ++frames;
    }
    engine.RunFrame(kFrame);  // the scene's first frame
    return frames + 1;
}

void BM_BootToMenu(benchmark::State& state) {
    Debug::SetEcho(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        auto engine = std::make_unique<Engine>();
        Network::SetReachable(false);
        state.ResumeTiming();
        engine->scenes().LoadScene(0);
        frames = RunUntil(*engine, kMenuScene, 600);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["shown_ms"] = frames * 1000.0 / 60.0;
    state.counters["boot_wait_ms"] = AdManager::kBootMenuWait * 1000.0;
    state.counters["beyond_wait_ms"] = frames * 1000.0 / 60.0 - AdManager::kBootMenuWait * 1000.0;
}
BENCHMARK(BM_BootToMenu)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_MenuPlayToLevel(benchmark::State& state) {
    Debug::SetEcho(false);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::SetString("firstTimeTutorial", "false");
        PlayerPrefs::SetInt("energyAssignKey", 1);
        PlayerPrefs::SetInt("NoOfEnergies", 2);
        PlayerPrefs::SetInt("selectedLevel", 2);
        auto engine = std::make_unique<Engine>();
        engine->scenes().LoadScene(kMenuScene);
        engine->RunFrame(kFrame);
        engine->RunFrame(kFrame);
        Loading::nextlevel = kGameScene;
        state.ResumeTiming();
        MenuManager::_instance->LoadGame();
        frames = RunUntil(*engine, kGameScene, 900);
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["shown_ms"] = frames * 1000.0 / 60.0;
}
BENCHMARK(BM_MenuPlayToLevel)->Unit(benchmark::kMillisecond)->Iterations(5);

}  // namespace

BENCHMARK_MAIN();
