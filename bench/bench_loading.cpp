// The way into a level through the loading scene.
//
// BM_LoadingToPractice: from asking for "Loading" with the practice course as
// its destination to the end of the course's first frame, frames of 1/60 s
// run back to back on a headless engine. The CPU time is what the frames
// cost; `frames` is how many the player waits for, so at 60 Hz the wait on
// screen is frames / 60 s (`shown_ms`) unless a frame takes longer than its
// sixtieth.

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

}  // namespace

BENCHMARK_MAIN();
