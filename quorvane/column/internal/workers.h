// Work split over threads: the one place that starts them, so that a build without threads
// (WebAssembly) swaps this file's source for one that runs everything on the caller's thread.
#pragma once

#include <functional>

namespace quorvane::internal {

// The processors the work may use; 1 on a build without threads.
unsigned ProcessorCount() noexcept;

// Runs work(0) to work(count - 1) and returns when all have returned: work(0) on the caller's
// thread, the others on threads of their own. A worker whose thread cannot be started runs on the
// caller's thread after work(0), so `work` must not wait for a worker that has not begun.
void RunWorkers(unsigned count, const std::function<void(unsigned worker)>& work);

}  // namespace quorvane::internal
