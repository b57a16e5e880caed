#include "explorer/json/line_reader.h"

#include "explorer/protocol/request.h"

namespace quorvane::json_detail {

std::string DescribeByte(const char* at, const char* end)
{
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
    if (byte > 0x20 && byte < 0x7F) {
        return std::string("'") + static_cast<char>(byte) + "'";
    }
    static constexpr char kHex[] = "0123456789ABCDEF";
    return std::string("byte 0x") + kHex[byte >> 4] + kHex[byte & 0xF];
}

namespace {

constexpr std::string_view kAtColumn = " at column ";

}  // namespace

std::string Column(std::size_t column)
{
    return std::string(kAtColumn) + std::to_string(column);
}

}  // namespace quorvane::json_detail

namespace quorvane {

std::string_view WithoutColumn(std::string_view message)
{
    std::size_t at = message.rfind(json_detail::kAtColumn);
    if (at == std::string_view::npos) {
        return message;
    }
    std::string_view digits = message.substr(at + json_detail::kAtColumn.size());
    bool allDigits = !digits.empty();
    for (char c : digits) {
        allDigits = allDigits && json_detail::IsDigit(c);
    }
    return allDigits ? message.substr(0, at) : message;
}

}  // namespace quorvane
