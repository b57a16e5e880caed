// The limits of the front end's direct path, written once for the engine, its tests and its fuzz
// targets. The direct path serves a call only where the general path would take no heap area: a
// result area of 2 x capacity bytes, and a pattern copy of 2 x (length + 1) bytes, each within a
// scratch area's stack part (ScratchArea::kStackBytes, 1,016 bytes).
#pragma once

#include <cstddef>

#include <quorvane/datetime/internal/scratch_area.h>

namespace quorvane::internal {

// The largest capacity, in characters with the terminator, that the direct path may serve.
inline constexpr std::size_t kLargestDirectCapacity = ScratchArea::kStackBytes / 2;
// The longest pattern, in characters without its terminator, that it serves: a longer one would
// need a heap area for its copy, and a failing heap request must have the same outcome either way.
inline constexpr std::size_t kLongestDirectPattern = kLargestDirectCapacity - 1;

static_assert(kLargestDirectCapacity == 508 && kLongestDirectPattern == 507);

}  // namespace quorvane::internal
