// The ad scheduler's costs, on the boot scene's framework objects (facade,
// adapter, simulated networks; no network, the welcome gift taken):
//
// BM_RunActions/<page>: one page report (aim: 5 us), its log line included.
// The interstitial timers a report starts are cancelled now and then, out
// of the timing, so they do not pile up.
//
// BM_IdleSchedulerFrame/online: a frame of an engine whose only objects are
// the framework's, once the boot has settled and the networks have loaded
// their ads; `allocs_per_frame` must be 0. /offline: the same without a
// network, where the simulated networks retry their loads every few seconds
// (each retry is an SDK event, a std::function: 3 allocations every 5.5 s).
//
// BM_RewardedVideoSessions: whole rewarded-video sessions through the facade
// (preload, show by the rotation with its fallbacks, the video's events in a
// random order, the close, the one payment), run on the simulated networks'
// own clock without frames or the overlay, as the property test runs them;
// `sessions_per_s` is the rate (aim: 10,000).

#include <benchmark/benchmark.h>

#include <memory>

#include "alloc_counter.h"
#include "framework/ad_controller.h"
#include "framework/ad_manager.h"
#include "framework/framework_objects.h"
#include "platform/engine/engine.h"
#include "platform/engine/log.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/network.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/ads/simulated_ad_networks.h"

namespace td {
namespace {

using Page = AdManager::PageType;
constexpr float kFrame = 1.0f / 60.0f;

struct Framework {
    std::unique_ptr<Engine> engine;
    AdManager* ads = nullptr;
    AdController* adapter = nullptr;
    ads::SimulatedAdNetworks* sim = nullptr;

    // The boot runs offline (the remote files are not fetched); `online`
    // turns the network on afterwards, for the ad networks.
    explicit Framework(float settleSeconds, bool online = false) {
        Debug::SetEcho(false);
        PlayerPrefs::Install(nullptr);
        PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        engine = std::make_unique<Engine>();
        Network::SetReachable(false);
        AddFrameworkObjects(engine->scenes().activeScene());
        for (float t = 0; t < settleSeconds; t += kFrame) engine->RunFrame(kFrame);
        if (online) {
            Network::SetReachable(true);
            for (int i = 0; i < 300; ++i) engine->RunFrame(kFrame);
        }
        ads = AdManager::instance.get();
        adapter = AdController::instance.get();
        sim = &engine->Service<ads::SimulatedAdNetworks>();
        Debug::Clear();
    }
};

void BM_RunActions(benchmark::State& state) {
    Framework fw(1.0f);
    const auto page = static_cast<Page>(state.range(0));
    state.SetLabel(PageTypeName(page));
    int sinceCancel = 0;
    for (auto _ : state) {
        fw.ads->RunActions(page, 5, 1200);
        if (++sinceCancel == 4096) {
            state.PauseTiming();
            fw.ads->CancelInvoke();
            Debug::Clear();
            sinceCancel = 0;
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_RunActions)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

void BM_IdleSchedulerFrame(benchmark::State& state) {
    // Past the boot's wait for the menu (the build here has none to load).
    const bool online = state.range(0) != 0;
    state.SetLabel(online ? "online" : "offline");
    Framework fw(AdManager::kBootMenuWait + 1.0f, online);
    const long long before = HeapAllocations();
    for (auto _ : state) fw.engine->RunFrame(kFrame);
    state.counters["allocs_per_frame"] =
        static_cast<double>(HeapAllocations() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_IdleSchedulerFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

void BM_RewardedVideoSessions(benchmark::State& state) {
    Framework fw(1.0f, true);
    fw.sim->SetChaos(20261224);
    fw.sim->SetPresenter({});  // no overlay: each ad ends by itself, as drawn
    fw.adapter->IsEnableVantaReward = true;
    long long paid = 0, sessions = 0;
    auto run = [&](float seconds) {
        for (float t = 0; t < seconds; t += 0.25f) {
            fw.sim->Advance(0.25f);
            fw.adapter->Tick(0.25f);
        }
    };
    for (auto _ : state) {
        fw.ads->RequestRewardVideo();
        run(0.5f);
        fw.ads->ShowRewardVideoWithCallback(
            RewardVideoCallback(*fw.ads, [&](bool rewarded) { paid += rewarded; }));
        for (int guard = 0; guard < 600 && (fw.adapter->videoOnScreen() != 0 || fw.sim->showing());
             ++guard)
            run(0.25f);
        run(1.0f);
        if (++sessions % 10000 == 0) Debug::Clear();
    }
    state.counters["sessions_per_s"] =
        benchmark::Counter(static_cast<double>(sessions), benchmark::Counter::kIsRate);
    state.counters["shown"] = static_cast<double>(fw.sim->counts().shown);
    state.counters["finished"] = static_cast<double>(fw.sim->counts().videosFinished);
    state.counters["paid_share"] = static_cast<double>(paid) / static_cast<double>(sessions);
}
BENCHMARK(BM_RewardedVideoSessions)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
