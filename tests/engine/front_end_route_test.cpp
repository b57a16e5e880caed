// Which way the front end takes: a text that fits a capacity of up to kLargestDirectCapacity
// characters, from a pattern of up to kLongestDirectPattern, is written by the direct path and never reaches the single-byte stage;
// every other call does. The results are the same either way, so only the route tells a front end
// that lost its direct path (and most of its speed) from one that has it.
//
// The single-byte stage is counted through the linker's --wrap of its symbol, QV_STAGE_SYMBOL
// (tests/engine/CMakeLists.txt).
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <ctime>
#include <string>

#include <quorvane/datetime/internal/direct_path_limits.h>
#include <quorvane/datetime/internal/format_narrow.h>
#include "tests/engine/engine_call.h"

namespace quorvane {

std::size_t RealFormatTimeFieldsNarrow(
    char* area, std::size_t limit, const char* pattern, const std::tm* time,
    const internal::TimeLocaleData* names) __asm__("__real_" QV_STAGE_SYMBOL);
std::size_t CountedFormatTimeFieldsNarrow(
    char* area, std::size_t limit, const char* pattern, const std::tm* time,
    const internal::TimeLocaleData* names) __asm__("__wrap_" QV_STAGE_SYMBOL);

namespace {
int g_stageCalls = 0;
}  // namespace

std::size_t CountedFormatTimeFieldsNarrow(char* area, std::size_t limit, const char* pattern,
                                          const std::tm* time, const internal::TimeLocaleData* names)
{
    ++g_stageCalls;
    return RealFormatTimeFieldsNarrow(area, limit, pattern, time, names);
}

namespace testing {
namespace {

struct RouteCase {
    std::u16string pattern;
    std::size_t capacity;
    std::u16string expected;  // the text; empty for a failure
    int error;                // errno after the call, 0 when untouched
    int stageCalls;
};

TEST(FrontEndRoute, FittingTextsTakeTheDirectPathAndEverythingElseTheSingleByteStage)
{
    const std::tm time = SubstituteRecord();
    constexpr std::size_t kLargest = internal::kLargestDirectCapacity;
    const std::u16string longest(internal::kLongestDirectPattern, u'x');
    const RouteCase cases[] = {
        {u"%m/%d/%Y %H:%M:%S", 256, u"12/29/1900 23:59:59", 0, 0},
        {u"%A, %B %d, %Y", 256, u"Saturday, December 29, 1900", 0, 0},
        {u"%#c", 256, u"Saturday, December 29, 1900 23:59:59", 0, 0},  // done carefully, still directly
        {u"%H:%M", 6, u"23:59", 0, 0},                                 // the tightest room
        {u"%H", kLargest, u"23", 0, 0},                                // the largest direct capacity
        {longest, kLargest, longest, 0, 0},                            // the longest direct pattern
        {u"%H", kLargest + 1, u"23", 0, 1},
        {longest + u"x", kLargest + 1, longest + u"x", 0, 1},
        {u"%H:%M", 5, u"", ERANGE, 1},
        {u"%Q", 256, u"", EINVAL, 1},
        {u"%m", 256, u"12", 0, 0},  // after the failures, the direct path again
    };
    for (const RouteCase& c : cases) {
        std::string shown(c.pattern.begin(), c.pattern.begin() + std::min<std::size_t>(c.pattern.size(), 20));
        SCOPED_TRACE(shown + " at capacity " + std::to_string(c.capacity));
        g_stageCalls = 0;
        EngineCall call = CallEngine(c.pattern.c_str(), &time, c.capacity);
        EXPECT_EQ(call.text, c.expected);
        EXPECT_EQ(call.result, c.expected.size());
        EXPECT_EQ(call.error, c.error);
        EXPECT_EQ(g_stageCalls, c.stageCalls);
    }
}

}  // namespace
}  // namespace testing
}  // namespace quorvane
