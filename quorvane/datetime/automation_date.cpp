#include <quorvane/datetime/automation_date.h>

#include <ctime>
#include <optional>
#include <string_view>

#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/internal/text_without_engine.h>
#include <quorvane/datetime/internal/time_fields.h>
#include <quorvane/platform/failure.h>
#include <quorvane/platform/internal/day_count_fields.h>
#include <quorvane/platform/internal/string_table.h>

namespace quorvane {

namespace {

CWideText InvalidText()
{
    if (std::optional<CWideText> text = internal::LookUpStringResource(IDS_INVALID_DATE)) {
        return *std::move(text);
    }
    return CWideText(u"Invalid DateTime");
}

bool FitsField(int argument)
{
    return argument >= 0 && argument <= 0xFFFF;
}

}  // namespace

DateStatus CAutomationDate::SetFields(int year, int month, int day, int hour, int minute, int second)
{
    // The record's members are 16-bit: an argument that does not fit would wrap into another date
    // (docs/decisions.md, "SetFields refuses arguments outside 16 bits").
    const CivilFields fields{year, month, day, hour, minute, second};
    if (!FitsField(year) || !FitsField(month) || !FitsField(day) || !FitsField(hour) || !FitsField(minute) ||
        !FitsField(second)) {
        status = DateStatus::invalid;
        return status;
    }
    status = ConvertFieldsToDays(SystemTimeOf(fields), &days) ? DateStatus::valid : DateStatus::invalid;
    return status;
}

bool ConvertFieldsToDays(const SYSTEMTIME& calendar, double* destination)
{
    if (destination == nullptr) {
        RaiseStatus(kStatusFail);
    }
    internal::DayAndSecond fields{};
    if (!internal::DayAndSecondOf(calendar, &fields)) {
        return false;
    }
    *destination = internal::DayCountOf(fields);
    // The count back to a day and a second of the day, as VariantTimeToSystemTime splits it. Both
    // pairs name valid civil fields and a day and second name one set of fields only, so the pairs
    // agree exactly when the fields would come back unchanged; the back-conversion test is made
    // without the calendar arithmetic of the way back.
    internal::DayAndSecond back{};
    if (!internal::SplitDayCount(*destination, &back)) {
        return false;
    }
    return back.day == fields.day && back.second == fields.second;
}

bool TimeFieldsOf(double days, std::tm& time) noexcept
{
    UDATE fields{};
    if (quorvane::VarUdateFromDate(days, 0, &fields) != kStatusOk) {
        return false;
    }
    internal::TimeFieldsFromUdate(fields, time);
    return true;
}

FormatPath FormatPathOf(const CAutomationDate& value, std::tm& time) noexcept
{
    if (value.status == DateStatus::null) {
        return FormatPath::emptyText;
    }
    if (value.status == DateStatus::invalid) {
        return FormatPath::invalidStatus;
    }
    if (!TimeFieldsOf(value.days, time)) {
        return FormatPath::noCalendarDate;
    }
    return FormatPath::engine;
}

std::optional<CWideText> internal::TextWithoutEngine(const CAutomationDate& value, std::tm& time)
{
    switch (FormatPathOf(value, time)) {
    case FormatPath::emptyText: return CWideText();
    case FormatPath::invalidStatus:
    case FormatPath::noCalendarDate: return InvalidText();
    case FormatPath::engine: break;
    }
    return std::nullopt;
}

CWideText CAutomationDate::Format(const char16_t* pattern) const
{
    if (pattern == nullptr) {
        RaiseStatus(kStatusInvalidArg);
    }
    std::tm time{};
    if (std::optional<CWideText> text = internal::TextWithoutEngine(*this, time)) {
        return *std::move(text);
    }

    // 256 characters and a terminator behind them, which the engine never reaches. The engine's
    // count is not used: its text ends at the first NUL, and is empty after a failure, which this
    // call does not tell apart from an empty text. The buffer lives on the stack and the result is
    // one text of the length found, so a call takes no heap memory beyond that text's own.
    char16_t buffer[kFormatBufferLength + 1];
    buffer[kFormatBufferLength] = u'\0';
    static_cast<void>(FormatTimeFields(buffer, kFormatBufferLength, pattern, &time));
    std::size_t length = 0;
    while (buffer[length] != u'\0') {
        ++length;
    }
    return CWideText(std::u16string_view(buffer, length));
}

CWideText CAutomationDate::Format(std::u16string_view pattern) const
{
    return Format(CWideText(pattern).c_str());
}

}  // namespace quorvane
