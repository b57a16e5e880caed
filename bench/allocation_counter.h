// Counts the heap allocations of the benchmark binary, so a benchmark can report them per call.
#pragma once

#include <cstddef>

namespace quorvane::bench {

std::size_t HeapAllocations() noexcept;

}  // namespace quorvane::bench
