#include "datetime/format_fields.h"

#include <cerrno>

#include "datetime/format_narrow.h"
#include "datetime/invalid_argument_report.h"
#include "datetime/scratch_area.h"

namespace quorvane {

std::size_t FormatTimeFields(char16_t* buffer, std::size_t capacity, const char16_t* pattern,
                             const std::tm* time)
{
    if (buffer == nullptr || capacity == 0) {
        errno = EINVAL;
        RaiseInvalidArgumentReport();
        return 0;
    }
    buffer[0] = u'\0';
    if (pattern == nullptr) {
        errno = EINVAL;
        RaiseInvalidArgumentReport();
        return 0;
    }
    if (capacity > kMaxFormatCapacity) {
        // Refused, and said so: an untouched errno would read as a successful empty text.
        errno = EINVAL;
        return 0;
    }
    std::size_t length = 0;
    while (pattern[length] != u'\0') {
        ++length;
    }

    // The single-byte stage works against twice the caller's capacity, so every text that it cuts
    // at its limit is too long for the caller and ends in ERANGE below.
    ScratchArea resultArea;
    ScratchArea patternArea;
    std::size_t limit = 2 * capacity;
    char* result = resultArea.Take(limit);
    if (result == nullptr) {
        return 0;
    }
    char* narrow = patternArea.Take(2 * (length + 1));
    if (narrow == nullptr) {
        return 0;
    }

    for (std::size_t i = 0; i <= length; ++i) {
        if (pattern[i] > 0xFF) {
            errno = EILSEQ;
            return 0;
        }
        narrow[i] = static_cast<char>(pattern[i]);
    }

    std::size_t written = FormatTimeFieldsNarrow(result, limit, narrow, time, nullptr);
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

}  // namespace quorvane
