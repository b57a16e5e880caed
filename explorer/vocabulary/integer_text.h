// Integers as decimal text, by std::to_chars: no locale, no format string. One function for each
// signedness, so that every caller shares one conversion.
#pragma once

#include <concepts>
#include <string>
#include <type_traits>

namespace quorvane {

void AppendSignedInteger(std::string& out, long long value, int width);
void AppendUnsignedInteger(std::string& out, unsigned long long value, int width);

// Appends `value` in decimal, with leading zeros up to `width` digits ("0100" for 100, width 4).
template <std::integral Integer>
void AppendInteger(std::string& out, Integer value, int width = 1)
{
    if constexpr (std::is_signed_v<Integer>) {
        AppendSignedInteger(out, value, width);
    } else {
        AppendUnsignedInteger(out, value, width);
    }
}

template <std::integral Integer>
std::string IntegerText(Integer value)
{
    std::string text;
    AppendInteger(text, value);
    return text;
}

}  // namespace quorvane
