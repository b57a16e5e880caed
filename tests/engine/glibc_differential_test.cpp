// The engine against an independent peer: glibc's strftime in the "C" locale, on seeded random
// records whose fields are all in range, for every conversion that the two define alike, and for
// the engine's '#' forms and its %c through the glibc pattern that means the same ('#' means a
// change of case to glibc, and glibc's "C" %c is another picture). Not compared: %Z and %z (zone
// names).
#include <gtest/gtest.h>

#include <locale.h>
#include <clocale>
#include <cstdio>
#include <ctime>
#include <random>
#include <string>

#include "tests/engine/engine_call.h"

namespace quorvane::testing {
namespace {

// The conversions compared, one character each.
constexpr char kConversions[] = "aAbBdHIjmMpSUwWxXyY%";

// The engine's other conversions and glibc patterns that print the same: the pictures written out
// ("MM/dd/yy", "dddd, MMMM dd, yyyy", "HH:mm:ss"), numbers without leading zeros as glibc's '-'.
struct Equivalent {
    const char* engine;
    const char* glibc;
};
constexpr Equivalent kEquivalents[] = {
    {"%c", "%m/%d/%y %H:%M:%S"},
    {"%#c", "%A, %B %d, %Y %H:%M:%S"},
    {"%#x", "%A, %B %d, %Y"},
    {"%#X", "%H:%M:%S"},
    {"%#d", "%-d"},
    {"%#H", "%-H"},
    {"%#I", "%-I"},
    {"%#j", "%-j"},
    {"%#m", "%-m"},
    {"%#M", "%-M"},
    {"%#S", "%-S"},
    {"%#U", "%-U"},
    {"%#W", "%-W"},
    {"%#w", "%w"},
    {"%#y", "%-y"},
    {"%#Y", "%-Y"},
    {"%#a", "%a"},
    {"%#A", "%A"},
    {"%#b", "%b"},
    {"%#B", "%B"},
    {"%#p", "%p"},
    {"%#%", "%%"},
};

// Each field is its lowest or highest accepted value one time in four, else any accepted value, so
// that every range end turns up in thousands of records.
std::tm RandomRecord(std::mt19937& random)
{
    auto field = [&random](int lowest, int highest) {
        switch (std::uniform_int_distribution<int>(0, 7)(random)) {
        case 0: return lowest;
        case 1: return highest;
        default: return std::uniform_int_distribution<int>(lowest, highest)(random);
        }
    };
    std::tm time{};
    time.tm_sec = field(0, 59);
    time.tm_min = field(0, 59);
    time.tm_hour = field(0, 23);
    time.tm_mday = field(1, 31);
    time.tm_mon = field(0, 11);
    // Years of four digits mostly, now and then any year whose number fits an int: above tm_year
    // 2147481747 glibc's year wraps, and the engine's %Y there is its own choice.
    time.tm_year =
        std::uniform_int_distribution<int>(0, 3)(random) == 0 ? field(0, 2147481747) : field(0, 8099);
    time.tm_wday = field(0, 6);
    time.tm_yday = field(0, 365);
    time.tm_isdst = field(-1, 1);
    return time;
}

// A pattern of one to six pieces: conversions of the list, their equivalents, and literal text,
// Latin-1 included; `peer` receives the same pattern in glibc's terms.
std::string RandomPattern(std::mt19937& random, std::string& peer)
{
    static const char* const literals[] = {" ", "/", ":", ", ", "x", "\xE9", "\xFF", "100%%", "-"};
    std::string pattern;
    peer.clear();
    for (int n = std::uniform_int_distribution<int>(1, 6)(random); n > 0; --n) {
        switch (std::uniform_int_distribution<int>(0, 3)(random)) {
        case 0: {
            const char* literal =
                literals[std::uniform_int_distribution<std::size_t>(0, std::size(literals) - 1)(random)];
            pattern += literal;
            peer += literal;
            break;
        }
        case 1: {
            const Equivalent& e = kEquivalents[std::uniform_int_distribution<std::size_t>(
                0, std::size(kEquivalents) - 1)(random)];
            pattern += e.engine;
            peer += e.glibc;
            break;
        }
        default: {
            const char conversion[] = {'%',
                                       kConversions[std::uniform_int_distribution<std::size_t>(
                                           0, std::size(kConversions) - 2)(random)],
                                       '\0'};
            pattern += conversion;
            peer += conversion;
            break;
        }
        }
    }
    return pattern;
}

std::string Describe(const std::tm& t)
{
    char text[160];
    std::snprintf(text, sizeof text, "sec %d min %d hour %d mday %d mon %d year %d wday %d yday %d isdst %d",
                  t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday,
                  t.tm_isdst);
    return text;
}

class GlibcPeer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_locale = newlocale(LC_ALL_MASK, "C", nullptr);
        ASSERT_NE(m_locale, locale_t{});
    }
    void TearDown() override { freelocale(m_locale); }

