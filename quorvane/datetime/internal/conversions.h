// The conversions, written once over the walk's policy (what it writes, what a failure does) and
// over how much the room must be tested.
//
// Each appends at `cursor`, advancing it; `end` is one past the last place of the area, so the
// room is end - cursor. A text that leaves no room for its terminator overflows: a writer that cuts
// a text moves `cursor` to `end`. A conversion as the walker and the pictures see it succeeds only
// when it leaves room: false with the cursor at `end` is an overflow, false with room left an
// invalid argument. With Room::ample the
// caller guarantees more than kAmpleRoom places, and the conversions that always fit skip their
// room tests; the others are done by the careful form, out of line.
#pragma once

#include <bit>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <type_traits>

#include <quorvane/datetime/internal/conversion_syntax.h>
#include <quorvane/datetime/internal/raise_invalid_argument.h>
#include <quorvane/datetime/internal/time_locale_data.h>
#include <quorvane/datetime/internal/walk_policy.h>
#include <quorvane/datetime/internal/zone_names.h>

namespace quorvane::internal {

enum class PictureKind { shortDate = 0, longDate = 1, time = 2 };

// What the number conversions print: the range of the field read, the digits written without '#'
// (at least these, for %Y), and the shift from the field to the number printed. The parser
// (parse_plan.h) reads numbers by the same forms.
struct NumberForm {
    int lowest;
    int highest;
    std::size_t digits;
    int shift;
};
inline constexpr NumberForm kMonthDayForm{1, 31, 2, 0};               // %d
inline constexpr NumberForm kHourForm{0, 23, 2, 0};                   // %H; the range of %I and %p
inline constexpr NumberForm kTwelveHourForm{0, 23, 2, 0};             // %I: 1 to 12 printed (0 as 12)
inline constexpr NumberForm kYearDayForm{0, 365, 3, 1};               // %j
inline constexpr NumberForm kMonthForm{0, 11, 2, 1};                  // %m; the range of %b and %B
inline constexpr NumberForm kMinuteForm{0, 59, 2, 0};                 // %M
inline constexpr NumberForm kSecondForm{0, 59, 2, 0};                 // %S
inline constexpr NumberForm kWeekdayForm{0, 6, 1, 0};                 // %w; the range of %a and %A
inline constexpr NumberForm kWeekForm{0, 365, 2, 0};                  // %U, %W: tm_yday's range
inline constexpr NumberForm kYearForm{0, 0x7FFFFFFF, 4, 1900};        // %Y
inline constexpr NumberForm kYearOfCenturyForm{0, 0x7FFFFFFF, 2, 0};  // %y: tm_year mod 100

// Ample room holds a whole name block and the longest number, 10 digits, with a place left.
static_assert(kNameBlock <= kAmpleRoom && 10 < kAmpleRoom);

template <class Policy, Room kRoom, class Char>
[[gnu::always_inline]] inline bool ExpandConversion(unsigned character, const std::tm& time, Char*& cursor,
                                                    Char* end, const TimeLocaleData& names, bool alternate);

template <class Policy, class Char>
[[gnu::noinline]] bool ExpandPicture(PictureKind kind, const std::tm& time, Char*& cursor, Char* end,
                                     const TimeLocaleData& names);

namespace detail {

// A field's range test; out of range is an invalid argument (errno and the report when exact).
template <class Policy>
inline bool InRange(int value, int lowest, int highest)
{
    if (value >= lowest && value <= highest) {
        return true;
    }
    if constexpr (!Policy::kGivesUp) {
        errno = EINVAL;
        RaiseInvalidArgumentReport();
    }
    return false;
}

// "00" to "99" in the output's characters, each pair one integer of two characters' size, so
// that two digits are one load and one store.
template <class Char>
using DigitPair = std::conditional_t<sizeof(Char) == 1, std::uint16_t, std::uint32_t>;

template <class Char>
struct DigitPairs {
    DigitPair<Char> pairs[100];
};

template <class Char>
constexpr DigitPairs<Char> MakeDigitPairs()
{
    static_assert(sizeof(DigitPair<Char>) == 2 * sizeof(Char));
    // The tens digit is the first unit in memory: the low half on a little-endian machine.
    constexpr unsigned kLow = std::endian::native == std::endian::little ? 0 : 8 * sizeof(Char);
    constexpr unsigned kHigh = 8 * sizeof(Char) - kLow;
    DigitPairs<Char> table{};
    for (int i = 0; i < 100; ++i) {
        const auto tens = static_cast<DigitPair<Char>>('0' + i / 10);
        const auto ones = static_cast<DigitPair<Char>>('0' + i % 10);
        table.pairs[i] = static_cast<DigitPair<Char>>(tens << kLow | ones << kHigh);
    }
    return table;
}

template <class Char>
inline constexpr DigitPairs<Char> kDigitPairs = MakeDigitPairs<Char>();

template <class Char>
inline void PutPair(Char* out, std::uint32_t below100)
{
    std::memcpy(out, &kDigitPairs<Char>.pairs[below100], sizeof(DigitPair<Char>));
}

inline std::size_t DecimalDigits(std::uint32_t value)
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
    int firstDay = mondayFirst ? (time.tm_wday == 0 ? 6 : time.tm_wday - 1) : time.tm_wday;
    if (time.tm_yday < firstDay) {
        return 0;
    }
    return time.tm_yday / 7 + (time.tm_yday % 7 >= firstDay ? 1 : 0);
}

inline std::uint32_t Unsigned(int value)
{
    return static_cast<std::uint32_t>(value);
}

// The hour on a 12-hour clock, 1 to 12, of an hour from 0 to 23.
inline std::uint32_t TwelveHour(std::uint32_t hour)
{
    const std::uint32_t onTheClock = hour % 12;
    return onTheClock == 0 ? 12 : onTheClock;
}

struct RunAction {
    char conversion;  // 0: copy one character of the run as a literal
    bool alternate;
};

// What a run of `length` letters `letter` stands for, for the letters that map to conversions.
inline RunAction ActionForRun(char letter, std::size_t length)
{
    switch (letter) {
    case 'd':
        if (length == 1)
            return {'d', true};
        if (length == 2)
            return {'d', false};
        if (length == 3)
            return {'a', false};
        if (length == 4)
            return {'A', false};
        return {0, false};
    case 'M':
        if (length == 1)
            return {'m', true};
        if (length == 2)
            return {'m', false};
        if (length == 3)
            return {'b', false};
        if (length == 4)
            return {'B', false};
        return {0, false};
    case 'y':
        if (length == 2)
            return {'y', false};
        if (length == 4)
            return {'Y', false};
        return {0, false};
    case 'h':
    case 'H':
    case 'm':
    case 's': {
        char conversion = letter == 'h' ? 'I' : letter == 'H' ? 'H' : letter == 'm' ? 'M' : 'S';
        if (length == 1)
            return {conversion, true};
        if (length == 2)
            return {conversion, false};
        return {0, false};
    }
    default: return {0, false};
    }
}

// True when `rest` is exactly `designator` ("am/pm" or "a/p"), letters in any case.
inline bool RestIsDesignator(const char* rest, const char* designator)
{
    for (; *designator != '\0'; ++rest, ++designator) {
        char c = *rest;
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
        if (c != *designator) {
            return false;
        }
    }
    return *rest == '\0';
}

[[gnu::noinline]] inline bool PatternEndsAfterPercent()
{
    return false;
}

template <class Char>
struct Step {
    Char* cursor;
    bool done;
};

// The careful form of one conversion, out of line: the cursor goes in and comes back by value, so
// that the walker's own cursor stays in a register.
template <class Policy, class Char>
[[gnu::noinline]] Step<Char> ExpandCarefully(unsigned character, const std::tm& time, Char* cursor, Char* end,
                                             const TimeLocaleData& names, bool alternate)
{
    bool done = ExpandConversion<Policy, Room::careful>(character, time, cursor, end, names, alternate);
    return {cursor, done && cursor != end};
}

// The ample form delegating to the careful one.
template <class Policy, class Char>
inline bool ExpandOutOfLine(unsigned character, const std::tm& time, Char*& cursor, Char* end,
                            const TimeLocaleData& names, bool alternate)
{
    Step<Char> step = ExpandCarefully<Policy>(character, time, cursor, end, names, alternate);
    cursor = step.cursor;
    return step.done;
}

}  // namespace detail

