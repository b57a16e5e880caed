// Conversions between UTF-8 (the text of command lines and standard streams on Linux) and the
// system's 16-bit wide text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorvane::internal {

// The code point of the UTF-8 sequence at `text` (at most `available` bytes), with `length` set
// to its byte count; `length` is 0 when no valid sequence starts there (overlong forms,
// surrogates and code points above U+10FFFF are not valid).
std::uint32_t DecodeUtf8Sequence(const char* text, std::size_t available, std::size_t& length) noexcept;

// Appends the UTF-8 form of a code point (below U+110000, not a surrogate).
void AppendUtf8(std::string& out, std::uint32_t code);

// UTF-16 to UTF-8. An unpaired surrogate becomes U+FFFD, so the output is always valid UTF-8.
std::string ToUtf8(std::u16string_view text);

// UTF-8 to UTF-16; nothing when the input is not valid UTF-8 (overlong forms, surrogates and
// code points above U+10FFFF included).
std::optional<std::u16string> FromUtf8(std::string_view text);

// The same into a buffer the caller keeps, so that a loop converts without allocating once the
// buffer has grown; false when the input is not valid UTF-8 (the buffer then holds a prefix).
bool FromUtf8(std::string_view text, std::u16string& out);

}  // namespace quorvane::internal
