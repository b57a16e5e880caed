// UTF-16's surrogate arithmetic: a code point above U+FFFF as a high and a low surrogate, and back.
//
//   SurrogatesOf(U'\U0001F600')          // {0xD83D, 0xDE00}
//   CombineSurrogates(0xD83D, 0xDE00)    // U+1F600
#pragma once

#include <cstdint>

namespace quorvane::internal {

// The first code point that takes two units.
inline constexpr std::uint32_t kFirstSupplementary = 0x10000;

constexpr bool IsHighSurrogate(std::uint32_t unit) noexcept
{
    return unit >= 0xD800 && unit <= 0xDBFF;
}
constexpr bool IsLowSurrogate(std::uint32_t unit) noexcept
{
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
constexpr bool IsSurrogate(std::uint32_t unit) noexcept
{
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// The code point of a high and a low surrogate, in that order.
constexpr std::uint32_t CombineSurrogates(std::uint32_t high, std::uint32_t low) noexcept
{
    return kFirstSupplementary + ((high - 0xD800) << 10) + (low - 0xDC00);
}

struct SurrogatePair {
    char16_t high;
    char16_t low;
};

// The two units of a code point from kFirstSupplementary to U+10FFFF.
constexpr SurrogatePair SurrogatesOf(std::uint32_t code) noexcept
{
    const std::uint32_t offset = code - kFirstSupplementary;
    return {static_cast<char16_t>(0xD800 + (offset >> 10)), static_cast<char16_t>(0xDC00 + (offset & 0x3FF))};
}

}  // namespace quorvane::internal
