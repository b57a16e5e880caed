// Fuzzes ParseTimeFields with arbitrary texts and patterns, and with the engine's own texts.
//
// Input: a mode byte, the pattern's length in units (1 byte), the pattern, then
// - mode even: the rest is the text;
// - mode odd: a day count of 1969 to 2068 (4 bytes) with a time of day (4 bytes) and tm_isdst (1
//   byte), and the text is the engine's for that date and pattern.
// Pattern and text are one unit per byte, a byte 0xFE taking the next two as one little-endian
// unit (so that units above U+00FF turn up). Each sits in a heap block of exactly its size, so
// AddressSanitizer catches a read past either.
//
// Rules: a failure names places inside the text and the pattern, an errno value of the parser's
// and a reason in words; the C-style call on terminated copies agrees with the view call; what is
// read formats back to the text; the engine's text for a record is read, unless the pattern's
// check refuses the pattern.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/parse_fields.h>
#include <quorvane/platform/ole_date.h>
#include "fuzz/fuzz_support.h"

namespace quorvane::fuzzing {
namespace {

using Reason = ParseFailure::Reason;

std::u16string Units(CFuzzInput& input, std::size_t count, bool toEnd)
{
    std::u16string units;
    for (std::size_t i = 0; toEnd ? !input.AtEnd() : i < count; ++i) {
        const std::uint8_t byte = input.Byte();
        units += byte == 0xFE ? static_cast<char16_t>(input.Unsigned16()) : static_cast<char16_t>(byte);
    }
    return units;
}

// The text in a heap block of exactly its size, as a view.
struct Exact {
    explicit Exact(const std::u16string& text) : units(new char16_t[text.size() + 1]), size(text.size())
    {
        text.copy(units.get(), size);
    }
    std::u16string_view View() const { return {units.get(), size}; }
    std::unique_ptr<char16_t[]> units;
    std::size_t size;
};

// A start record whose every field the engine accepts, so that fields the text does not give
// format too.
std::tm Start()
{
    std::tm time{};
    time.tm_sec = 59;
    time.tm_min = 59;
    time.tm_hour = 23;
    time.tm_mday = 29;
    time.tm_mon = 11;
    time.tm_wday = 6;
    time.tm_yday = 362;
    return time;
}

std::u16string_view UpToNul(std::u16string_view pattern)
{
    return pattern.substr(0, pattern.find(u'\0'));
}

bool Format(const std::u16string& pattern, const std::tm& time, std::u16string& text)
{
    static char16_t buffer[8192];
    errno = 0;
    const std::size_t length = FormatTimeFields(buffer, std::size(buffer), pattern.c_str(), &time);
    text.assign(buffer, length);
    return length != 0 || errno == 0;
}

void CheckRead(const std::u16string& pattern, const std::u16string& text, bool mustRead)
{
    const Exact exactPattern(pattern);
    const Exact exactText(text);
    const std::tm start = Start();
    const Result<std::tm, ParseFailure> read = ParseTimeFields(exactText.View(), exactPattern.View(), start);

    // The C-style call, on texts without a NUL, agrees.
    if (pattern.find(u'\0') == std::u16string::npos && text.find(u'\0') == std::u16string::npos) {
        std::tm time = start;
        errno = 0;
        const bool cRead = ParseTimeFields(text.c_str(), pattern.c_str(), &time);
        QV_FUZZ_CHECK(cRead == read.has_value());
        QV_FUZZ_CHECK(cRead ? errno == 0 : errno == static_cast<int>(read.error()));
    }

    if (!read) {
        const ParseFailure& failure = read.failure();
        QV_FUZZ_CHECK(failure.textAt <= text.size());
        QV_FUZZ_CHECK(failure.patternAt <= pattern.size());
        QV_FUZZ_CHECK(failure.error == std::errc::invalid_argument ||
                      failure.error == std::errc::result_out_of_range ||
                      failure.error == std::errc::illegal_byte_sequence);
        QV_FUZZ_CHECK(!ParseFailureText(failure).empty());
        QV_FUZZ_CHECK(!mustRead || failure.reason == Reason::numbersRunTogether ||
                      failure.reason == Reason::weekWithoutDate);
        return;
    }
    std::u16string again;
    QV_FUZZ_CHECK(Format(std::u16string(UpToNul(pattern)), *read, again));
    QV_FUZZ_CHECK(again == text);
}

}  // namespace
}  // namespace quorvane::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvane::fuzzing;
    CFuzzInput input(data, size);
    const std::uint8_t mode = input.Byte();
    const std::u16string pattern = Units(input, input.Byte(), false);
    if ((mode & 1) == 0) {
        CheckRead(pattern, Units(input, 0, true), false);
        return 0;
    }
    // A real date and time of 1969 to 2068, the years that %y alone names, by the library's date
    // conversion: the engine's text of it must be read.
    quorvane::UDATE fields{};
    const double days = 25204 + input.Unsigned32() % 36525 + (input.Unsigned32() % 86400) / 86400.0;
    if (quorvane::VarUdateFromDate(days, 0, &fields) != quorvane::kStatusOk) {
        return 0;
    }
    std::tm time{};
    time.tm_sec = fields.st.wSecond;
    time.tm_min = fields.st.wMinute;
    time.tm_hour = fields.st.wHour;
    time.tm_mday = fields.st.wDay;
    time.tm_mon = fields.st.wMonth - 1;
    time.tm_year = fields.st.wYear - 1900;
    time.tm_wday = fields.st.wDayOfWeek;
    time.tm_yday = fields.wDayOfYear - 1;
    time.tm_isdst = input.Byte() % 2;
    std::u16string text;
    if (!Format(pattern, time, text) || pattern.find(u'\0') != std::u16string::npos) {
        return 0;
    }
    CheckRead(pattern, text, true);
    return 0;
}
