// TimeLocaleData: a locale's names and date and time pictures, as the engine reads them.
#pragma once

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

// The current locale's data: always the "C" locale's.
const TimeLocaleData& CurrentTimeLocaleData() noexcept;

}  // namespace quorvane
