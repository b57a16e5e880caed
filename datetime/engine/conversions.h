// The definitions of the conversions and the pictures, for the stages that instantiate them.
#pragma once

#include <cerrno>

#include "datetime/engine/format_narrow.h"
#include "datetime/engine/raise_invalid_argument.h"
#include "datetime/engine/zone_names.h"

namespace quorvane {

namespace detail {


// The quiet mode compiles errno and the report away, so a direct attempt that fails here leaves no
// side effect and the reported stage can start afresh.
template <Checks kChecks>
inline bool InRange(int value, int lowest, int highest)
{
    if (value >= lowest && value <= highest) {
        return true;
    }
    if constexpr (kChecks == Checks::reported) {
        errno = EINVAL;
        RaiseInvalidArgumentReport();
    }
    return false;
}

// Gives 1 for 0 as well. It supplies the width for %Y: 12024 takes four divisions and gives 5.
inline std::size_t DecimalDigits(std::uint64_t value)
{
    std::size_t digits = 1;
    while (value >= 10) {
        value /= 10;
        ++digits;
    }
    return digits;
}

// Week of the year; the week starts on Sunday (%U) or on Monday (%W).
inline int WeekOfYear(const std::tm& time, bool mondayFirst)
{
    // Days since the current week began, 0 on its first day: with Monday first, Sunday's 0 becomes
    // 6 and Wednesday's 3 becomes 2.
    int firstDay = mondayFirst ? (time.tm_wday == 0 ? 6 : time.tm_wday - 1) : time.tm_wday;
    // The week began before January 1, so no week has started in this year yet: day 2 on a
    // Thursday, Sunday first, has 2 < 4 and is in week 0.
    if (time.tm_yday < firstDay) {
        return 0;
    }
    // Equals (tm_yday - firstDay) / 7 + 1. Day 10 on a Wednesday, Sunday first, gives 1 + 1 = 2;
    // day 9 on a Thursday gives 1 + 0 = 1.
    return time.tm_yday / 7 + (time.tm_yday % 7 >= firstDay ? 1 : 0);
}

// For values already tested as not negative; -1 would become the largest 64-bit number.
inline std::uint64_t Unsigned(int value) { return static_cast<std::uint64_t>(value); }



// The outcome for one run of a picture. With a conversion the caller skips the whole run; with 0
// it skips a single character and measures the remainder again.
struct RunAction {
    char conversion;  // 0: copy one character of the run as a literal
    bool alternate;
};

// What a run of `length` letters `letter` stands for, for the letters that map to conversions.
inline RunAction ActionForRun(char letter, std::size_t length)
{
    switch (letter) {
    case 'd':
        // One letter drops the leading zero and two keep it: day 4 gives 4 for d and 04 for dd.
        // Three and four letters switch to the weekday names.
        if (length == 1) return {'d', true};
        if (length == 2) return {'d', false};
        if (length == 3) return {'a', false};
        if (length == 4) return {'A', false};
        return {0, false};
    case 'M':
        if (length == 1) return {'m', true};
        if (length == 2) return {'m', false};
        if (length == 3) return {'b', false};
        if (length == 4) return {'B', false};
        return {0, false};
    case 'y':
        // Other lengths have no conversion and start with a literal: for 2025, yyy copies one y,
        // then finds yy and gives y25.
        if (length == 2) return {'y', false};
        if (length == 4) return {'Y', false};
        return {0, false};
    case 'h':
    case 'H':
    case 'm':
    case 's': {
        // Case matters, and the letters cross over: in a picture m is the minute and M the month,
        // while as conversions M is the minute and m the month.
        char conversion = letter == 'h' ? 'I' : letter == 'H' ? 'H' : letter == 'm' ? 'M' : 'S';
        if (length == 1) return {conversion, true};
        if (length == 2) return {conversion, false};
        return {0, false};
    }
    default:
        return {0, false};
    }
}

// True when `rest` is exactly `designator` ("am/pm" or "a/p"), letters in any case.
inline bool RestIsDesignator(const char* rest, const char* designator)
{
    // Only `rest` is lowered, so the designator must be passed in lower case. A rest that ends
    // early differs at its terminator, so nothing beyond it is read.
    for (; *designator != '\0'; ++rest, ++designator) {
        char c = *rest;
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != *designator) {
            return false;
        }
    }
    // Leftover characters mean no match, so the designator is recognised only at the very end of a
    // picture.
    return *rest == '\0';
}

}  // namespace detail

