// TimeLocaleData: a locale's names and date and time pictures, as the engine reads them.
#pragma once

#include <cstddef>

namespace quorvane::internal {

struct TimeLocaleData {
    const char* weekdayAbbreviations[7];  // Sunday first
    const char* weekdayNames[7];
    const char* monthAbbreviations[12];  // January first
    const char* monthNames[12];
    const char* designators[2];  // morning first
    const char* shortDatePicture;
    const char* longDatePicture;
    const char* timePicture;
};

// The "C" locale, the only one the system uses.
inline constexpr TimeLocaleData kCLocaleTimeData = {
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September", "October",
     "November", "December"},
    {"AM", "PM"},
    "MM/dd/yy",
    "dddd, MMMM dd, yyyy",
    "HH:mm:ss",
};

// The current locale's data: always the "C" locale's.
const TimeLocaleData& CurrentTimeLocaleData() noexcept;

// The "C" locale's names in the output's characters, each in a block of kNameBlock units padded
// with NULs, so that a writer with room for a whole block copies it at once and moves on by the
// name's length.
inline constexpr std::size_t kNameBlock = 12;  // the longest name, "Wednesday" or "September", has 9

template <class Char>
struct NameBlock {
    Char units[kNameBlock];
    std::size_t length;
};

template <class Char>
struct TimeNameBlocks {
    NameBlock<Char> weekdayAbbreviations[7];
    NameBlock<Char> weekdayNames[7];
    NameBlock<Char> monthAbbreviations[12];
    NameBlock<Char> monthNames[12];
    NameBlock<Char> designators[2];
};

namespace detail {

template <class Char, std::size_t kCount>
constexpr void FillBlocks(const char* const (&names)[kCount], NameBlock<Char> (&blocks)[kCount])
{
    for (std::size_t i = 0; i < kCount; ++i) {
        std::size_t length = 0;
        for (; names[i][length] != '\0'; ++length) {
            if (length + 1 >= kNameBlock) {
                throw "a name of the C locale must fit its block";  // fails the constant evaluation
            }
            blocks[i].units[length] = static_cast<Char>(static_cast<unsigned char>(names[i][length]));
        }
        blocks[i].length = length;
    }
}

template <class Char>
constexpr TimeNameBlocks<Char> MakeNameBlocks(const TimeLocaleData& names)
{
    TimeNameBlocks<Char> blocks{};
    FillBlocks(names.weekdayAbbreviations, blocks.weekdayAbbreviations);
    FillBlocks(names.weekdayNames, blocks.weekdayNames);
    FillBlocks(names.monthAbbreviations, blocks.monthAbbreviations);
    FillBlocks(names.monthNames, blocks.monthNames);
    FillBlocks(names.designators, blocks.designators);
    return blocks;
}

}  // namespace detail

template <class Char>
inline constexpr TimeNameBlocks<Char> kCLocaleNameBlocks = detail::MakeNameBlocks<Char>(kCLocaleTimeData);

}  // namespace quorvane::internal
