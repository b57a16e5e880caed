// Fuzzes FormatTimeFields with arbitrary patterns, records (or none) and capacities from 0 to 4,096.
//
// Input: capacity (2 bytes, taken mod 4,097), flags (1 byte: 1 no record, 2 no pattern, 4 the
// pattern in 16-bit units), the nine tm fields (4 bytes each, in tm order), then the pattern.
//
// The caller's buffer and the pattern sit in heap blocks of exactly their size, so AddressSanitizer
// catches a write past `capacity` or a read past the terminator. After each call the result rules
// are checked; for capacities up to kLargestDirectCapacity (508), which the engine may serve by
// its direct path, the call is repeated with capacity 600, which only its general path serves, and
// the two must agree.
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <memory>
#include <string>

#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/internal/direct_path_limits.h>
#include "fuzz/fuzz_support.h"

namespace quorvane::fuzzing {
namespace {

constexpr std::size_t kLargestCapacity = 4096;
constexpr std::size_t kGeneralCapacity = 600;
constexpr int kUntouched = 0x5EED;  // errno before each call

int g_reports = 0;
void CountReport()
{
    ++g_reports;
}

struct Outcome {
    std::u16string text;  // the buffer up to its first NUL
    std::size_t result;
    int error;  // kUntouched when errno was left alone
    int reports;
};

Outcome Call(std::size_t capacity, const char16_t* pattern, const std::tm* time)
{
    std::unique_ptr<char16_t[]> buffer(new char16_t[capacity]);
    for (std::size_t i = 0; i < capacity; ++i) {
        buffer[i] = u'\xBEEF';
    }
    g_reports = 0;
    errno = kUntouched;
    std::size_t result = FormatTimeFields(buffer.get(), capacity, pattern, time);
    Outcome outcome{{}, result, errno, g_reports};

    if (capacity == 0) {
        // Refused before anything is written (a write would have hit the end of the block).
        QV_FUZZ_CHECK(result == 0 && outcome.error == EINVAL && outcome.reports == 1);
        return outcome;
    }
    if (result == 0) {
        QV_FUZZ_CHECK(buffer[0] == u'\0');
        const int e = outcome.error;
        QV_FUZZ_CHECK(e == kUntouched || e == EINVAL || e == ERANGE || e == EILSEQ || e == ENOMEM);
        QV_FUZZ_CHECK(e == EINVAL ? outcome.reports <= 2 : outcome.reports == 0);
        return outcome;
    }
    QV_FUZZ_CHECK(result < capacity);
    QV_FUZZ_CHECK(buffer[result] == u'\0');
    for (std::size_t i = 0; i < result; ++i) {
        QV_FUZZ_CHECK(buffer[i] != u'\0' && buffer[i] <= 0xFF);
    }
    QV_FUZZ_CHECK(outcome.error == kUntouched && outcome.reports == 0);
    outcome.text.assign(buffer.get(), result);
    return outcome;
}

struct PatternShape {
    bool wide = false;          // a code unit above U+00FF
    bool conversions = false;   // a '%'
    bool onlyEmptyOnes = true;  // nothing but "%\r", "%\x04" (with or without '#') and zone names
};

PatternShape Shape(const std::u16string& pattern)
{
    PatternShape shape;
    for (char16_t unit : pattern) {
        shape.wide = shape.wide || unit > 0xFF;
    }
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != u'%') {
            shape.onlyEmptyOnes = false;
            continue;
        }
        shape.conversions = true;
        std::size_t next = i + 1 < pattern.size() && pattern[i + 1] == u'#' ? i + 2 : i + 1;
        char16_t conversion = next < pattern.size() ? pattern[next] : u'\0';
        if (conversion != u'\r' && conversion != u'\x04' && conversion != u'Z' && conversion != u'z') {
            shape.onlyEmptyOnes = false;
        }
        i = next;
    }
    return shape;
}

