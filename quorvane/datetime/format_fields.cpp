#include <quorvane/datetime/format_fields.h>

#include <cerrno>

#include <quorvane/datetime/internal/direct_path_limits.h>
#include <quorvane/datetime/internal/format_direct.h>
#include <quorvane/datetime/internal/format_narrow.h>
#include <quorvane/datetime/internal/raise_invalid_argument.h>
#include <quorvane/datetime/internal/scratch_area.h>

namespace quorvane {

namespace {

// A pattern copy and a result area on the stack hold up to this many characters each
// (2 x (length + 1) bytes and 2 x capacity bytes).
constexpr std::size_t kStackCharacters = internal::ScratchArea::kStackBytes / 2;

// Steps after both areas are had: refuse characters above U+00FF, run the single-byte stage,
// widen what fits.
std::size_t Finish(char16_t* buffer, std::size_t capacity, char* result, std::size_t limit,
                   const char* narrow, char16_t widest, const std::tm* time)
{
    if (widest > 0xFF) {
        errno = EILSEQ;
        return 0;
    }
    std::size_t written = internal::FormatTimeFieldsNarrow(result, limit, narrow, time, nullptr);
    if (written == 0) {
        return 0;
    }
    if (written >= capacity) {
        errno = ERANGE;
        return 0;
    }
    for (std::size_t i = 0; i < written; ++i) {
        buffer[i] = static_cast<char16_t>(static_cast<unsigned char>(result[i]));
    }
    buffer[written] = u'\0';
    return written;
}

// Every case that the direct path did not serve, with every check of the contract.
[[gnu::noinline]] std::size_t FormatGenerally(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                                              const std::tm* time)
{
    if (buffer == nullptr || capacity == 0) {
        errno = EINVAL;
        internal::RaiseInvalidArgumentReport();
        return 0;
    }
    buffer[0] = u'\0';
    if (pattern == nullptr) {
        errno = EINVAL;
        internal::RaiseInvalidArgumentReport();
        return 0;
    }
    if (capacity > kMaxFormatCapacity) {
        // Refused, and said so: an untouched errno would read as a successful empty text
        // (docs/decisions.md, "A capacity above the largest is EINVAL").
        errno = EINVAL;
        return 0;
    }

    // The single-byte stage works against twice the caller's capacity, so every text that it cuts
    // at its limit is too long for the caller and ends in ERANGE below.
    internal::ScratchArea resultArea;
    std::size_t limit = 2 * capacity;
    char* result = resultArea.Take(limit);
    if (result == nullptr) {
        return 0;
    }

    // Measure and narrow in one pass while the pattern fits the area's stack part; only a longer
    // pattern is measured first and given an area from the heap. The outcome is the same: the
    // areas are had (or ENOMEM) before any character is looked at for EILSEQ.
    internal::ScratchArea patternArea;
    char* narrow = patternArea.Take(internal::ScratchArea::kStackBytes);
    char16_t widest = 0;
    std::size_t length = 0;
    for (; length < kStackCharacters; ++length) {
        char16_t character = pattern[length];
        widest |= character;
        narrow[length] = static_cast<char>(character);
        if (character == u'\0') {
            break;
        }
    }
    if (length == kStackCharacters) {
        while (pattern[length] != u'\0') {
            ++length;
        }
        narrow = patternArea.Take(2 * (length + 1));
        if (narrow == nullptr) {
            return 0;
        }
        widest = 0;
        for (std::size_t i = 0; i <= length; ++i) {
            widest |= pattern[i];
            narrow[i] = static_cast<char>(pattern[i]);
        }
    }
    return Finish(buffer, capacity, result, limit, narrow, widest, time);
}

}  // namespace

std::size_t FormatTimeFields(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                             const std::tm* time)
{
    // The direct path writes the text straight into the buffer and leaves every other outcome to
    // the general path; it runs only where the general path would take no heap area for the result,
    // and serves no pattern for whose copy it would take one (direct_path_limits.h), so that a
    // failing heap request has the same outcome either way.
    static_assert(internal::kLargestDirectCapacity == kStackCharacters);
    if (capacity - 1 < internal::kLargestDirectCapacity && buffer != nullptr && pattern != nullptr) {
        return internal::FormatDirectlyOr<&FormatGenerally>(buffer, capacity, pattern, time);
    }
    return FormatGenerally(buffer, capacity, pattern, time);
}

}  // namespace quorvane
