/*
 * Explains a refused date by elimination: the six fields together, then five of them one at a time
 * inside a date known to be taken, then the day with its own year and month. A general sentence is
 * the answer when none of these probes finds the cause.
 */
#include "explorer/explain/date_refusal.h"

#include <ctime>
#include <string_view>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/platform/internal/utf8.h>
#include "explorer/vocabulary/integer_text.h"

namespace quorvane {

namespace {

// A date that SetFields takes.
constexpr CivilFields kAcceptedDate{2000, 1, 1, 0, 0, 0};

// A fresh value for each probe, so the status tells of these six fields and of no earlier attempt.
bool Accepts(const CivilFields& f)
{
    CAutomationDate value(0.0);
    return value.SetFields(f.year, f.month, f.day, f.hour, f.minute, f.second) == DateStatus::valid;
}

struct NamedField {
    int CivilFields::*member;
    std::string_view name;
};

// The fields that stand alone; the day is tried within its month.
constexpr NamedField kAloneFields[] = {{&CivilFields::year, "year"},
                                       {&CivilFields::month, "month"},
                                       {&CivilFields::hour, "hour"},
                                       {&CivilFields::minute, "minute"},
                                       {&CivilFields::second, "second"}};

// "February 2024": the month's name as the engine prints it by %B, and the year.
std::string MonthText(int year, int month)
{
    std::tm time{};
    // The month has passed its own probe before this is called, so tm_mon is 0 to 11 and %B has a
    // name for it.
    time.tm_mon = month - 1;
    char16_t name[32];
    const std::size_t length = FormatTimeFields(name, 32, u"%B", &time);
    std::string text = internal::ToUtf8(std::u16string_view(name, length));
    text += ' ';
    AppendInteger(text, year);
    return text;
}

void AddReason(std::string& text, std::string_view reason)
{
    if (!text.empty()) {
        text += "; ";
    }
    text += reason;
}

}  // namespace

std::string DateRefusalText(const CivilFields& fields)
{
    if (Accepts(fields)) {
        return {};
    }
    std::string text;
    bool monthKnown = true;
    for (const NamedField& field : kAloneFields) {
        CivilFields probe = kAcceptedDate;
        // With hour 24 the probe is 2000-01-01 24:00:00, so a refusal can only come from the hour.
        probe.*field.member = fields.*field.member;
        if (!Accepts(probe)) {
            std::string reason(field.name);
            reason += ' ';
            AppendInteger(reason, fields.*field.member);
            reason += " is out of range";
            AddReason(text, reason);
            // A refused year or month leaves no month to look the day up in; a refused hour,
            // minute or second does not stop the day's own test.
            monthKnown =
                monthKnown && field.member != &CivilFields::year && field.member != &CivilFields::month;
        }
    }
    if (monthKnown && !Accepts({fields.year, fields.month, fields.day, 0, 0, 0})) {
        int last = 31;
        // For February 2024 the days 31 and 30 are refused and 29 ends the walk. The bound at 1
        // ends it even if no day is taken.
        while (last > 1 && !Accepts({fields.year, fields.month, last, 0, 0, 0})) {
            --last;
        }
        std::string reason = "there is no such day (";
        reason += MonthText(fields.year, fields.month);
        // Day 0 gives "has days from 1 to 29", day 30 gives "has 29 days".
        reason += fields.day < 1 ? " has days from 1 to " : " has ";
        AppendInteger(reason, last);
        reason += fields.day < 1 ? ")" : " days)";
        AddReason(text, reason);
    }
    // Each field passed alone and the day exists in its month, yet the six together were refused.
    if (text.empty()) {
        text = "the fields do not come back unchanged from their day count";
    }
    return text;
}

}  // namespace quorvane
