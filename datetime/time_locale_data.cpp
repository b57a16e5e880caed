/*
 * Defines the C locale's names and pictures and hands them out as the current locale's data. The
 * result refers to a constant with static storage, so callers may keep the reference and must not
 * release it.
 */
#include "datetime/time_locale_data.h"

namespace quorvane {

const TimeLocaleData kCLocaleTimeData = {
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

const TimeLocaleData& CurrentTimeLocaleData() noexcept { return kCLocaleTimeData; }

}  // namespace quorvane
