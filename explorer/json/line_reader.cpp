/*
 * Words the JSON reader's faults for a reply, naming the byte at fault so that even an unprintable
 * one can be read.
 */
#include "explorer/json/line_reader.h"

#include "explorer/vocabulary/hex_text.h"
#include "explorer/vocabulary/integer_text.h"

namespace quorvane {

std::string FaultText(const JsonFault& fault)
{
    std::string text = fault.message;
    text += " at column ";
    AppendInteger(text, fault.column);
    return text;
}

namespace json_detail {

std::string DescribeByte(const char* at, const char* end)
{
    // Tested first, because there is no byte to read at the end.
    if (at == end) {
        return "the end of the line";
    }
    auto byte = static_cast<unsigned char>(*at);
    if (byte == 0) {
        return "a NUL byte";
    }
    if (end - at >= 3 && std::string_view(at, 3) == "\xEF\xBB\xBF") {
        return "a byte-order mark (U+FEFF)";
    }
    // A blank or DEL would be invisible in quotes, so a blank is shown as "byte 0x20".
    if (byte > 0x20 && byte < 0x7F) {
        return std::string("'") + static_cast<char>(byte) + "'";
    }
    std::string text = "byte 0x";
    AppendHex(text, byte, 2, internal::kUpperHexDigits);
    return text;
}

}  // namespace json_detail

}  // namespace quorvane
