// Fuzzes the date-time value and the zero-date routine: any day count (NaN, infinities,
// subnormals, both zeros), the three statuses, SetFields across the whole int range, and patterns.
//
// Input: day count (8 bytes, raw IEEE bits), status (1 byte, mod 3), six SetFields arguments
// (4 bytes each), flags (1 byte: 1 also Format an absent pattern, 2 the pattern in 16-bit units),
// then the pattern.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>
#include <string_view>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/zero_date.h>
#include <quorvane/platform/ole_date.h>
#include "fuzz/fuzz_support.h"
#include "tests/records.h"

namespace quorvane::fuzzing {
namespace {

constexpr std::size_t kLongestText = 255;
constexpr char16_t kInvalidText[] = u"Invalid DateTime";  // no string table on this platform
constexpr DateStatus kStatuses[] = {DateStatus::valid, DateStatus::invalid, DateStatus::null};

bool SameValue(const CAutomationDate& a, const CAutomationDate& b)
{
    return std::memcmp(&a.days, &b.days, sizeof a.days) == 0 && a.status == b.status;
}

// A real date and time that the value can hold, by the calendar's rules alone.
bool IsRealDateTime(int year, int month, int day, int hour, int minute, int second)
{
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59) {
        return false;
    }
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
    return day <= kLengths[month - 1] + (month == 2 && leap ? 1 : 0);
}

// Whether a conversion of the pattern prints a year (%y, %Y, %x, %c, with or without '#').
bool PrintsAYear(std::u16string_view pattern)
{
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'%') {
            continue;
        }
        if (i + 1 < pattern.size() && pattern[i + 1] == u'#') {
            ++i;
        }
        if (++i < pattern.size()) {
            char16_t c = pattern[i];
            if (c == u'y' || c == u'Y' || c == u'x' || c == u'c') {
                return true;
            }
        }
    }
    return false;
}

// The engine's text for the zero date's own record, 1899-12-30 00:00:00, in a 256-character buffer.
std::u16string ZeroRecordText(const char16_t* pattern)
{
    std::tm zero = testing::ZeroDateRecord();
    char16_t buffer[256];
    const std::size_t length = FormatTimeFields(buffer, 256, pattern, &zero);
    return std::u16string(buffer, length);
}

CWideText CheckedFormat(const CAutomationDate& value, const char16_t* pattern)
{
    const CAutomationDate before = value;
    CWideText text = value.Format(pattern);
    QV_FUZZ_CHECK(text.GetLength() <= kLongestText);
    QV_FUZZ_CHECK(SameValue(value, before));
    return text;
}

}  // namespace
}  // namespace quorvane::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvane;
    using namespace quorvane::fuzzing;
    CFuzzInput input(data, size);
    const double days = input.Double();
    const DateStatus status = kStatuses[input.Byte() % 3];
    int arguments[6];
    for (int& argument : arguments) {
        argument = input.Signed32();
    }
    const unsigned flags = input.Byte();
    const CWideText pattern(input.Pattern((flags & 2) != 0));

    try {
        // The value made from the day count.
        CAutomationDate value(days);
        value.status = status;
        if ((flags & 1) != 0) {
            bool raised = false;
            try {
                // Format raises before it returns: no text is left to use.
                static_cast<void>(value.Format(nullptr));
            } catch (const COleException& failure) {
                raised = failure.m_sc == kStatusInvalidArg;
            }
            QV_FUZZ_CHECK(raised);
        }
        const CWideText direct = CheckedFormat(value, pattern.c_str());
        if (status == DateStatus::null) {
            QV_FUZZ_CHECK(direct.IsEmpty());
        } else if (status == DateStatus::invalid) {
            QV_FUZZ_CHECK(direct == kInvalidText);
        } else if (!std::isfinite(days) || std::trunc(days) < static_cast<double>(kFirstOleDay) ||
                   std::trunc(days) > static_cast<double>(kLastOleDay)) {
            QV_FUZZ_CHECK(direct == kInvalidText);
        }

        const CWideText routine = FormatDateTime(pattern, value);
        QV_FUZZ_CHECK(routine.GetLength() <= kLongestText);
        if (!IsZeroDay(days)) {
            QV_FUZZ_CHECK(routine == direct.View());
        }

        // The zero value: the same text for +0.0 and -0.0 under every status.
        const CWideText zero = FormatDateTime(pattern, CAutomationDate(0.0));
        QV_FUZZ_CHECK(zero.GetLength() <= kLongestText);
        for (double signedZero : {0.0, -0.0}) {
            for (DateStatus zeroStatus : kStatuses) {
                CAutomationDate zeroValue(signedZero);
                zeroValue.status = zeroStatus;
                QV_FUZZ_CHECK(FormatDateTime(pattern, zeroValue) == zero.View());
            }
        }
        // Without a year to print, the zero value reads as the engine prints the zero date's record.
        if (!PrintsAYear(pattern.View())) {
            QV_FUZZ_CHECK(zero == ZeroRecordText(pattern.c_str()));
        }

        // SetFields: valid exactly for a real date and time, which then converts back unchanged.
        CAutomationDate set = value;
        const DateStatus result =
            set.SetFields(arguments[0], arguments[1], arguments[2], arguments[3], arguments[4], arguments[5]);
        QV_FUZZ_CHECK(result == set.status);
        const bool real = IsRealDateTime(arguments[0], arguments[1], arguments[2], arguments[3], arguments[4],
                                         arguments[5]);
        QV_FUZZ_CHECK(real == (result == DateStatus::valid));
        if (real) {
            SYSTEMTIME back{};
            QV_FUZZ_CHECK(quorvane::VariantTimeToSystemTime(set.days, &back) != 0);
            QV_FUZZ_CHECK(back.wYear == arguments[0] && back.wMonth == arguments[1] &&
                          back.wDay == arguments[2] && back.wHour == arguments[3] &&
                          back.wMinute == arguments[4] && back.wSecond == arguments[5]);
        } else {
            QV_FUZZ_CHECK(CheckedFormat(set, pattern.c_str()) == kInvalidText);
        }
        const CWideText setText = FormatDateTime(pattern, set);
        QV_FUZZ_CHECK(setText.GetLength() <= kLongestText);
    } catch (const CException&) {
        Fail("a failure was raised for a present pattern", __FILE__, __LINE__);
    }
    return 0;
}
