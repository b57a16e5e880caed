// The nine fields of a tm record, in the order that batch lines, the command line (S,M,H,...),
// records in messages and the JavaScript module list them. This table is that order; web/ is
// checked against it by a test.
#pragma once

#include <array>
#include <cstddef>
#include <ctime>
#include <string>
#include <string_view>

namespace quorvane {

struct TimeField {
    int std::tm::*member;
    std::string_view name;         // "tm_sec": as records are shown
    std::string_view placeholder;  // "S": as the command line's usage spells the field
};

inline constexpr std::array<TimeField, 9> kTimeFields{{
    {&std::tm::tm_sec, "tm_sec", "S"},
    {&std::tm::tm_min, "tm_min", "M"},
    {&std::tm::tm_hour, "tm_hour", "H"},
    {&std::tm::tm_mday, "tm_mday", "MDAY"},
    {&std::tm::tm_mon, "tm_mon", "MON"},
    {&std::tm::tm_year, "tm_year", "YEAR"},
    {&std::tm::tm_wday, "tm_wday", "WDAY"},
    {&std::tm::tm_yday, "tm_yday", "YDAY"},
    {&std::tm::tm_isdst, "tm_isdst", "ISDST"},
}};

namespace time_fields_detail {

constexpr std::size_t PlaceholderListLength()
{
    std::size_t length = kTimeFields.size() - 1;
    for (const TimeField& field : kTimeFields) {
        length += field.placeholder.size();
    }
    return length;
}

constexpr std::array<char, PlaceholderListLength()> PlaceholderList()
{
    std::array<char, PlaceholderListLength()> list{};
    std::size_t at = 0;
    for (std::size_t k = 0; k < kTimeFields.size(); ++k) {
        if (k != 0) {
            list[at++] = ',';
        }
        for (char c : kTimeFields[k].placeholder) {
            list[at++] = c;
        }
    }
    return list;
}

inline constexpr std::array kPlaceholderList = PlaceholderList();

}  // namespace time_fields_detail

// The placeholders in order, as the command line's usage spells a record: "S,M,H,...,ISDST".
inline constexpr std::string_view kTimeFieldPlaceholders{time_fields_detail::kPlaceholderList.data(),
                                                         time_fields_detail::kPlaceholderList.size()};

// A record as messages show it: "tm_sec 59, tm_min 59, ..., tm_isdst 0".
std::string RecordText(const std::tm& time);

}  // namespace quorvane
