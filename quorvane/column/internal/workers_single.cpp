/*
 * Runs the workers one after another in index order on the caller's thread, starting none.
 */
#include <quorvane/column/internal/workers.h>

namespace quorvane::internal {

unsigned ProcessorCount() noexcept
{
    return 1;
}

void RunWorkers(unsigned count, const std::function<void(unsigned worker)>& work)
{
    for (unsigned worker = 0; worker < count; ++worker) {
        work(worker);
    }
}

}  // namespace quorvane::internal
