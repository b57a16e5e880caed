/*
 * Looks resources up in one process-wide current module, whose handle is an atomic that starts as
 * the executable's and can be replaced at run time. FindStringBlock goes through
 * FindCurrentModuleResource, which returns a view of the loaded resource, not a copy.
 */
#include <quorvane/platform/internal/resource_module.h>

#include <atomic>

#include <windows.h>

namespace quorvane::internal {

namespace {

// A function-local static, so that a framework object set up during static initialisation can
// already set it.
std::atomic<HMODULE>& CurrentModule() noexcept
{
    static std::atomic<HMODULE> module{GetModuleHandleW(nullptr)};
    return module;
}

}  // namespace

void SetCurrentResourceModule(void* module) noexcept
{
    CurrentModule().store(static_cast<HMODULE>(module));
}

void* GetCurrentResourceModule() noexcept
{
    return CurrentModule().load();
}

std::span<const std::byte> FindCurrentModuleResource(std::uint16_t type, std::uint16_t name)
{
    // Read once, so that finding, loading and sizing use the same module even if another thread
    // sets a new one meanwhile.
    const HMODULE module = CurrentModule().load();
    // FindResourceW takes a null module to mean the executable, so "no module" has to be caught
    // here.
    if (module == nullptr) {
        return {};
    }
    const HRSRC information = FindResourceW(module, MAKEINTRESOURCEW(name), MAKEINTRESOURCEW(type));
    if (information == nullptr) {
        return {};
    }
    const HGLOBAL loaded = LoadResource(module, information);
    if (loaded == nullptr) {
        return {};
    }
    const void* bytes = LockResource(loaded);
    if (bytes == nullptr) {
        return {};
    }
    return {static_cast<const std::byte*>(bytes), SizeofResource(module, information)};
}

std::span<const std::byte> FindStringBlock(std::uint16_t blockNumber)
{
    return FindCurrentModuleResource(6, blockNumber);  // RT_STRING
}

}  // namespace quorvane::internal
