/*
 * Gives workers 1 and up threads of their own and runs worker 0 on the caller's, joining before
 * return.
 */
#include <quorvane/column/internal/workers.h>

#include <system_error>
#include <thread>
#include <vector>

namespace quorvane::internal {

unsigned ProcessorCount() noexcept
{
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : count;
}

void RunWorkers(unsigned count, const std::function<void(unsigned worker)>& work)
{
    std::vector<std::thread> threads;
    // Grows only after a successful start: if worker 2 of 4 fails, it stays 2 and the caller runs
    // 2 and 3.
    unsigned started = 1;
    try {
        threads.reserve(count);
        for (; started < count; ++started) {
            threads.emplace_back(work, started);
        }
    } catch (const std::system_error&) {
    } catch (const std::bad_alloc&) {
    }
    work(0);
    for (unsigned worker = started; worker < count; ++worker) {
        work(worker);
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
}

}  // namespace quorvane::internal