    // glibc's text, each byte widened to the character of the same value, as the engine reads bytes.
    std::u16string Peer(const std::string& pattern, const std::tm& time) const
    {
        char text[512];
        std::size_t length = strftime_l(text, sizeof text, pattern.c_str(), &time, m_locale);
        std::u16string wide;
        for (std::size_t i = 0; i < length; ++i) {
            wide.push_back(static_cast<char16_t>(static_cast<unsigned char>(text[i])));
        }
        return wide;
    }

    // Compares both of the engine's paths (a capacity of 256 and one of 600) on `pattern` with the
    // peer on `peerPattern`. Returns false after a difference.
    bool Agrees(const std::string& pattern, const std::tm& time, const std::string& peerPattern) const
    {
        std::u16string wide(pattern.begin(), pattern.end());
        for (char16_t& unit : wide)
            unit = static_cast<char16_t>(static_cast<unsigned char>(unit));
        std::u16string expected = Peer(peerPattern, time);
        for (std::size_t capacity : {std::size_t{256}, std::size_t{600}}) {
            EngineCall call = CallEngine(wide.c_str(), &time, capacity);
            if (call.text != expected || call.result != expected.size() || call.error != 0 ||
                call.reports != 0) {
                ADD_FAILURE() << "pattern '" << pattern << "' (glibc '" << peerPattern << "'), capacity "
                              << capacity << ", " << Describe(time) << "\n  glibc:  '" << ToNarrow(expected)
                              << "'\n  engine: '" << ToNarrow(call.text) << "' result " << call.result
                              << " errno " << call.error << " reports " << call.reports;
                return false;
            }
        }
        return true;
    }

    static std::string ToNarrow(const std::u16string& text) { return std::string(text.begin(), text.end()); }

private:
    locale_t m_locale{};
};

TEST_F(GlibcPeer, EveryConversionOnRandomInRangeRecords)
{
    std::mt19937 random(20261222);
    int differences = 0;
    for (int i = 0; i < 20000 && differences < 10; ++i) {
        std::tm time = RandomRecord(random);
        for (const char* c = kConversions; *c != '\0'; ++c) {
            differences += Agrees(std::string("%") + *c, time, std::string("%") + *c) ? 0 : 1;
        }
        for (const Equivalent& e : kEquivalents) {
            differences += Agrees(e.engine, time, e.glibc) ? 0 : 1;
        }
    }
}

TEST_F(GlibcPeer, RandomPatternsOnRandomInRangeRecords)
{
    std::mt19937 random(1900);
    int differences = 0;
    for (int i = 0; i < 20000 && differences < 10; ++i) {
        std::tm time = RandomRecord(random);
        std::string peer;
        const std::string pattern = RandomPattern(random, peer);
        differences += Agrees(pattern, time, peer) ? 0 : 1;
    }
}

}  // namespace
}  // namespace quorvane::testing
