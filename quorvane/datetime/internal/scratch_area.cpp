/*
 * Serves small requests from the buffer inside the object and larger ones from a replaceable
 * process-wide heap, whose block the destructor releases.
 */
#include <quorvane/datetime/internal/scratch_area.h>

#include <atomic>
#include <cerrno>
#include <cstdlib>

namespace quorvane::internal {

namespace {
std::atomic<void* (*)(std::size_t)> g_allocate{&std::malloc};
std::atomic<void (*)(void*)> g_release{&std::free};
}  // namespace

ScratchHeap SetScratchHeap(ScratchHeap heap) noexcept
{
    return {g_allocate.exchange(heap.allocate), g_release.exchange(heap.release)};
}

ScratchArea::~ScratchArea()
{
    if (m_heap != nullptr) {
        // Looked up now, not remembered from Take, so the heap must not be swapped while an area
        // holds a block.
        g_release.load()(m_heap);
    }
}

char* ScratchArea::Take(std::size_t bytes)
{
    if (bytes <= kStackBytes) {
        return m_stack;
    }
    m_heap = static_cast<char*>(g_allocate.load()(bytes));
    if (m_heap == nullptr) {
        errno = ENOMEM;
    }
    return m_heap;
}

}  // namespace quorvane::internal
