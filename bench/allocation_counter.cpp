#include "bench/allocation_counter.h"

#include <atomic>
#include <cstddef>

namespace {
std::atomic<std::size_t> g_allocations{0};
}

namespace quorvane::bench {
std::size_t HeapAllocations() noexcept
{
    return g_allocations.load(std::memory_order_relaxed);
}
}  // namespace quorvane::bench

// Every heap request of the process, operator new's included, goes through these, which count it
// and hand it to glibc's own allocator.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void __libc_free(void* memory);

void* malloc(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_malloc(size);
}
void* calloc(std::size_t count, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_calloc(count, size);
}
void* realloc(void* memory, std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    return __libc_realloc(memory, size);
}
void free(void* memory)
{
    __libc_free(memory);
}
}
