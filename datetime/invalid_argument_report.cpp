/*
 * Keeps one process-wide handler in an atomic pointer, so installing and raising may happen on
 * different threads. Installing returns the previous handler, which lets a caller restore it.
 */
#include "datetime/invalid_argument_report.h"

#include <atomic>

#include "datetime/format_fields.h"

namespace quorvane {

namespace {
std::atomic<InvalidArgumentHandler> g_handler{nullptr};
}

InvalidArgumentHandler SetInvalidArgumentHandler(InvalidArgumentHandler handler) noexcept
{
    return g_handler.exchange(handler);
}

void RaiseInvalidArgumentReport() noexcept
{
    // Loaded once, so the null test and the call see the same handler even if another thread
    // replaces it in between.
    if (InvalidArgumentHandler handler = g_handler.load()) {
        handler();
    }
}

}  // namespace quorvane
