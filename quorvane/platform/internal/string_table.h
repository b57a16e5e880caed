// String resources by the standard string-table layout. String n lives in the string-table block
// (an RT_STRING resource) numbered n / 16 + 1, as entry n % 16 of that block. A block holds 16
// entries in turn, each a 16-bit count of UTF-16 code units followed by that many code units,
// with no terminator. All 16-bit values are little-endian.
//
//   LookUpStringResource(0xD800)   // block 3457, entry 0, of the current resource module
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include <quorvane/platform/wide_text.h>

namespace quorvane::internal {

inline constexpr unsigned kStringsPerBlock = 16;

constexpr std::uint16_t StringBlockNumber(std::uint16_t stringNumber) noexcept
{
    return static_cast<std::uint16_t>(stringNumber / kStringsPerBlock + 1);
}

constexpr unsigned StringEntryIndex(std::uint16_t stringNumber) noexcept
{
    return stringNumber % kStringsPerBlock;
}

// A copy of entry `index` of `block`; nothing when the index is above 15, when the entry or any
// entry before it runs past the block's end, or when its count is 0.
std::optional<CWideText> FindStringTableEntry(std::span<const std::byte> block, unsigned index);

// String `stringNumber` of the current resource module (platform/resource_module.h); nothing when
// the module has no such string.
std::optional<CWideText> LookUpStringResource(std::uint16_t stringNumber);

}  // namespace quorvane::internal
