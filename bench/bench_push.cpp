// Reminder costs: one scheduling pass that posts a chain of 10 reminders
// through the push SDK to the simulated service on a loopback server (aim:
// 2 ms of main-thread time in all), counting only the main thread's work:
// the pass, and the frames that take each answer and post the next link.
// The time spent waiting for the network is left out; the longest single
// slice (one call or one frame) shows that no frame waits on it.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>

#include "framework/notification_controller.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/net/local_file_server.h"
#include "platform/net/studio_server.h"
#include "platform/net/web_client.h"
#include "platform/prefs/player_prefs.h"
#include "platform/sdk/push/local_push_sdk.h"

namespace td {
namespace {

using Clock = std::chrono::steady_clock;

void BM_SchedulingPassPostingTenReminders(benchmark::State& state) {
    Debug::SetEcho(false);
    std::string error;
    std::unique_ptr<LocalFileServer> server =
        LocalFileServer::Start(std::filesystem::temp_directory_path(), error);
    if (!server) {
        state.SkipWithError(error.c_str());
        return;
    }
    StudioServer::Redirect(server->base());
    PlayerPrefs::Install(nullptr);
    Engine engine;
    GameObject& object = engine.scenes().activeScene().CreateObject("NotificationController");
    NotificationController& reminders = object.AddComponent<NotificationController>();
    reminders.LocalNotifications = {"Come back and drift", "50 coins are waiting"};
    reminders.RewardTypeList = {NotificationController::RewardType::None,
                                NotificationController::RewardType::Coins};
    reminders.RewardCoins = {0, 50};
    reminders.TotalNotivationsCount = 10;
    engine.RunFrame(1.0f / 60.0f);
    push::LocalPushSdk& sdk = engine.Service<push::LocalPushSdk>();
    sdk.BeginInit("5d1c6f3a-8b2e-4c71-9a4f-2e6b8d0c7f13", "");
    sdk.EndInit();

    double longest = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PlayerPrefs::Current().DeleteAll();
        state.ResumeTiming();
        Clock::time_point t = Clock::now();
        reminders.GetTimeNSetNotification();
        longest = std::max(longest, std::chrono::duration<double>(Clock::now() - t).count());
        while (reminders.posting()) {
            state.PauseTiming();
            WebClient::Default().WaitForTransfers(std::chrono::seconds(5));
            state.ResumeTiming();
            t = Clock::now();
            engine.RunFrame(1.0f / 60.0f);
            longest = std::max(longest, std::chrono::duration<double>(Clock::now() - t).count());
        }
        if (sdk.Pending().size() != 10) state.SkipWithError("the chain did not post 10 reminders");
    }
    state.counters["longest_slice_us"] = longest * 1e6;
    StudioServer::Redirect({});
}
BENCHMARK(BM_SchedulingPassPostingTenReminders)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
