/*
 * Turns six civil fields into date text and back, both ways driven by one table of parts, so the
 * order and separators written are those read. Writing applies each part's least width, while
 * reading takes digit runs of any length. Neither direction checks calendar ranges: month 13
 * passes both ways.
 */
#include "explorer/vocabulary/civil_text.h"

#include <charconv>

#include "explorer/vocabulary/integer_text.h"

namespace quorvane {

namespace {

// The fields in the text's order, each with the separator before it and its least width.
struct CivilPart {
    int CivilFields::*member;
    char before;
    int width;
};

constexpr CivilPart kParts[] = {
    {&CivilFields::year, '\0', 4}, {&CivilFields::month, '-', 2},  {&CivilFields::day, '-', 2},
    {&CivilFields::hour, ' ', 2},  {&CivilFields::minute, ':', 2}, {&CivilFields::second, ':', 2},
};

}  // namespace

void AppendCivilText(std::string& out, const CivilFields& fields)
{
    for (const CivilPart& part : kParts) {
        if (part.before != '\0') {
            out += part.before;
        }
        int value = fields.*part.member;
        int width = part.width;
        // The sign uses up one place of the width: year -5 gives "-005", and month -5 gives "-5".
        if (value < 0) {
            out += '-';
            --width;
        }
        // Negating as unsigned keeps the lowest int defined: -2147483648 yields 2147483648, where
        // negating the int would overflow.
        AppendInteger(out, value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value),
                      width);
    }
}

bool ReadCivilText(std::string_view text, CivilFields& fields)
{
    for (const CivilPart& part : kParts) {
        if (part.member == &CivilFields::hour && text.empty()) {
            // The date alone: midnight.
            fields.hour = fields.minute = fields.second = 0;
            return true;
        }
        if (part.before != '\0') {
            // The time follows the date after a space or, as ISO 8601 writes it, a 'T'.
            const bool time = part.member == &CivilFields::hour && !text.empty() && text[0] == 'T';
            if (!time && (text.empty() || text[0] != part.before)) {
                return false;
            }
            text.remove_prefix(1);
        }
        std::size_t end = 0;
        while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
            ++end;
        }
        const auto [stop, error] = std::from_chars(text.data(), text.data() + end, fields.*part.member);
        // The scan admits digits alone, so "-5" stops here with end at 0; "2147483648" fails as
        // out of range for an int.
        if (end == 0 || error != std::errc() || stop != text.data() + end) {
            return false;
        }
        text.remove_prefix(end);
    }
    // Anything left after the seconds, even a space, refuses the text.
    return text.empty();
}

}  // namespace quorvane
