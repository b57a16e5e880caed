/*
 * Writes the text of one conversion character for a time record into a byte buffer, advancing the
 * cursor and counting down the free places in room. Numeric fields are range-tested before they
 * index a name table or are widened to unsigned; a failed test sets errno, raises the report and
 * ends the conversion with false. The conversions c, x and X pass the same cursor and room on to
 * ExpandPicture, so c has to look at room again between its date and its time.
 */
#include <cerrno>

#include "datetime/format_narrow.h"
#include "datetime/invalid_argument_report.h"
#include "datetime/zone_names.h"

namespace quorvane {

namespace {

// A failed test has side effects, errno and the report, so a case returns at once instead of
// testing further.
bool InRange(int value, int lowest, int highest)
{
    if (value >= lowest && value <= highest) {
        return true;
    }
    errno = EINVAL;
    RaiseInvalidArgumentReport();
    return false;
}

// Zero counts as one digit; 12024 shrinks to 1202, 120, 12 and 1 and gives 5.
std::size_t DecimalDigits(std::uint64_t value)
{
    std::size_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Week of the year; the week starts on Sunday (%U) or on Monday (%W).
int WeekOfYear(const std::tm& time, bool mondayFirst)
{
    // Days since the current week began: with Monday first, Sunday's 0 becomes 6 and Wednesday's 3
    // becomes 2.
    int firstDay = mondayFirst ? (time.tm_wday == 0 ? 6 : time.tm_wday - 1) : time.tm_wday;
    if (time.tm_yday < firstDay) {
        return 0;
    }
    // The remainder test adds the week begun since the last multiple of seven. With Sunday first,
    // day 10 on a Wednesday gives 1 + 1 = 2, and day 9 on a Thursday gives 1 + 0 = 1.
    return time.tm_yday / 7 + (time.tm_yday % 7 >= firstDay ? 1 : 0);
}

}  // namespace

bool ExpandConversion(char character, const std::tm& time, char*& cursor, std::size_t& room,
                      const TimeLocaleData& names, bool alternate)
{
    switch (character) {
    case 'a':
        if (!InRange(time.tm_wday, 0, 6)) return false;
        AppendText(names.weekdayAbbreviations[time.tm_wday], cursor, room);
        return true;
    case 'A':
        if (!InRange(time.tm_wday, 0, 6)) return false;
        AppendText(names.weekdayNames[time.tm_wday], cursor, room);
        return true;
    case 'b':
        if (!InRange(time.tm_mon, 0, 11)) return false;
        AppendText(names.monthAbbreviations[time.tm_mon], cursor, room);
        return true;
    case 'B':
        if (!InRange(time.tm_mon, 0, 11)) return false;
        AppendText(names.monthNames[time.tm_mon], cursor, room);
        return true;
    case 'c':
        // The alternate form changes the date picture only; the time that follows is the same in
        // both.
        if (!ExpandPicture(alternate ? PictureKind::longDate : PictureKind::shortDate, time, cursor,
                           room, names)) {
            return false;
        }
        if (room == 0) {
            return false;  // the date used up the room: the stage sees an overflow
        }
        *cursor++ = ' ';
        --room;
        return ExpandPicture(PictureKind::time, time, cursor, room, names);
    case 'd':
        if (!InRange(time.tm_mday, 1, 31)) return false;
        AppendNumber(static_cast<std::uint64_t>(time.tm_mday), 2, alternate, cursor, room);
        return true;
    case 'H':
        if (!InRange(time.tm_hour, 0, 23)) return false;
        AppendNumber(static_cast<std::uint64_t>(time.tm_hour), 2, alternate, cursor, room);
        return true;
    case 'I': {
        if (!InRange(time.tm_hour, 0, 23)) return false;
        // Hours 0 and 12 both leave 0 and print as 12; hour 13 leaves 1.
        int hour = time.tm_hour % 12;
        AppendNumber(static_cast<std::uint64_t>(hour == 0 ? 12 : hour), 2, alternate, cursor, room);
        return true;
    }
    case 'j':
        if (!InRange(time.tm_yday, 0, 365)) return false;
        AppendNumber(static_cast<std::uint64_t>(time.tm_yday) + 1, 3, alternate, cursor, room);
        return true;
    case 'm':
        if (!InRange(time.tm_mon, 0, 11)) return false;
        AppendNumber(static_cast<std::uint64_t>(time.tm_mon) + 1, 2, alternate, cursor, room);
        return true;
    case 'M':
        if (!InRange(time.tm_min, 0, 59)) return false;
        AppendNumber(static_cast<std::uint64_t>(time.tm_min), 2, alternate, cursor, room);
        return true;
    case 'p':
        if (!InRange(time.tm_hour, 0, 23)) return false;
        AppendText(names.designators[time.tm_hour < 12 ? 0 : 1], cursor, room);
        return true;
    case 'S':
        if (!InRange(time.tm_sec, 0, 59)) return false;
        AppendNumber(static_cast<std::uint64_t>(time.tm_sec), 2, alternate, cursor, room);
        return true;
    case 'U':
    case 'W':
        // The second test is skipped when the first fails, so a record with both fields bad raises
        // one report here.
        if (!InRange(time.tm_wday, 0, 6) || !InRange(time.tm_yday, 0, 365)) return false;
        AppendNumber(static_cast<std::uint64_t>(WeekOfYear(time, character == 'W')), 2, alternate,
                     cursor, room);
        return true;
    case 'w':
        if (!InRange(time.tm_wday, 0, 6)) return false;
        AppendNumber(static_cast<std::uint64_t>(time.tm_wday), 1, alternate, cursor, room);
        return true;
    case 'x':
        return ExpandPicture(alternate ? PictureKind::longDate : PictureKind::shortDate, time, cursor,
                             room, names);
    case 'X':
        return ExpandPicture(PictureKind::time, time, cursor, room, names);
    case 'y':
        if (!InRange(time.tm_year, 0, 0x7FFFFFFF)) return false;
        AppendNumber(static_cast<std::uint64_t>(time.tm_year % 100), 2, alternate, cursor, room);
        return true;
    case 'Y': {
        // The upper bound is the largest int, so only years before 1900 fail.
        if (!InRange(time.tm_year, 0, 0x7FFFFFFF)) return false;
        // At least four digits, and never fewer than the year has.
        std::uint64_t year = static_cast<std::uint64_t>(time.tm_year) + 1900;
        std::size_t digits = DecimalDigits(year);
        AppendNumber(year, digits < 4 ? 4 : digits, alternate, cursor, room);
        return true;
    }
    case 'Z':
    case 'z':
        LoadZoneNames();
        // Any nonzero tm_isdst, negative included, asks for the same name.
        AppendText(ZoneName(time.tm_isdst != 0), cursor, room);
        return true;
    case '%':
        *cursor++ = '%';
        --room;
        return true;
    // These two succeed without writing, so cursor and room stay as they were.
    case '\x04':
    case '\r':
        return true;
    default:
        return false;
    }
}

}  // namespace quorvane
