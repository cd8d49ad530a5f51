#pragma once
// The test executable replaces the global allocation functions to count every
// heap allocation, so a test can hold a pool to its promise.

namespace td {

long HeapAllocations();

}  // namespace td
