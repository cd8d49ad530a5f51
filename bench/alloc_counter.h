#pragma once
// Counts every heap allocation of the executable with replaced global
// allocation functions, so a benchmark can report allocations per frame or
// per step next to its time, and a test can hold a pool to its promise.
// Include it in exactly one file per executable.
//
// Every form of operator new and delete is replaced, all on malloc and free:
// a form left out keeps the library's own, and the standard library mixes
// them (std::stable_sort takes its buffer with the nothrow form), which pairs
// one allocator's new with the other's delete.

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace td {
namespace heap_counter {

inline std::atomic<long long> allocations{0};

inline void* Allocate(std::size_t n) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}

inline void* AllocateAligned(std::size_t n, std::align_val_t alignment) noexcept {
    allocations.fetch_add(1, std::memory_order_relaxed);
    const auto a = static_cast<std::size_t>(alignment);
    // aligned_alloc wants a size that is a multiple of the alignment.
    return std::aligned_alloc(a, ((n ? n : 1) + a - 1) / a * a);
}

inline void* OrThrow(void* p) {
    if (!p) throw std::bad_alloc();
    return p;
}

}  // namespace heap_counter

inline long long HeapAllocations() {
    return heap_counter::allocations.load(std::memory_order_relaxed);
}

}  // namespace td

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t n) {
    return td::heap_counter::OrThrow(td::heap_counter::Allocate(n));
}
void* operator new[](std::size_t n) {
    return td::heap_counter::OrThrow(td::heap_counter::Allocate(n));
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
    return td::heap_counter::Allocate(n);
}
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept {
    return td::heap_counter::Allocate(n);
}
void* operator new(std::size_t n, std::align_val_t a) {
    return td::heap_counter::OrThrow(td::heap_counter::AllocateAligned(n, a));
}
void* operator new[](std::size_t n, std::align_val_t a) {
    return td::heap_counter::OrThrow(td::heap_counter::AllocateAligned(n, a));
}
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return td::heap_counter::AllocateAligned(n, a);
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
    return td::heap_counter::AllocateAligned(n, a);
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
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(p);
}