// Each case tests a field before using it as an index or widening it. True does not mean that the
// text fitted: a padded number that is too long writes nothing, sets room to 0 and still returns
// true, so the caller must look at the room as well.
template <Checks kChecks, class Char>
bool ExpandConversion(char character, const std::tm& time, Char*& cursor, std::size_t& room,
                      const TimeLocaleData& names, bool alternate)
{
    switch (character) {
    case 'a':
        if (!detail::InRange<kChecks>(time.tm_wday, 0, 6)) return false;
        AppendName(names, names.weekdayAbbreviations, kCLocaleWideNames.weekdayAbbreviations, time.tm_wday, cursor, room);
        return true;
    case 'A':
        if (!detail::InRange<kChecks>(time.tm_wday, 0, 6)) return false;
        AppendName(names, names.weekdayNames, kCLocaleWideNames.weekdayNames, time.tm_wday, cursor, room);
        return true;
    case 'b':
        if (!detail::InRange<kChecks>(time.tm_mon, 0, 11)) return false;
        AppendName(names, names.monthAbbreviations, kCLocaleWideNames.monthAbbreviations, time.tm_mon, cursor, room);
        return true;
    case 'B':
        if (!detail::InRange<kChecks>(time.tm_mon, 0, 11)) return false;
        AppendName(names, names.monthNames, kCLocaleWideNames.monthNames, time.tm_mon, cursor, room);
        return true;
    case 'c':
        if (!ExpandPicture<kChecks>(alternate ? PictureKind::longDate : PictureKind::shortDate, time,
                                    cursor, room, names)) {
            return false;
        }
        if (room == 0) {
            return false;  // the date used up the room: the stage sees an overflow
        }
        *cursor++ = static_cast<Char>(' ');
        --room;
        return ExpandPicture<kChecks>(PictureKind::time, time, cursor, room, names);
    case 'd':
        if (!detail::InRange<kChecks>(time.tm_mday, 1, 31)) return false;
        AppendNumber<kChecks>(detail::Unsigned(time.tm_mday), 2, alternate, cursor, room);
        return true;
    case 'H':
        if (!detail::InRange<kChecks>(time.tm_hour, 0, 23)) return false;
        AppendNumber<kChecks>(detail::Unsigned(time.tm_hour), 2, alternate, cursor, room);
        return true;
    case 'I': {
        if (!detail::InRange<kChecks>(time.tm_hour, 0, 23)) return false;
        // Hours 0 and 12 both leave 0 and print as 12; hour 13 leaves 1.
        int hour = time.tm_hour % 12;
        AppendNumber<kChecks>(detail::Unsigned(hour == 0 ? 12 : hour), 2, alternate, cursor, room);
        return true;
    }
    case 'j':
        if (!detail::InRange<kChecks>(time.tm_yday, 0, 365)) return false;
        // tm_yday counts from 0, so January 1 prints 001 and the last day of a leap year 366.
        AppendNumber<kChecks>(detail::Unsigned(time.tm_yday) + 1, 3, alternate, cursor, room);
        return true;
    case 'm':
        if (!detail::InRange<kChecks>(time.tm_mon, 0, 11)) return false;
        AppendNumber<kChecks>(detail::Unsigned(time.tm_mon) + 1, 2, alternate, cursor, room);
        return true;
    case 'M':
        if (!detail::InRange<kChecks>(time.tm_min, 0, 59)) return false;
        AppendNumber<kChecks>(detail::Unsigned(time.tm_min), 2, alternate, cursor, room);
        return true;
    case 'p':
        if (!detail::InRange<kChecks>(time.tm_hour, 0, 23)) return false;
        AppendName(names, names.designators, kCLocaleWideNames.designators, time.tm_hour < 12 ? 0 : 1, cursor,
                   room);
        return true;
    case 'S':
        if (!detail::InRange<kChecks>(time.tm_sec, 0, 59)) return false;
        AppendNumber<kChecks>(detail::Unsigned(time.tm_sec), 2, alternate, cursor, room);
        return true;
    case 'U':
    case 'W':
        if (!detail::InRange<kChecks>(time.tm_wday, 0, 6) || !detail::InRange<kChecks>(time.tm_yday, 0, 365)) return false;
        AppendNumber<kChecks>(detail::Unsigned(detail::WeekOfYear(time, character == 'W')), 2, alternate, cursor, room);
        return true;
    case 'w':
        if (!detail::InRange<kChecks>(time.tm_wday, 0, 6)) return false;
        AppendNumber<kChecks>(detail::Unsigned(time.tm_wday), 1, alternate, cursor, room);
        return true;
    case 'x':
        return ExpandPicture<kChecks>(alternate ? PictureKind::longDate : PictureKind::shortDate, time,
                                      cursor, room, names);
    case 'X':
        return ExpandPicture<kChecks>(PictureKind::time, time, cursor, room, names);
    case 'y':
        if (!detail::InRange<kChecks>(time.tm_year, 0, 0x7FFFFFFF)) return false;
        // tm_year counts from 1900: 125 stands for 2025 and gives 25.
        AppendNumber<kChecks>(detail::Unsigned(time.tm_year % 100), 2, alternate, cursor, room);
        return true;
    case 'Y': {
        if (!detail::InRange<kChecks>(time.tm_year, 0, 0x7FFFFFFF)) return false;
        // At least four digits, and never fewer than the year has (docs/decisions.md, "%Y of years
        // from 10000 keeps every digit").
        std::uint64_t year = detail::Unsigned(time.tm_year) + 1900;
        std::size_t digits = detail::DecimalDigits(year);
        AppendNumber<kChecks>(year, digits < 4 ? 4 : digits, alternate, cursor, room);
        return true;
    }
    case 'Z':
    case 'z':
        LoadZoneNames();
        // Any nonzero tm_isdst, negative included, asks for the same name.
        AppendText(ZoneName(time.tm_isdst != 0), cursor, room);
        return true;
    case '%':
        *cursor++ = static_cast<Char>('%');
        --room;
        return true;
    // Accepted without writing, so cursor and room stay as they were.
    case '\x04':
    case '\r':
        return true;
    // Leaves errno alone in both modes; the caller decides which error the false becomes.
    default:
        return false;
    }
}

