// Helpers shared by the value tests: patterns written as byte strings, results compared as UTF-8.
#pragma once

#include <string>
#include <string_view>

#include <quorvane/platform/internal/utf8.h>
#include <quorvane/platform/wide_text.h>

namespace quorvane::testing {

inline std::string Utf8(std::u16string_view text)
{
    return internal::ToUtf8(text);
}

// Each byte becomes the character of the same value (Latin-1), as the engine reads its patterns.
inline std::u16string Wide(std::string_view text)
{
    std::u16string wide;
    for (char byte : text) {
        wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(byte)));
    }
    return wide;
}

}  // namespace quorvane::testing
