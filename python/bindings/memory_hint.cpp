/*
 * Narrows the area to the 2 MiB pages wholly inside it and advises the kernel on those.
 */
#include "bindings/memory_hint.h"

#include <sys/mman.h>

#include <cstdint>

namespace quorvane::python {

void AdviseHugePages(void* start, std::size_t size) noexcept
{
    constexpr std::uintptr_t kHugePage = std::uintptr_t{1} << 21;
    const auto address = reinterpret_cast<std::uintptr_t>(start);
    // An area from 3 to 7 MiB becomes 4 to 6 MiB; one without a whole page is skipped.
    const std::uintptr_t from = (address + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t to = (address + size) & ~(kHugePage - 1);
    if (to > from) {
        (void)madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
    }
}

}  // namespace quorvane::python