// Takes the picture run by run: designators and quoted text are handled here, other runs go
// through ActionForRun to a conversion or a literal. It ends at the terminator or when room
// reaches 0, and returns true in both cases, so a cut shows only in room.
template <Checks kChecks, class Char>
bool ExpandPicture(PictureKind kind, const std::tm& time, Char*& cursor, std::size_t& room,
                   const TimeLocaleData& names)
{
    const char* picture = kind == PictureKind::shortDate ? names.shortDatePicture
                          : kind == PictureKind::longDate ? names.longDatePicture
                                                          : names.timePicture;
    while (room > 0 && *picture != '\0') {
        char letter = *picture;
        std::size_t length = 1;
        while (picture[length] == letter) {
            ++length;
        }

        if (letter == 't') {
            // No range test here, unlike the p conversion: any hour above 11 takes the second
            // designator and any other the first.
            const char* designator = names.designators[time.tm_hour > 11 ? 1 : 0];
            if (length == 1) {
                if (designator[0] != '\0') {  // room is above 0 here
                    *cursor++ = static_cast<Char>(static_cast<unsigned char>(designator[0]));
                    --room;
                }
            } else {
                AppendText(designator, cursor, room);
            }
            picture += length;
            continue;
        }
        if (letter == 'a' || letter == 'A') {
            // Without a match the length stays that of the run, so a lone a also gives the
            // designator and the characters after it are read as picture letters.
            if (detail::RestIsDesignator(picture, "am/pm")) {
                length = 5;
            } else if (detail::RestIsDesignator(picture, "a/p")) {
                length = 3;
            }
            if (!ExpandConversion<kChecks>('p', time, cursor, room, names, false)) {
                return false;
            }
            picture += length;
            continue;
        }
        if (letter == '\'') {
            picture += length;
            // Quotes in an even run cancel out and write nothing; an odd run opens quoted text,
            // whose letters are copied without being read as picture letters.
            if (length % 2 == 0) {
                continue;
            }
            while (room > 0 && *picture != '\0' && *picture != '\'') {
                *cursor++ = static_cast<Char>(static_cast<unsigned char>(*picture++));
                --room;
            }
            // The closing quote is skipped, not copied. It may be absent, since quoted text can
            // also end with the picture or the room.
            if (*picture == '\'') {
                ++picture;
            }
            continue;
        }

        detail::RunAction action = detail::ActionForRun(letter, length);
        if (action.conversion == 0) {
            *cursor++ = static_cast<Char>(static_cast<unsigned char>(letter));
            --room;
            // Advances by one, not by the run, so the rest gets another chance: ddddd copies one d
            // and then gives the full weekday name for dddd.
            ++picture;
            continue;
        }
        // ActionForRun never yields c, x or X, so this call cannot come back into ExpandPicture
        // and the nesting stays bounded.
        if (!ExpandConversion<kChecks>(action.conversion, time, cursor, room, names, action.alternate)) {
            return false;
        }
        picture += length;
    }
    return true;
}

}  // namespace quorvane
