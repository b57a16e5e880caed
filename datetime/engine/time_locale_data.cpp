/*
 * Holds the C locale's names and pictures, and derives the widened name blocks from them during
 * compilation. WidenAll runs WidenNames over the five name arrays, so kCLocaleWideNames follows a
 * change to the narrow names by itself. The pictures are not widened.
 */
#include "datetime/engine/time_locale_data.h"

namespace quorvane {

// Has to be constexpr because WidenAll reads it in a constant expression; the header's extern
// declaration still gives it external linkage.
constexpr TimeLocaleData kCLocaleTimeData = {
    {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"},
    {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"},
    {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"},
    {"January", "February", "March", "April", "May", "June", "July", "August", "September",
     "October", "November", "December"},
    {"AM", "PM"},
    "MM/dd/yy",
    "dddd, MMMM dd, yyyy",
    "HH:mm:ss",
};

namespace {

template <std::size_t kCount>
constexpr void WidenNames(const char* const (&names)[kCount], WideName (&wide)[kCount])
{
    for (std::size_t i = 0; i < kCount; ++i) {
        std::size_t length = 0;
        for (; names[i][length] != '\0'; ++length) {
            wide[i].units[length] = static_cast<char16_t>(static_cast<unsigned char>(names[i][length]));
        }
        // For "Sunday" this is 6, and units 6 to 15 keep the zeros that wide{} set in WidenAll.
        wide[i].length = length;
        // A name has at most 15 characters, so at least one NUL stays in its block.
        if (length >= kWideNameBlock) {
            throw "a name of the C locale must fit its block";  // fails the constant evaluation
        }
    }
}

constexpr WideTimeNames WidenAll(const TimeLocaleData& names)
{
    WideTimeNames wide{};
    WidenNames(names.weekdayAbbreviations, wide.weekdayAbbreviations);
    WidenNames(names.weekdayNames, wide.weekdayNames);
    WidenNames(names.monthAbbreviations, wide.monthAbbreviations);
    WidenNames(names.monthNames, wide.monthNames);
    WidenNames(names.designators, wide.designators);
    return wide;
}

}  // namespace

constexpr WideTimeNames kCLocaleWideNames = WidenAll(kCLocaleTimeData);

const TimeLocaleData& CurrentTimeLocaleData() noexcept { return kCLocaleTimeData; }

}  // namespace quorvane
