// Fuzzes the three date conversions against a calendar of this file's own (days counted by whole
// years and months from 0001-01-01, a Monday).
//
// Input: a mode byte, then
// - mode 0: a whole-second date of years 100 to 9999 (year 2 bytes, month, day, hour, minute,
//   second 1 byte each, all taken into range) and a shift (2 bytes) of less than half a second;
// - mode 1: a raw SYSTEMTIME (eight 16-bit members);
// - mode 2: a raw day count (8 bytes).
// Whole-second dates must come back with the same fields, also from a day count shifted by less
// than half a second; a raw record is accepted exactly when it names a real date and time; a raw
// day count converts to the nearest second or is refused only when it lies outside the range.
#include <cmath>
#include <cstddef>
#include <cstdint>

#include <quorvane/platform/ole_date.h>
#include "fuzz/fuzz_support.h"

namespace quorvane::fuzzing {
namespace {

constexpr std::int64_t kSecondsPerDay = 86400;
constexpr int kDaysBefore[] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

bool IsLeap(int year)
{
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(int year, int month)
{
    static constexpr int kLengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return kLengths[month - 1] + (month == 2 && IsLeap(year) ? 1 : 0);
}

int DayOfYear(int year, int month, int day)
{
    return kDaysBefore[month - 1] + (month > 2 && IsLeap(year) ? 1 : 0) + day;
}

// Days from 0001-01-01.
std::int64_t Ordinal(int year, int month, int day)
{
    std::int64_t before = year - 1;
    return 365 * before + before / 4 - before / 100 + before / 400 + DayOfYear(year, month, day) - 1;
}

const std::int64_t kEpoch = Ordinal(1899, 12, 30);
const std::int64_t kFirstDay = Ordinal(100, 1, 1) - kEpoch;
const std::int64_t kLastDay = Ordinal(9999, 12, 31) - kEpoch;

bool IsReal(const CivilFields& f)
{
    return f.year >= 100 && f.year <= 9999 && f.month >= 1 && f.month <= 12 && f.day >= 1 &&
           f.day <= DaysInMonth(f.year, f.month) && f.hour <= 23 && f.minute <= 59 && f.second <= 59;
}

std::int64_t DayIndex(const CivilFields& f)
{
    return Ordinal(f.year, f.month, f.day) - kEpoch;
}
std::int64_t SecondOfDay(const CivilFields& f)
{
    return f.hour * 3600 + f.minute * 60 + f.second;
}

// The day count of a moment given as a day and the seconds after its midnight (0 to below 86,400):
// the fraction always runs forwards from midnight, also before day 0.
double DayCount(std::int64_t day, double second)
{
    double fraction = second / static_cast<double>(kSecondsPerDay);
    return day >= 0 ? static_cast<double>(day) + fraction : static_cast<double>(day) - fraction;
}

// Seconds from 1899-12-30 00:00:00 of the moment a day count names.
double Moment(double days)
{
    double whole = std::trunc(days);
    return whole * static_cast<double>(kSecondsPerDay) +
           std::fabs(days - whole) * static_cast<double>(kSecondsPerDay);
}

void CheckRecord(const SYSTEMTIME& record, const CivilFields& f)
{
    QV_FUZZ_CHECK(record.wYear == f.year && record.wMonth == f.month && record.wDay == f.day &&
                  record.wHour == f.hour && record.wMinute == f.minute && record.wSecond == f.second);
    QV_FUZZ_CHECK(record.wDayOfWeek == (Ordinal(f.year, f.month, f.day) + 1) % 7);
    QV_FUZZ_CHECK(record.wMilliseconds == 0);
}

// Both conversions back from `days` give exactly `f`.
void CheckBack(double days, const CivilFields& f)
{
    SYSTEMTIME back{};
    QV_FUZZ_CHECK(quorvane::VariantTimeToSystemTime(days, &back) != 0);
    CheckRecord(back, f);
    UDATE udate{};
    QV_FUZZ_CHECK(quorvane::VarUdateFromDate(days, 0, &udate) == kStatusOk);
    CheckRecord(udate.st, f);
    QV_FUZZ_CHECK(udate.wDayOfYear == DayOfYear(f.year, f.month, f.day));
}

// A real whole-second date: to a day count of the right day and time, and back unchanged.
void CheckRoundTrip(const SYSTEMTIME& record, const CivilFields& f, double shiftSeconds)
{
    double days = -1e300;
    QV_FUZZ_CHECK(quorvane::SystemTimeToVariantTime(&record, &days) != 0);
    const std::int64_t day = DayIndex(f);
    QV_FUZZ_CHECK(std::trunc(days) == static_cast<double>(day));
    QV_FUZZ_CHECK(day >= 0 ? days >= static_cast<double>(day) : days <= static_cast<double>(day));
    QV_FUZZ_CHECK(std::fabs(std::fabs(days - static_cast<double>(day)) * kSecondsPerDay -
                            static_cast<double>(SecondOfDay(f))) < 1e-3);
    CheckBack(days, f);

    // Less than half a second away, possibly on the neighbouring day, rounds to the same fields.
    double moment = static_cast<double>(day * kSecondsPerDay + SecondOfDay(f)) + shiftSeconds;
    auto shiftedDay = static_cast<std::int64_t>(std::floor(moment / kSecondsPerDay));
    if (shiftedDay >= kFirstDay && shiftedDay <= kLastDay) {
        CheckBack(DayCount(shiftedDay, moment - static_cast<double>(shiftedDay * kSecondsPerDay)), f);
    }
}

}  // namespace
}  // namespace quorvane::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvane;
    using namespace quorvane::fuzzing;
    CFuzzInput input(data, size);
    const unsigned mode = input.Byte() % 3;

