#include "platform/engine/random.h"

#include "platform/engine/engine.h"

namespace td {
namespace {

// The engine's shared sequence, a service of its own type so that a
// RandomStream someone else makes a service is never confused with it.
struct SharedRandom {
    RandomStream stream;
};

std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

}  // namespace

void RandomStream::Seed(std::uint64_t seed) {
    // xoroshiro128+ must not start from all zeros; splitmix spreads any seed.
    state_[0] = SplitMix(seed);
    state_[1] = SplitMix(seed);
}

std::uint64_t RandomStream::NextBits() {
    std::uint64_t s0 = state_[0], s1 = state_[1];
    std::uint64_t result = s0 + s1;
    s1 ^= s0;
    state_[0] = ((s0 << 24) | (s0 >> 40)) ^ s1 ^ (s1 << 16);
    state_[1] = (s1 << 37) | (s1 >> 27);
    return result;
}

int RandomStream::Range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
    // Rejection keeps every value equally likely.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = NextBits();
    while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

float RandomStream::value() {
    // 24 random bits over [0, 2^24] so both ends can come out.
    std::uint64_t r = NextBits() >> 39;  // 25 bits
    if (r > (1u << 24)) r -= (1u << 24);
    return static_cast<float>(r) / static_cast<float>(1u << 24);
}

float RandomStream::Range(float min, float max) {
    return min + (max - min) * value();
}

RandomStream& Random::stream() {
    if (auto* shared = Engine::CurrentService<SharedRandom>()) return shared->stream;
    // Outside any engine (tools, tests of plain code): a stream of the
    // process's own, so no draw there shifts an engine's sequence.
    static RandomStream outside;
    return outside;
}
void Random::InitState(std::uint64_t seed) {
    stream().Seed(seed);
}
int Random::Range(int min, int maxExclusive) {
    return stream().Range(min, maxExclusive);
}
float Random::Range(float min, float max) {
    return stream().Range(min, max);
}
float Random::value() {
    return stream().value();
}

}  // namespace td
