// Fuzzes the calls that return strings (quorvane/format.h) against the engine and the value's own
// calls, for arbitrary patterns, records and day counts.
//
// Input: flags (1 byte: 1 the pattern in 16-bit units; bits 2-3 the value's status), the nine tm
// fields (4 bytes each, in tm order), the day count (8 bytes), then the pattern.
//
// Checked: FormatTime gives the text FormatTimeFields writes into a buffer that holds it, or its
// errno value, never ERANGE; FormattedLength is that text's length; FormatTimeUtf8 gives it in
// UTF-8; FormatValue gives what CAutomationDate::Format gives, but for texts over Format's 255
// characters; errno reads after each call as before it.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/format.h>
#include <quorvane/platform/internal/utf8.h>
#include "fuzz/fuzz_support.h"

namespace quorvane::fuzzing {
namespace {

constexpr int kCallerErrno = 0x5EED;

// The engine's outcome in a buffer of `capacity`: the text, or the errno value of its failure.
struct EngineOutcome {
    std::u16string text;
    int error;
};

EngineOutcome Engine(const std::u16string& pattern, const std::tm& time, std::size_t capacity)
{
    std::vector<char16_t> buffer(capacity);
    errno = 0;
    const std::size_t length = FormatTimeFields(buffer.data(), capacity, pattern.c_str(), &time);
    return {std::u16string(buffer.data(), length), length != 0 ? 0 : errno};
}

}  // namespace
}  // namespace quorvane::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvane;
    using namespace quorvane::fuzzing;
    CFuzzInput input(data, size);
    const unsigned flags = input.Byte();
    std::tm time{};
    for (int* field : {&time.tm_sec, &time.tm_min, &time.tm_hour, &time.tm_mday, &time.tm_mon, &time.tm_year,
                       &time.tm_wday, &time.tm_yday, &time.tm_isdst}) {
        *field = input.Signed32();
    }
    CAutomationDate value(input.Double());
    value.status = static_cast<DateStatus>((flags >> 1) % 3);
    const std::u16string pattern = input.Pattern((flags & 1) != 0);

    // A text is at most 63 characters (a zone name) per two units of pattern, so this buffer holds
    // every text; an ERANGE of it is still allowed for below.
    const EngineOutcome engine = Engine(pattern, time, 32 * pattern.size() + 64);
    errno = kCallerErrno;
    const Result<std::u16string> text = FormatTime(pattern, time);
    QV_FUZZ_CHECK(errno == kCallerErrno);
    const Result<std::size_t> length = FormattedLength(pattern, time);
    QV_FUZZ_CHECK(errno == kCallerErrno);
    const Result<std::string> narrow = FormatTimeUtf8(internal::ToUtf8(pattern), time);
    QV_FUZZ_CHECK(errno == kCallerErrno);

    QV_FUZZ_CHECK(text.error() != std::errc::result_out_of_range);
    if (engine.error == 0) {
        QV_FUZZ_CHECK(text.has_value() && *text == engine.text);
    } else if (engine.error == ERANGE) {
        QV_FUZZ_CHECK(text.has_value() && text->size() >= 32 * pattern.size() + 64);
    } else {
        QV_FUZZ_CHECK(text.error() == static_cast<std::errc>(engine.error));
    }
    QV_FUZZ_CHECK(length.error() == text.error());
    QV_FUZZ_CHECK(narrow.error() == text.error());
    if (text.has_value()) {
        QV_FUZZ_CHECK(*length == text->size());
        QV_FUZZ_CHECK(*narrow == internal::ToUtf8(*text));
    }

    const Result<std::u16string> valueText = FormatValue(pattern, value);
    QV_FUZZ_CHECK(errno == kCallerErrno);
    const CWideText formatted = value.Format(pattern.c_str());
    if (valueText.has_value() && valueText->size() < kFormatBufferLength) {
        QV_FUZZ_CHECK(formatted.View() == *valueText);
    } else {
        QV_FUZZ_CHECK(formatted.IsEmpty());  // Format's empty text for a refusal or a longer text
    }
    return 0;
}
