/*
 * Both signednesses convert through one template, which pads to a minimum width.
 */
#include "explorer/vocabulary/integer_text.h"

#include <charconv>

namespace quorvane {

namespace {

template <class Integer>
void Append(std::string& out, Integer value, int width)
{
    // A 64-bit integer takes at most 20 characters, sign included, so to_chars cannot run out of
    // room.
    char digits[24];
    char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    const auto length = static_cast<int>(end - digits);
    // The width is only a minimum: 12345 at width 4 keeps its five digits.
    if (length < width) {
        out.append(static_cast<std::size_t>(width - length), '0');
    }
    out.append(digits, end);
}

}  // namespace

void AppendSignedInteger(std::string& out, long long value, int width)
{
    Append(out, value, width);
}

void AppendUnsignedInteger(std::string& out, unsigned long long value, int width)
{
    Append(out, value, width);
}

}  // namespace quorvane