// What the capacity cannot change: the outcome at capacity `small` (served by either path) from
// the outcome at kGeneralCapacity (served by the general path).
void CheckAgreement(const Outcome& small, std::size_t capacity, const Outcome& general)
{
    const bool generalFailed = general.result == 0 && general.error != kUntouched;
    if (!generalFailed && general.result < capacity) {
        // The text fits both buffers: everything agrees.
        QV_FUZZ_CHECK(small.text == general.text);
        QV_FUZZ_CHECK(small.result == general.result);
        QV_FUZZ_CHECK(small.error == general.error);
        QV_FUZZ_CHECK(small.reports == general.reports);
        return;
    }
    QV_FUZZ_CHECK(small.result == 0 && small.text.empty());
    if (!generalFailed || general.error == ERANGE) {
        // Too long for the smaller buffer.
        QV_FUZZ_CHECK(small.error == ERANGE && small.reports == 0);
    } else if (general.error == EINVAL) {
        // The same refusal, unless the text before it already overflows the smaller buffer.
        QV_FUZZ_CHECK((small.error == EINVAL && small.reports == general.reports) ||
                      (small.error == ERANGE && small.reports == 0));
    } else {
        QV_FUZZ_CHECK(small.error == general.error && small.reports == general.reports);
    }
}

}  // namespace
}  // namespace quorvane::fuzzing

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    quorvane::SetInvalidArgumentHandler(&quorvane::fuzzing::CountReport);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvane::fuzzing;
    CFuzzInput input(data, size);
    const std::size_t capacity = input.Unsigned16() % (kLargestCapacity + 1);
    const unsigned flags = input.Byte();
    std::tm fields{};
    for (int* field : {&fields.tm_sec, &fields.tm_min, &fields.tm_hour, &fields.tm_mday, &fields.tm_mon,
                       &fields.tm_year, &fields.tm_wday, &fields.tm_yday, &fields.tm_isdst}) {
        *field = input.Signed32();
    }
    const std::u16string text = input.Pattern((flags & 4) != 0);

    std::unique_ptr<std::tm> record((flags & 1) != 0 ? nullptr : new std::tm(fields));
    std::unique_ptr<char16_t[]> pattern;
    if ((flags & 2) == 0) {
        pattern.reset(new char16_t[text.size() + 1]);
        text.copy(pattern.get(), text.size());
        pattern[text.size()] = u'\0';
    }

    const Outcome outcome = Call(capacity, pattern.get(), record.get());
    if (capacity == 0) {
        return 0;
    }
    if (pattern == nullptr) {
        QV_FUZZ_CHECK(outcome.result == 0 && outcome.error == EINVAL && outcome.reports == 1);
        return 0;
    }

    const PatternShape shape = Shape(text);
    if (shape.wide) {
        QV_FUZZ_CHECK(outcome.result == 0 && outcome.error == EILSEQ && outcome.reports == 0);
    } else if (!shape.conversions) {
        // Plain text is copied as it stands, when it fits.
        if (text.size() < capacity) {
            QV_FUZZ_CHECK(outcome.text == text && outcome.result == text.size() &&
                          outcome.error == kUntouched);
        } else {
            QV_FUZZ_CHECK(outcome.result == 0 && outcome.error == ERANGE);
        }
    } else if (record == nullptr) {
        QV_FUZZ_CHECK(outcome.result == 0 && outcome.reports == 0 &&
                      (outcome.error == EINVAL || outcome.error == ERANGE));
    }
    if (record != nullptr && outcome.error == EINVAL) {
        // With a record, only a field out of range or an unknown conversion is refused: reported.
        QV_FUZZ_CHECK(outcome.reports >= 1);
    }
    if (outcome.result == 0 && outcome.error == kUntouched) {
        // An empty text without a failure comes only from conversions that print nothing.
        QV_FUZZ_CHECK(shape.onlyEmptyOnes);
    }

    if (capacity <= quorvane::internal::kLargestDirectCapacity) {
        CheckAgreement(outcome, capacity, Call(kGeneralCapacity, pattern.get(), record.get()));
    }
    return 0;
}
