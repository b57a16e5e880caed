#include <quorvane/platform/internal/resource_module.h>

namespace quorvane::internal {

// Linux programs carry no string tables, so every lookup falls back to the caller's default text.
std::span<const std::byte> FindStringBlock(std::uint16_t /*blockNumber*/)
{
    return {};
}

}  // namespace quorvane::internal
