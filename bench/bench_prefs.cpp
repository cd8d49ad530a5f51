// Preference store costs: one durable write (committed before it returns) in
// each durability mode, one read, and opening an existing save (judged under
// the write lock, with one write to prove the file writable). The database lives in the working
// folder (the build folder), not in a temp folder that may be memory-backed and make syncs free.
// Each write is timed alone; median_us and p99_us are per write.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/engine/log.h"
#include "platform/prefs/sqlite_preference_store.h"

namespace td {
namespace {

std::filesystem::path FreshDatabase(const char* name) {
    std::filesystem::path folder = std::filesystem::current_path() / "bench-prefs";
    std::filesystem::create_directories(folder);
    std::filesystem::path path = folder / name;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        std::filesystem::remove(path.string() + suffix);
    }
    return path;
}

// A set of keys like the game's own, so writes are updates of existing rows.
std::vector<std::string> GameLikeKeys() {
    std::vector<std::string> keys = {"totalMoney", "NoOfEnergies", "selectedLevel", "totalScore"};
    for (int n = 1; n <= 30; ++n) keys.push_back("levelStars" + std::to_string(n));
    return keys;
}

void DurableWrite(benchmark::State& state, PrefDurability durability, const char* file) {
    Debug::SetEcho(false);
    auto store = SqlitePreferenceStore::Open(FreshDatabase(file), {durability});
    if (!store) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const std::vector<std::string> keys = GameLikeKeys();
    for (const std::string& key : keys) store->SetInt(key, 0);

    std::vector<double> micros;
    micros.reserve(1 << 16);
    int32_t value = 0;
    size_t next = 0;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        store->SetInt(keys[next], ++value);
        auto end = std::chrono::steady_clock::now();
        micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
        next = (next + 1) % keys.size();
    }
    std::sort(micros.begin(), micros.end());
    if (!micros.empty()) {
        state.counters["median_us"] = micros[micros.size() / 2];
        state.counters["p99_us"] = micros[std::min(micros.size() - 1, micros.size() * 99 / 100)];
    }
}

void BM_PrefWrite_Normal(benchmark::State& state) {
    DurableWrite(state, PrefDurability::ProcessCrash, "normal.db");
}
void BM_PrefWrite_Full(benchmark::State& state) {
    DurableWrite(state, PrefDurability::PowerLoss, "full.db");
}

void BM_PrefRead(benchmark::State& state) {
    Debug::SetEcho(false);
    auto store = SqlitePreferenceStore::Open(FreshDatabase("read.db"));
    if (!store) {
        state.SkipWithError("cannot open the database");
        return;
    }
    const std::vector<std::string> keys = GameLikeKeys();
    for (const std::string& key : keys) store->SetInt(key, 3);
    size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(store->GetInt(keys[next]));
        next = (next + 1) % keys.size();
    }
}

void BM_PrefOpen(benchmark::State& state) {
    Debug::SetEcho(false);
    const std::filesystem::path path = FreshDatabase("open.db");
    {
        auto store = SqlitePreferenceStore::Open(path);
        if (!store) {
            state.SkipWithError("cannot open the database");
            return;
        }
        for (const std::string& key : GameLikeKeys()) store->SetInt(key, 3);
    }
    for (auto _ : state) {
        auto store = SqlitePreferenceStore::Open(path);
        benchmark::DoNotOptimize(store.get());
    }
}

BENCHMARK(BM_PrefWrite_Normal)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PrefWrite_Full)->Unit(benchmark::kMicrosecond)->MinTime(1.0);
BENCHMARK(BM_PrefRead)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_PrefOpen)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace td

BENCHMARK_MAIN();
