/*
 * Holds one process-wide handler in an atomic; raising loads it once into a local, so the pointer
 * tested for null is the one called.
 */
#include <quorvane/datetime/internal/raise_invalid_argument.h>

#include <atomic>

#include <quorvane/datetime/invalid_argument_report.h>

namespace quorvane {

namespace {
std::atomic<InvalidArgumentHandler> g_handler{nullptr};
}

InvalidArgumentHandler SetInvalidArgumentHandler(InvalidArgumentHandler handler) noexcept
{
    return g_handler.exchange(handler);
}

void internal::RaiseInvalidArgumentReport() noexcept
{
    if (InvalidArgumentHandler handler = g_handler.load()) {
        handler();
    }
}

}  // namespace quorvane
