// Many threads format %Z and %z at once in a fresh process, so that the first of them loads the
// zone names while the others format too. Every thread must see the final names on every call:
// never the initial "PST"/"PDT" once loading has begun elsewhere, never a half-written name. Under
// ThreadSanitizer this also proves the load free of data races.
//
// CTest starts one process per case (see CMakeLists.txt): with TZ set, the expected names come in
// QV_EXPECT_STANDARD and QV_EXPECT_DAYLIGHT; with TZ unset, they are the C library's names for the
// system zone.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <latch>
#include <string>
#include <thread>
#include <vector>

#include <quorvane/datetime/format_fields.h>
#include <quorvane/platform/internal/utf8.h>

namespace quorvane::testing {
namespace {

constexpr int kThreads = 32;
constexpr int kCallsPerThread = 200;

struct Names {
    std::u16string standard;
    std::u16string daylight;
    bool operator==(const Names&) const = default;
};

// One call per name: %Z for standard time, %z for daylight time.
Names FormatNames()
{
    std::tm time{};
    char16_t buffer[128];
    Names names;
    time.tm_isdst = 0;
    names.standard.assign(buffer, FormatTimeFields(buffer, 128, u"%Z", &time));
    time.tm_isdst = 1;
    names.daylight.assign(buffer, FormatTimeFields(buffer, 128, u"%z", &time));
    return names;
}

std::u16string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value != nullptr ? internal::FromUtf8(value).value_or(u"?") : u"";
}

Names ExpectedNames()
{
    if (std::getenv("TZ") != nullptr) {
        return {Variable("QV_EXPECT_STANDARD"), Variable("QV_EXPECT_DAYLIGHT")};
    }
    tzset();
    return {internal::FromUtf8(tzname[0]).value_or(u"?"), internal::FromUtf8(tzname[1]).value_or(u"?")};
}

TEST(ZoneNamesThreads, EveryThreadSeesTheFinalNames)
{
    const Names expected = ExpectedNames();
    ASSERT_FALSE(expected.standard.empty());

    std::latch start(kThreads);
    std::vector<std::vector<Names>> seen(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&start, &calls = seen[t]] {
            calls.reserve(kCallsPerThread);
            start.arrive_and_wait();
            for (int i = 0; i < kCallsPerThread; ++i) {
                calls.push_back(FormatNames());
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }

    EXPECT_EQ(FormatNames(), expected);
    int wrong = 0;
    for (int t = 0; t < kThreads; ++t) {
        for (int i = 0; i < kCallsPerThread; ++i) {
            if (seen[t][i] != expected && ++wrong <= 5) {
                ADD_FAILURE() << "thread " << t << ", call " << i << ": "
                              << internal::ToUtf8(seen[t][i].standard) << "/"
                              << internal::ToUtf8(seen[t][i].daylight) << " instead of "
                              << internal::ToUtf8(expected.standard) << "/"
                              << internal::ToUtf8(expected.daylight);
            }
        }
    }
    EXPECT_EQ(wrong, 0);
}

}  // namespace
}  // namespace quorvane::testing
