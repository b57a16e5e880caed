// The front end writes fitting texts directly and leaves every other outcome to the single-byte
// stage. A capacity above kLargestDirectCapacity (508) always takes the stage, so comparing capacities 256 and 600 on texts
// that fit both compares the two paths: they must agree on the text, errno and the reports.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "tests/engine/engine_call.h"

namespace quorvane::testing {
namespace {

std::u16string RandomPattern(std::mt19937& random)
{
    // At most five pieces, none longer than %#c's 37 characters: every text fits in 256.
    static const char16_t* const pieces[] = {
        u"%a",      u"%A",     u"%b",     u"%B",  u"%c",  u"%#c",   u"%d",  u"%#d", u"%H", u"%#H",
        u"%I",      u"%#I",    u"%j",     u"%#j", u"%m",  u"%#m",   u"%M",  u"%#M", u"%p", u"%S",
        u"%#S",     u"%U",     u"%#U",    u"%w",  u"%W",  u"%x",    u"%#x", u"%X",  u"%y", u"%#y",
        u"%Y",      u"%#Y",    u"%%",     u"%#%", u"%\r", u"%\x04", u"%Q",  u"%",   u"%#", u"%-",
        u"%\u0148", u"\u20ac", u"\u00e9", u"x",   u" / ", u"%Z"};
    std::uniform_int_distribution<std::size_t> count(0, 5);
    std::uniform_int_distribution<std::size_t> pick(0, std::size(pieces) - 1);
    std::u16string pattern;
    for (std::size_t n = count(random); n > 0; --n) {
        pattern += pieces[pick(random)];
    }
    return pattern;
}

std::tm RandomRecord(std::mt19937& random)
{
    // Mostly in range, sometimes just outside it.
    auto field = [&random](int lowest, int highest) {
        std::uniform_int_distribution<int> value(lowest - 1, highest + 1);
        return value(random);
    };
    std::tm time{};
    time.tm_sec = field(0, 59);
    time.tm_min = field(0, 59);
    time.tm_hour = field(0, 23);
    time.tm_mday = field(1, 31);
    time.tm_mon = field(0, 11);
    time.tm_year = field(0, 8200);
    time.tm_wday = field(0, 6);
    time.tm_yday = field(0, 365);
    time.tm_isdst = field(0, 0);
    return time;
}

TEST(Paths, DirectAndGeneralPathsAgree)
{
    std::mt19937 random(20261222);
    for (int i = 0; i < 20000; ++i) {
        std::u16string pattern = RandomPattern(random);
        std::tm time = RandomRecord(random);
        const std::tm* record = i % 50 == 0 ? nullptr : &time;
        EngineCall direct = CallEngine(pattern.c_str(), record, 256);
        EngineCall general = CallEngine(pattern.c_str(), record, 600);
        ASSERT_EQ(direct.text, general.text) << "case " << i;
        ASSERT_EQ(direct.result, general.result) << "case " << i;
        ASSERT_EQ(direct.error, general.error) << "case " << i;
        ASSERT_EQ(direct.reports, general.reports) << "case " << i;
    }
}

}  // namespace
}  // namespace quorvane::testing
