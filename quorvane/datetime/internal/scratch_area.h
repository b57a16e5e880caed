// A scratch area of the front end: on the stack when it needs at most 1,024 bytes with an 8-byte
// bookkeeping header, on the heap otherwise. Released when it goes out of scope.
#pragma once

#include <cstddef>

namespace quorvane::internal {

// The heap behind large areas; tests replace it to make a request fail.
struct ScratchHeap {
    void* (*allocate)(std::size_t bytes);
    void (*release)(void* memory);
};
ScratchHeap SetScratchHeap(ScratchHeap heap) noexcept;

class ScratchArea {
public:
    static constexpr std::size_t kHeaderBytes = 8;
    static constexpr std::size_t kStackBytes = 1024 - kHeaderBytes;

    ScratchArea() = default;
    ScratchArea(const ScratchArea&) = delete;
    ScratchArea& operator=(const ScratchArea&) = delete;
    ~ScratchArea();

    // The area of `bytes` bytes, or null (errno ENOMEM) when the heap has none.
    char* Take(std::size_t bytes);

private:
    char* m_heap = nullptr;
    alignas(8) char m_stack[kStackBytes];
};

}  // namespace quorvane::internal
