/*
 * Compares a record's tm_wday and tm_yday with those computed from its year, month and day, and
 * words each difference that a pattern would show. The date is first put through SetFields and
 * read back by TimeFieldsOf, which yields the true weekday and day of the year. Whether a pattern
 * shows a field is found by spoiling that field and seeing if the engine then refuses.
 */
#include "explorer/explain/record_date_notes.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/platform/internal/utf8.h>
#include "explorer/calls/watched_call.h"
#include "explorer/vocabulary/integer_text.h"

namespace quorvane {

namespace {

// A record that every conversion takes: 1900-12-29 23:59:59, a Saturday, day 363 of the year.
constexpr std::tm kAcceptedRecord = [] {
    // A zeroed record would not do: tm_mday counts from 1, so 0 is out of its range.
    std::tm t{};
    t.tm_sec = 59;
    t.tm_min = 59;
    t.tm_hour = 23;
    t.tm_mday = 29;
    t.tm_mon = 11;
    t.tm_wday = 6;
    t.tm_yday = 362;
    return t;
}();

// Whether the pattern reads the field: the engine takes it with the accepted record and refuses
// it once the field is out of every range.
bool Reads(const std::u16string& pattern, int std::tm::*field)
{
    static char16_t buffer[4096];
    std::tm probe = kAcceptedRecord;
    const auto call = [&] { return FormatTimeFields(buffer, 4096, pattern.c_str(), &probe); };
    // A pattern that fails even with the accepted record, or whose text overflows the buffer, can
    // show nothing about the field and counts as not reading it.
    if (CallWatched(call).error != 0) {
        return false;
    }
    // Below the range of both fields asked about: tm_wday starts at 0, and so does tm_yday.
    probe.*field = -5;
    return CallWatched(call).error == EINVAL;
}

std::string Weekday(int wday)
{
    std::tm time{};
    time.tm_wday = wday;
    char16_t name[16];
    const std::size_t length = FormatTimeFields(name, 16, u"%A", &time);
    return internal::ToUtf8(std::u16string_view(name, length));
}

}  // namespace

std::vector<std::string> RecordDateNotes(const std::tm& time, std::span<const std::u16string> patterns)
{
    std::vector<std::string> notes;
    // Widened before the addition, because a tm_year near the largest int would overflow with 1900
    // added.
    const std::int64_t year = std::int64_t{time.tm_year} + 1900;
    // These bounds also keep the cast to int and tm_mon + 1 below from overflowing.
    if (year < 0 || year > 65535 || time.tm_mon < 0 || time.tm_mon > 11) {
        return notes;
    }
    CAutomationDate date(0.0);
    std::tm actual{};
    // A day that its month lacks, such as 30 February, is refused here and gets no notes, having
    // no true weekday to compare with.
    if (date.SetFields(static_cast<int>(year), time.tm_mon + 1, time.tm_mday, 0, 0, 0) != DateStatus::valid ||
        !TimeFieldsOf(date.days, actual)) {
        return notes;
    }
    const auto read = [&](int std::tm::*field) {
        return std::any_of(patterns.begin(), patterns.end(),
                           [&](const std::u16string& pattern) { return Reads(pattern, field); });
    };
    std::string dateText;
    AppendInteger(dateText, year, 4);
    dateText += '-';
    AppendInteger(dateText, time.tm_mon + 1, 2);
    dateText += '-';
    AppendInteger(dateText, time.tm_mday, 2);
    // The cheap comparison comes first, so the patterns are probed only when the field is wrong.
    if (time.tm_wday != actual.tm_wday && read(&std::tm::tm_wday)) {
        std::string note = dateText + " is a " + Weekday(actual.tm_wday) + " (tm_wday ";
        AppendInteger(note, actual.tm_wday);
        note += "), but the record's tm_wday is ";
        AppendInteger(note, time.tm_wday);
        notes.push_back(std::move(note));
    }
    if (time.tm_yday != actual.tm_yday && read(&std::tm::tm_yday)) {
        std::string note = dateText + " is day ";
        // tm_yday counts from 0 and the words from 1: 2024-03-01 has tm_yday 60 and reads "day
        // 61".
        AppendInteger(note, actual.tm_yday + 1);
        note += " of its year (tm_yday ";
        AppendInteger(note, actual.tm_yday);
        note += "), but the record's tm_yday is ";
        AppendInteger(note, time.tm_yday);
        notes.push_back(std::move(note));
    }
    return notes;
}

}  // namespace quorvane