// `digits` decimal digits with leading zeros: the value's lowest ones, and when they and a
// terminator do not fit, none and no room left. With `alternate`, all digits without leading
// zeros, produced from the lowest while more than one place is left: the highest ones are dropped
// when the room runs down to one place, and with one place to begin with nothing is written. A
// policy that gives up treats such a cut as no room left.
template <class Policy, Room kRoom = Room::careful, class Char>
inline void AppendNumber(std::uint32_t value, std::size_t digits, bool alternate, Char*& cursor, Char* end)
{
    Char* out = cursor;
    if (!alternate) {
        if constexpr (kRoom == Room::careful) {
            if (digits >= static_cast<std::size_t>(end - out)) {
                cursor = end;
                return;
            }
        }
        std::size_t i = digits;
        for (; i >= 2; i -= 2) {
            detail::PutPair(out + i - 2, value % 100);
            value /= 100;
        }
        if (i == 1) {
            out[0] = static_cast<Char>('0' + value % 10);
        }
        cursor = out + digits;
        return;
    }
    std::size_t room = static_cast<std::size_t>(end - out);
    if constexpr (kRoom == Room::careful) {
        if (room == 0) {
            return;
        }
    }
    char reversed[20];
    std::size_t count = 0;
    do {
        reversed[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < room - 1);
    if (count > room - 1) {
        count = room - 1;  // one place to begin with: nothing is written
    }
    if constexpr (Policy::kGivesUp) {
        if (value != 0 || count == 0) {
            cursor = end;
            return;
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = static_cast<Char>(reversed[count - 1 - i]);
    }
    cursor = out + count;
}

// Copies `text` while room remains; a cut leaves the cursor at `end`.
template <class Char>
inline void AppendText(const char* text, Char*& cursor, Char* end)
{
    Char* out = cursor;
    while (out != end && *text != '\0') {
        *out++ = static_cast<Char>(static_cast<unsigned char>(*text++));
    }
    cursor = out;
}

// A name of `names`: texts[index], or with ample room and the "C" locale's names its whole block.
// False when it leaves no room.
template <class Policy, Room kRoom, class Char>
inline bool AppendName(const TimeLocaleData& names, const char* const* texts, const NameBlock<Char>* blocks,
                       int index, Char*& cursor, Char* end)
{
    if constexpr (kRoom == Room::ample) {
        if (Policy::kCLocaleOnly || &names == &kCLocaleTimeData) {
            const NameBlock<Char>& block = blocks[index];
            std::memcpy(cursor, block.units, sizeof block.units);
            cursor += block.length;
            return true;
        }
    }
    AppendText(texts[index], cursor, end);
    return cursor != end;
}

// True for what only the careful form of ExpandConversion does: the pictures, the zone names and
// every '#' form. Its ample form fails for these with no side effect.
inline bool TakesCare(unsigned character)
{
    return character == kAlternateMark || character == 'c' || character == 'x' || character == 'X' ||
           character == 'Z' || character == 'z';
}

// One conversion character (after '%' and the optional '#', which sets `alternate`). Fails for a
// field out of range and for a character that is no conversion, a code above U+00FF included.
// Always inline: its careful form has one body out of line, detail::ExpandCarefully, which also
// reads a text that reached `end` as a failure; the ample form never reaches `end` on success, and
// leaves the conversions that TakesCare to the careful one.
template <class Policy, Room kRoom, class Char>
inline bool ExpandConversion(unsigned character, const std::tm& time, Char*& cursor, Char* end,
                             const TimeLocaleData& names, bool alternate)
{
    constexpr bool kAmple = kRoom == Room::ample;
    const TimeNameBlocks<Char>& blocks = kCLocaleNameBlocks<Char>;
    switch (character) {
    case 'a':
        if (!detail::InRange<Policy>(time.tm_wday, kWeekdayForm.lowest, kWeekdayForm.highest))
            return false;
        return AppendName<Policy, kRoom>(names, names.weekdayAbbreviations, blocks.weekdayAbbreviations,
                                         time.tm_wday, cursor, end);
    case 'A':
        if (!detail::InRange<Policy>(time.tm_wday, kWeekdayForm.lowest, kWeekdayForm.highest))
            return false;
        return AppendName<Policy, kRoom>(names, names.weekdayNames, blocks.weekdayNames, time.tm_wday, cursor,
                                         end);
    case 'b':
        if (!detail::InRange<Policy>(time.tm_mon, kMonthForm.lowest, kMonthForm.highest))
            return false;
        return AppendName<Policy, kRoom>(names, names.monthAbbreviations, blocks.monthAbbreviations,
                                         time.tm_mon, cursor, end);
    case 'B':
        if (!detail::InRange<Policy>(time.tm_mon, kMonthForm.lowest, kMonthForm.highest))
            return false;
        return AppendName<Policy, kRoom>(names, names.monthNames, blocks.monthNames, time.tm_mon, cursor,
                                         end);
    case 'c':
        if constexpr (kAmple) {
            return false;  // the careful form's (TakesCare)
        } else {
            if (!ExpandPicture<Policy>(alternate ? PictureKind::longDate : PictureKind::shortDate, time,
                                       cursor, end, names)) {
                return false;
            }
            if (cursor == end) {
                return false;  // the date used up the room: the stage sees an overflow
            }
            *cursor++ = static_cast<Char>(' ');
            return ExpandPicture<Policy>(PictureKind::time, time, cursor, end, names);
        }
    case 'd':
        if (!detail::InRange<Policy>(time.tm_mday, kMonthDayForm.lowest, kMonthDayForm.highest))
            return false;
        AppendNumber<Policy, kRoom>(detail::Unsigned(time.tm_mday), kMonthDayForm.digits, alternate, cursor,
                                    end);
        return true;
    case 'H':
        if (!detail::InRange<Policy>(time.tm_hour, kHourForm.lowest, kHourForm.highest))
            return false;
        AppendNumber<Policy, kRoom>(detail::Unsigned(time.tm_hour), kHourForm.digits, alternate, cursor, end);
        return true;
    case 'I': {
        if (!detail::InRange<Policy>(time.tm_hour, kTwelveHourForm.lowest, kTwelveHourForm.highest))
            return false;
        AppendNumber<Policy, kRoom>(detail::TwelveHour(detail::Unsigned(time.tm_hour)),
                                    kTwelveHourForm.digits, alternate, cursor, end);
        return true;
    }
    case 'j':
        if (!detail::InRange<Policy>(time.tm_yday, kYearDayForm.lowest, kYearDayForm.highest))
            return false;
        AppendNumber<Policy, kRoom>(detail::Unsigned(time.tm_yday + kYearDayForm.shift), kYearDayForm.digits,
                                    alternate, cursor, end);
        return true;
    case 'm':
        if (!detail::InRange<Policy>(time.tm_mon, kMonthForm.lowest, kMonthForm.highest))
            return false;
        AppendNumber<Policy, kRoom>(detail::Unsigned(time.tm_mon + kMonthForm.shift), kMonthForm.digits,
                                    alternate, cursor, end);
        return true;
    case 'M':
        if (!detail::InRange<Policy>(time.tm_min, kMinuteForm.lowest, kMinuteForm.highest))
            return false;
        AppendNumber<Policy, kRoom>(detail::Unsigned(time.tm_min), kMinuteForm.digits, alternate, cursor,
                                    end);
        return true;
    case 'p':
        if (!detail::InRange<Policy>(time.tm_hour, kHourForm.lowest, kHourForm.highest))
            return false;
        return AppendName<Policy, kRoom>(names, names.designators, blocks.designators,
                                         time.tm_hour < 12 ? 0 : 1, cursor, end);
    case 'S':
        if (!detail::InRange<Policy>(time.tm_sec, kSecondForm.lowest, kSecondForm.highest))
            return false;
        AppendNumber<Policy, kRoom>(detail::Unsigned(time.tm_sec), kSecondForm.digits, alternate, cursor,
                                    end);
        return true;
    case 'U':
    case 'W':
        if (!detail::InRange<Policy>(time.tm_wday, kWeekdayForm.lowest, kWeekdayForm.highest) ||
            !detail::InRange<Policy>(time.tm_yday, kWeekForm.lowest, kWeekForm.highest)) {
            return false;
        }
        AppendNumber<Policy, kRoom>(detail::Unsigned(detail::WeekOfYear(time, character == 'W')),
                                    kWeekForm.digits, alternate, cursor, end);
        return true;
    case 'w':
        if (!detail::InRange<Policy>(time.tm_wday, kWeekdayForm.lowest, kWeekdayForm.highest))
            return false;
        AppendNumber<Policy, kRoom>(detail::Unsigned(time.tm_wday), kWeekdayForm.digits, alternate, cursor,
                                    end);
        return true;
    // Alike only in the ample room, where both are left to the careful form.
    // NOLINTNEXTLINE(bugprone-branch-clone)
    case 'x':
        if constexpr (kAmple) {
            return false;  // the careful form's (TakesCare)
        } else {
            return ExpandPicture<Policy>(alternate ? PictureKind::longDate : PictureKind::shortDate, time,
                                         cursor, end, names);
        }
    case 'X':
        if constexpr (kAmple) {
            return false;  // the careful form's (TakesCare)
        } else {
            return ExpandPicture<Policy>(PictureKind::time, time, cursor, end, names);
        }
    case 'y':
        if (!detail::InRange<Policy>(time.tm_year, kYearOfCenturyForm.lowest, kYearOfCenturyForm.highest))
            return false;
        AppendNumber<Policy, kRoom>(detail::Unsigned(time.tm_year % 100), kYearOfCenturyForm.digits,
                                    alternate, cursor, end);
        return true;
    case 'Y': {
        if (!detail::InRange<Policy>(time.tm_year, kYearForm.lowest, kYearForm.highest))
            return false;
        // At least four digits, and never fewer than the year has (see docs/decisions.md).
        std::uint32_t year = detail::Unsigned(time.tm_year) + kYearForm.shift;
        if (year <= 9999) {
            AppendNumber<Policy, kRoom>(year, kYearForm.digits, alternate, cursor, end);
        } else {
            AppendNumber<Policy, kRoom>(year, detail::DecimalDigits(year), alternate, cursor, end);
        }
        return true;
    }
    case 'Z':
    case 'z':
        if constexpr (kAmple) {
            return false;  // the careful form's (TakesCare)
        } else {
            LoadZoneNames();
            AppendText(ZoneName(time.tm_isdst != 0), cursor, end);
            return true;
        }
    case '%':
        *cursor++ = static_cast<Char>('%');  // the walker calls a conversion only while room is left
        return true;
    case '\x04':
    case '\r': return true;
    case '\0':
        // The pattern's end: no conversion, as by default, but in a case of its own with a body of
        // its own, so that the table of cases starts at 0 and the dispatch subtracts nothing.
        return detail::PatternEndsAfterPercent();
    default: return false;
    }
}

// The one reading of the picture language. `steps` is told each piece of the picture in order:
// Literal(character) for a character that stands for itself, Conversion(character, alternate) for
// a run that stands for a conversion (false ends the walk with false), Designator(initialOnly)
// for a run of t. Before each piece it asks steps.Stopped(), and a stopped walk ends with true:
// the writer stops when its room is gone.
template <class Steps>
bool WalkPicture(const char* picture, Steps& steps)
{
    while (!steps.Stopped() && *picture != '\0') {
        char letter = *picture;
        std::size_t length = 1;
        while (picture[length] == letter) {
            ++length;
        }

        if (letter == 't') {
            steps.Designator(length == 1);
            picture += length;
            continue;
        }
        if (letter == 'a' || letter == 'A') {
            if (detail::RestIsDesignator(picture, "am/pm")) {
                length = 5;
            } else if (detail::RestIsDesignator(picture, "a/p")) {
                length = 3;
            }
            if (!steps.Conversion('p', false)) {
                return false;
            }
            picture += length;
            continue;
        }
        if (letter == '\'') {
            picture += length;
            if (length % 2 == 0) {
                continue;
            }
            while (!steps.Stopped() && *picture != '\0' && *picture != '\'') {
                steps.Literal(*picture++);
            }
            if (*picture == '\'') {
                ++picture;
            }
            continue;
        }

        detail::RunAction action = detail::ActionForRun(letter, length);
        if (action.conversion == 0) {
            steps.Literal(letter);
            ++picture;
            continue;
        }
        if (!steps.Conversion(action.conversion, action.alternate)) {
            return false;
        }
        picture += length;
    }
    return true;
}

// The picture of `kind` in `names`.
inline const char* PictureOf(PictureKind kind, const TimeLocaleData& names)
{
    return kind == PictureKind::shortDate  ? names.shortDatePicture
           : kind == PictureKind::longDate ? names.longDatePicture
                                           : names.timePicture;
}

namespace detail {

// The writer's steps of a picture walk.
template <class Policy, class Char>
struct PictureWriter {
    const std::tm& time;
    Char*& cursor;
    Char* end;
    const TimeLocaleData& names;

    bool Stopped() const { return cursor == end; }
    void Literal(char character) { *cursor++ = static_cast<Char>(static_cast<unsigned char>(character)); }
    void Designator(bool initialOnly)
    {
        const char* designator = names.designators[time.tm_hour > 11 ? 1 : 0];
        if (!initialOnly) {
            AppendText(designator, cursor, end);
        } else if (designator[0] != '\0') {  // room is left here
            *cursor++ = static_cast<Char>(static_cast<unsigned char>(designator[0]));
        }
    }
    bool Conversion(char conversion, bool alternate)
    {
        return ExpandOutOfLine<Policy>(static_cast<unsigned char>(conversion), time, cursor, end, names,
                                       alternate);
    }
};

}  // namespace detail

// The date and time pictures behind %c, %x and %X.
template <class Policy, class Char>
bool ExpandPicture(PictureKind kind, const std::tm& time, Char*& cursor, Char* end,
                   const TimeLocaleData& names)
{
    detail::PictureWriter<Policy, Char> writer{time, cursor, end, names};
    return WalkPicture(PictureOf(kind, names), writer);
}

}  // namespace quorvane::internal
