#pragma once
// Random: seeded, deterministic random numbers. The static functions draw from
// the current engine's generator, seeded by each new Engine (see
// EngineOptions), so a scenario replays the same draws; with no engine they
// draw from a stream of the process's own. RandomStream is a private
// generator for code that must not disturb the shared sequence.

#include <cstdint>

namespace td {

class RandomStream {
  public:
    explicit RandomStream(std::uint64_t seed = 1) { Seed(seed); }
    void Seed(std::uint64_t seed);

    // [min, maxExclusive); min when the range is empty.
    int Range(int min, int maxExclusive);
    // [min, max] for floats.
    float Range(float min, float max);
    // [0, 1].
    float value();
    std::uint64_t NextBits();

  private:
    std::uint64_t state_[2] = {0, 0};
};

class Random {
  public:
    // Reseeds the current engine's sequence.
    static void InitState(std::uint64_t seed);
    static int Range(int min, int maxExclusive);
    static float Range(float min, float max);
    static float value();
    static RandomStream& stream();
};

}  // namespace td
