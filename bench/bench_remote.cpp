// Remote configuration costs: parsing and applying the studio's sample pair
// (aim: 1 ms for both), a 1 MB common file parsed and applied on the main
// thread (aim: 20 ms), and what the main thread pays for a 1 MB file when the
// parse goes to a worker as the reader does it (starting the parse, then
// applying the parsed document): well inside one frame of 16.7 ms.

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

#include "framework/ad_manager.h"
#include "framework/notification_controller.h"
#include "framework/remote_config.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/log.h"
#include "platform/engine/scene.h"
#include "platform/engine/scene_manager.h"
#include "platform/xml/xml_document.h"
#include "platform/xml/xml_parse_job.h"

namespace td {
namespace {

std::string Sample(const char* name) {
    std::ifstream in(std::string(TD_SOURCE_DIR) + "/data/remote/" + name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// The sample common file grown to 1 MB by elements the reader passes over,
// placed before the ones it reads, and long texts.
std::string OneMegabyteCommon() {
    std::string common = Sample("allcomman.xml");
    std::string pad;
    for (int i = 0; pad.size() < (900u << 10); ++i)
        pad += "  <News id=\"" + std::to_string(i) +
               "\" headline=\"A new course opens at the harbour\" />\n";
    common.insert(common.find("<PopUpLvls"), pad);
    const std::string longText(60000, 'd');
    common.replace(common.find("Enjoying the drift?"), 19, longText);
    return common;
}

struct Facade {
    Engine engine;
    AdManager* ads = nullptr;
    NotificationController* push = nullptr;
    Facade() {
        Debug::SetEcho(false);
        GameObject& object = engine.scenes().activeScene().CreateObject("AdManager");
        ads = &object.AddComponent<AdManager>();
        push = &object.AddComponent<NotificationController>();
    }
};

void BM_ParseAndApplyTheSamplePair(benchmark::State& state) {
    Facade f;
    const std::string common = Sample("allcomman.xml");
    const std::string category = Sample("categoryxmls/Driving.xml");
    for (auto _ : state) {
        XmlDocument commonDoc, categoryDoc;
        commonDoc.Parse(common);
        categoryDoc.Parse(category);
        RemoteApplyReport a = ApplyCommonConfig(commonDoc.root(), *f.ads, f.push);
        RemoteApplyReport b = ApplyCategoryConfig(
            categoryDoc.root(), AdManager::kApplicationIdentifier, *f.ads, f.push);
        if (!a.complete || !b.complete) state.SkipWithError("the sample pair did not apply");
        benchmark::DoNotOptimize(f.ads->AdDelay);
    }
    state.SetBytesProcessed(state.iterations() *
                            static_cast<int64_t>(common.size() + category.size()));
}
BENCHMARK(BM_ParseAndApplyTheSamplePair)->Unit(benchmark::kMicrosecond);

void BM_ParseAndApplyOneMegabyteOnTheMainThread(benchmark::State& state) {
    Facade f;
    const std::string common = OneMegabyteCommon();
    for (auto _ : state) {
        XmlDocument doc;
        doc.Parse(common);
        RemoteApplyReport report = ApplyCommonConfig(doc.root(), *f.ads, f.push);
        if (!report.complete) state.SkipWithError("the 1 MB file did not apply");
    }
    state.counters["bytes"] = static_cast<double>(common.size());
}
BENCHMARK(BM_ParseAndApplyOneMegabyteOnTheMainThread)->Unit(benchmark::kMillisecond);

// The main thread's share: starting the worker's parse and applying its
// document; the wait between (frames going on as usual) is not counted.
void BM_OneMegabyteMainThreadShare(benchmark::State& state) {
    Facade f;
    const std::string common = OneMegabyteCommon();
    for (auto _ : state) {
        std::shared_ptr<XmlParseJob> job = XmlParseJob::Start(common, 64u << 10);
        state.PauseTiming();
        while (!job->isDone()) std::this_thread::sleep_for(std::chrono::microseconds(100));
        state.ResumeTiming();
        RemoteApplyReport report = ApplyCommonConfig(job->document()->root(), *f.ads, f.push);
        if (!report.complete) state.SkipWithError("the 1 MB file did not apply");
        state.PauseTiming();
        job.reset();  // the document's release is not the frame's either
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneMegabyteMainThreadShare)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
