// The way into a level through the loading scene.
//
// BM_LoadingToPractice: from asking for "Loading" with the practice course as
// its destination to the end of the course's first frame, frames of 1/60 s
// run back to back on a headless engine. The CPU time is what the frames
// cost; `frames` is how many the player waits for, so at 60 Hz the wait on
// screen is frames / 60 s (`shown_ms`) unless a frame takes longer than its
// sixtieth.
//
// BM_LoadingToLevel: from asking for "Loading" with the game scene next, on
// level N, to the end of the level's first frame, as BM_LoadingToPractice
// counts it: `shown_ms` is what the player waits at 60 Hz, the CPU time what
// those frames cost.
//
// BM_GameSceneLevel: the game scene built straight on a level (all 30 level
// objects from their files, the car templates, dashboard and themes) to the
// end of its first frame, in which the level flow shows the level and spawns
// the car: what a level costs to load before the first frame is ready.

#include <benchmark/benchmark.h>

#include <memory>

#include "menu/loading/loading.h"
#include "menu/loading/scene_list.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/prefs/player_prefs.h"

namespace {

using namespace td;

void BM_LoadingToPractice(benchmark::State& state) {
    Debug::SetEcho(false);
    PlayerPrefs::Install(nullptr);
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        state.ResumeTiming();
        Loading::LoadThrough("Practice");
        frames = 0;
        while (engine->scenes().activeSceneName() != "Practice" && frames < 600) {
            engine->RunFrame(1.0f / 60.0f);
            ++frames;
        }
        engine->RunFrame(1.0f / 60.0f);  // the course's first frame
        ++frames;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["shown_ms"] = frames * 1000.0 / 60.0;
}
BENCHMARK(BM_LoadingToPractice)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_LoadingToLevel(benchmark::State& state) {
    Debug::SetEcho(false);
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetString("firstTimeTutorial", "false");
    PlayerPrefs::SetInt("selectedLevel", static_cast<int>(state.range(0)));
    int frames = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        state.ResumeTiming();
        Loading::LoadThrough(kGameScene);
        frames = 0;
        while (engine->scenes().activeSceneName() != kGameScene && frames < 900) {
            engine->RunFrame(1.0f / 60.0f);
            ++frames;
        }
        engine->RunFrame(1.0f / 60.0f);  // the level's first frame
        ++frames;
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
    state.counters["frames"] = frames;
    state.counters["shown_ms"] = frames * 1000.0 / 60.0;
}
BENCHMARK(BM_LoadingToLevel)->DenseRange(1, 30, 1)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_GameSceneLevel(benchmark::State& state) {
    Debug::SetEcho(false);
    PlayerPrefs::Install(nullptr);
    PlayerPrefs::SetString("firstTimeTutorial", "false");
    PlayerPrefs::SetInt("selectedLevel", static_cast<int>(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        auto engine = std::make_unique<Engine>();
        state.ResumeTiming();
        engine->scenes().LoadScene(kGameScene);
        engine->RunFrame(1.0f / 60.0f);  // the load lands at the end of this frame
        engine->RunFrame(1.0f / 60.0f);  // everything starts: the level's first frame
        state.PauseTiming();
        engine.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_GameSceneLevel)
    ->Arg(1)
    ->Arg(15)
    ->Arg(30)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
