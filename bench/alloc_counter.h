#pragma once
// Counts every heap allocation of the benchmark executable with a replaced
// global operator new, so a benchmark can report allocations per frame or
// per step next to its time. Include it in exactly one file per executable.

#include <atomic>
#include <cstdlib>
#include <new>

namespace td::bench {
inline std::atomic<long long> g_allocations{0};
inline long long Allocations() {
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace td::bench

// The replacements pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size) {
    td::bench::g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
