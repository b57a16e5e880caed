// Counts the heap requests of the benchmark binary (malloc, calloc and realloc, which operator new
// and the engine's scratch heap both reach), so a benchmark can report them per call.
#pragma once

#include <cstddef>

namespace quorvane::bench {

std::size_t HeapAllocations() noexcept;

}  // namespace quorvane::bench