    if (mode == 0) {
        CivilFields f{};
        f.year = 100 + input.Unsigned16() % 9900;
        f.month = 1 + input.Byte() % 12;
        f.day = 1 + input.Byte() % DaysInMonth(f.year, f.month);
        f.hour = input.Byte() % 24;
        f.minute = input.Byte() % 60;
        f.second = input.Byte() % 60;
        const double shift = (static_cast<double>(input.Unsigned16()) / 65535.0 - 0.5) * 0.98;
        const SYSTEMTIME record = SystemTimeOf(f);
        CheckRoundTrip(record, f, shift);
    } else if (mode == 1) {
        SYSTEMTIME record{};
        for (std::uint16_t* member :
             {&record.wYear, &record.wMonth, &record.wDayOfWeek, &record.wDay, &record.wHour, &record.wMinute,
              &record.wSecond, &record.wMilliseconds}) {
            *member = input.Unsigned16();
        }
        const CivilFields f = CivilFieldsOf(record);
        double days = 12345.0;
        const bool accepted = quorvane::SystemTimeToVariantTime(&record, &days) != 0;
        QV_FUZZ_CHECK(accepted == IsReal(f));
        if (!accepted) {
            QV_FUZZ_CHECK(days == 12345.0);  // nothing written
        } else {
            CheckRoundTrip(record, f, 0.0);
        }
    } else {
        const double days = input.Double();
        SYSTEMTIME back{};
        UDATE udate{};
        const bool converted = quorvane::VariantTimeToSystemTime(days, &back) != 0;
        QV_FUZZ_CHECK(converted == (quorvane::VarUdateFromDate(days, 0, &udate) == kStatusOk));
        const bool inRange = std::isfinite(days) && std::trunc(days) >= static_cast<double>(kFirstDay) &&
                             std::trunc(days) <= static_cast<double>(kLastDay);
        if (!converted) {
            // Refused only outside the range, or on the last day from 23:59:59.5 on.
            const double lastMoment = static_cast<double>(kLastDay * kSecondsPerDay + kSecondsPerDay - 1);
            QV_FUZZ_CHECK(!inRange || Moment(days) >= lastMoment + 0.5 - 1e-3);
            return 0;
        }
        QV_FUZZ_CHECK(inRange);
        const CivilFields f = CivilFieldsOf(back);
        QV_FUZZ_CHECK(IsReal(f));
        CheckBack(days, f);
        // The nearest second (a half rounds either way within the arithmetic's error).
        const double fieldsMoment = static_cast<double>(DayIndex(f) * kSecondsPerDay + SecondOfDay(f));
        QV_FUZZ_CHECK(std::fabs(fieldsMoment - Moment(days)) <= 0.5 + 1e-3);
    }
    return 0;
}
