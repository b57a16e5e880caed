// TimeLocaleData: a locale's names and date and time pictures, as the engine reads them.
#pragma once

#include <cstddef>

namespace quorvane {

struct TimeLocaleData {
    const char* weekdayAbbreviations[7];  // Sunday first
    const char* weekdayNames[7];
    const char* monthAbbreviations[12];   // January first
    const char* monthNames[12];
    const char* designators[2];           // morning first
    const char* shortDatePicture;
    const char* longDatePicture;
    const char* timePicture;
};

// The "C" locale, the only one the system uses.
extern const TimeLocaleData kCLocaleTimeData;

// The "C" locale's names widened, each in a block of 16 units padded with NULs, so that a writer
// with room for a whole block copies it at once and moves on by the name's length.
inline constexpr std::size_t kWideNameBlock = 16;
struct WideName {
    char16_t units[kWideNameBlock];
    std::size_t length;
};
struct WideTimeNames {
    WideName weekdayAbbreviations[7];
    WideName weekdayNames[7];
    WideName monthAbbreviations[12];
    WideName monthNames[12];
    WideName designators[2];
};
extern const WideTimeNames kCLocaleWideNames;

// The current locale's data: always the "C" locale's.
const TimeLocaleData& CurrentTimeLocaleData() noexcept;

}  // namespace quorvane
