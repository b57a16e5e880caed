// A hint to the kernel about a large area about to be written once from start to end.
#pragma once

#include <cstddef>

namespace quorvane::python {

// Asks for the area's whole 2 MiB pages to be huge pages, so that writing a result of many
// megabytes takes a page fault per 2 MiB instead of per 4 KiB (about a third of format_days' time
// on a fresh NumPy array otherwise). Only a hint: where the kernel declines, nothing changes.
void AdviseHugePages(void* start, std::size_t size) noexcept;

}  // namespace quorvane::python
