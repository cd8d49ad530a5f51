// Cost of the game's Ogg Vorbis files: judging every file at start (what
// each run pays before its first frame, since samples decode later), and
// decoding a whole clip, which the desktop game does on a thread of its own.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/ogg_clip.h"

namespace {

namespace fs = std::filesystem;

std::vector<unsigned char> Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_JudgeEveryShippedFile(benchmark::State& state) {
    std::vector<std::vector<unsigned char>> files;
    for (const auto& entry : fs::directory_iterator(TD_AUDIO_DIR))
        if (entry.path().extension() == ".ogg") files.push_back(Read(entry.path()));
    for (auto _ : state)
        for (const auto& bytes : files) {
            std::string error;
            benchmark::DoNotOptimize(td::ProbeOgg(bytes, error));
        }
    state.counters["files"] = static_cast<double>(files.size());
}
BENCHMARK(BM_JudgeEveryShippedFile)->Unit(benchmark::kMillisecond);

void BM_DecodeClip(benchmark::State& state, const char* file) {
    const std::vector<unsigned char> bytes = Read(fs::path(TD_AUDIO_DIR) / file);
    double seconds = 0.0;
    for (auto _ : state) {
        std::string error;
        auto samples = td::DecodeOggMono(bytes, error);
        if (!samples)
            state.SkipWithError(error.c_str());
        else
            seconds = static_cast<double>(samples->size()) / 22050.0;
        benchmark::DoNotOptimize(samples);
    }
    state.counters["audio_s"] = seconds;
}
BENCHMARK_CAPTURE(BM_DecodeClip, DrivingLoop, "DrivingLoop.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeClip, MenuTheme, "MenuTheme.ogg")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeClip, FlagChime, "FlagChime.ogg")->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
