// One call of the engine as the tests see it: the text left in the buffer, the result, errno and
// the number of invalid-argument reports raised during the call.
#pragma once

#include <cerrno>
#include <ctime>
#include <string>
#include <vector>

#include <quorvane/datetime/format_fields.h>
#include "tests/records.h"

namespace quorvane::testing {

struct EngineCall {
    std::u16string text;
    std::size_t result;
    int error;  // errno after the call; `presetErrno` when untouched
    int reports;
};

inline int g_reports = 0;
inline void CountReport()
{
    ++g_reports;
}

// errno is set to `presetErrno` before the call: 0 by default, or a sentinel that the engine never
// sets (EDOM), which tells an untouched errno apart from one the engine cleared.
inline EngineCall CallEngine(const char16_t* pattern, const std::tm* time, std::size_t capacity = 256,
                             int presetErrno = 0)
{
    std::vector<char16_t> buffer(capacity + 1, u'?');
    buffer[capacity] = u'\0';  // a sentinel, so a missing terminator cannot run off
    InvalidArgumentHandler previous = SetInvalidArgumentHandler(&CountReport);
    g_reports = 0;
    errno = presetErrno;
    std::size_t result = FormatTimeFields(buffer.data(), capacity, pattern, time);
    EngineCall call{std::u16string(buffer.data()), result, errno, g_reports};
    SetInvalidArgumentHandler(previous);
    return call;
}

}  // namespace quorvane::testing
