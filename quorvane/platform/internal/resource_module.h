// The framework's current resource module: the one module in which string resources are looked
// up. On Windows it is the executable itself unless the framework makes another module (a
// language resource library) current; elsewhere there is no module with string tables.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace quorvane::internal {

// The bytes of string-table block `blockNumber` (the RT_STRING resource of that number) of the
// current resource module; empty when there is no module, no such block, or the block fails to
// load or lock. The bytes stay valid as long as the module stays loaded.
std::span<const std::byte> FindStringBlock(std::uint16_t blockNumber);

#ifdef _WIN32
// The module handle (an HMODULE) that FindStringBlock searches. Until it is set, the executable's
// own module; after SetCurrentResourceModule(nullptr), none.
void SetCurrentResourceModule(void* module) noexcept;
void* GetCurrentResourceModule() noexcept;

// The bytes of resource `name` of the integer type `type` (RT_DIALOG 5, RT_STRING 6, ...) in the
// current resource module; empty when it is missing or fails to load or lock.
std::span<const std::byte> FindCurrentModuleResource(std::uint16_t type, std::uint16_t name);
#endif

}  // namespace quorvane::internal
