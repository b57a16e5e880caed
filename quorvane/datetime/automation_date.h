// CAutomationDate: the date-time value, an OLE Automation day count (days from 1899-12-30
// 00:00:00, the fraction being the time of day) with a status. A plain value, copied and passed
// by value.
//
//   CAutomationDate value(0.0);                        // valid, 1899-12-30 00:00:00
//   value.SetFields(1900, 12, 29, 23, 59, 59);         // DateStatus::valid
//   value.Format(u"%m/%d/%Y %H:%M:%S");                // "12/29/1900 23:59:59"
//   value.SetFields(1900, 2, 29, 0, 0, 0);             // DateStatus::invalid: no such day
//   value.Format(u"%Y");                               // "Invalid DateTime"
//
// Status rules: only construction, copying and SetFields change the status; when it is invalid the
// day count means nothing. Format never changes the value.
//
// Thread safety: a plain value. Const calls (Format) on one value may run on several threads at
// once; SetFields writes the value and must not meet any other use of the same value. Different
// values share nothing but the engine's (format_fields.h) and the current resource module, which is
// only read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string_view>

#include <quorvane/platform/ole_date.h>
#include <quorvane/platform/wide_text.h>

namespace quorvane {

enum class DateStatus : std::int32_t {
    valid = 0,    // `days` holds a date and time
    invalid = 1,  // no usable date; Format gives the invalid text
    null = 2,     // empty; Format gives the empty text (nothing in the program sets it)
};

// String resource number of the invalid text, looked up in the current resource module.
inline constexpr std::uint16_t IDS_INVALID_DATE = 0xD800;

class CAutomationDate {
public:
    explicit CAutomationDate(double dayCount) noexcept : days(dayCount), status(DateStatus::valid) {}

    // Sets the value from calendar fields and returns the new status: valid when the fields name a
    // real date and time that converts to a day count and back unchanged, else invalid. An
    // argument outside 0 to 65535 makes the value invalid without a conversion. After invalid,
    // `days` holds whatever the conversion wrote, or its earlier contents.
    DateStatus SetFields(int year, int month, int day, int hour, int minute, int second);

    // The value as text by a strftime-style pattern (datetime/format_fields.h), in this order:
    // an absent pattern raises COleException(E_INVALIDARG), whatever the status; a null value gives
    // the empty text; an invalid value, or a day count that does not convert, gives the invalid
    // text (string IDS_INVALID_DATE of the current resource module, else "Invalid DateTime");
    // otherwise the engine's text, at most 255 characters, empty when the engine fails.
    [[nodiscard]] CWideText Format(const char16_t* pattern) const;
    // The same for a pattern given as a view, which is never absent: the empty view is the empty
    // pattern. The engine reads the pattern up to its first NUL, if it holds one.
    [[nodiscard]] CWideText Format(std::u16string_view pattern) const;

    double days;
    DateStatus status;
};

// The capacity that Format gives the engine: at most 255 characters and the terminator.
inline constexpr std::size_t kFormatBufferLength = 256;

// The broken-down time that Format hands the engine for a day count (tm_mon from 0, tm_year from
// 1900, tm_isdst 0); false when the day count has no calendar date.
[[nodiscard]] bool TimeFieldsOf(double days, std::tm& time) noexcept;

// What Format does with a value once the pattern is there, decided in this order: the empty text
// for a null value, the invalid text for an invalid one or for a day count that has no calendar
// date, otherwise the engine's text for `time`, which is then the record handed to the engine.
enum class FormatPath : std::uint8_t {
    emptyText,       // DateStatus::null
    invalidStatus,   // DateStatus::invalid: the invalid text
    noCalendarDate,  // TimeFieldsOf refuses the day count: the invalid text
    engine,          // the engine formats `time`
};
[[nodiscard]] FormatPath FormatPathOf(const CAutomationDate& value, std::tm& time) noexcept;

// Converts fields to a day count, written straight into `*destination`, and back, and tells
// whether year, month, day, hour, minute and second came back unchanged. The destination is not
// restored after false. An absent destination raises COleException(E_FAIL).
[[nodiscard]] bool ConvertFieldsToDays(const SYSTEMTIME& calendar, double* destination);

}  // namespace quorvane
