// The parser against an independent peer, glibc's strptime in the "C" locale: on texts that both
// read, every field the pattern determines agrees; and a hand-worked table of texts that strptime
// reads (each checked here to read to its end) and this parser refuses, at the place it names.
// strptime is never part of the library; this test runs on native glibc builds only.
#include <gtest/gtest.h>

#include <ctime>
#include <random>
#include <string>

#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/parse_fields.h>

namespace quorvane::testing {
namespace {

std::u16string Wide(const std::string& text)
{
    std::u16string wide;
    for (unsigned char c : text) {
        wide += static_cast<char16_t>(c);
    }
    return wide;
}

// Whether strptime reads the whole text, into `time`.
bool PeerReads(const std::string& text, const std::string& pattern, std::tm& time)
{
    const char* end = strptime(text.c_str(), pattern.c_str(), &time);
    return end == text.c_str() + text.size();
}

struct PeerOnly {
    const char* text;
    const char* pattern;
    ParseFailure::Reason reason;
    std::size_t textAt;
    std::size_t patternAt;
};

using Reason = ParseFailure::Reason;

// What strptime accepts and the engine never writes.
const PeerOnly kPeerOnly[] = {
    {"7:05", "%H:%M", Reason::digitsExpected, 0, 0},  // one digit for two
    {"12/29/1900 7:59:59", "%m/%d/%Y %H:%M:%S", Reason::digitsExpected, 11, 9},
    {"1/5/1900", "%m/%d/%Y", Reason::digitsExpected, 0, 0},
    {"190", "%Y", Reason::digitsExpected, 0, 0},     // a year of three digits
    {"1899", "%Y", Reason::outOfRange, 0, 0},        // before 1900
    {"saturday", "%A", Reason::nameExpected, 0, 0},  // names in any case
    {"Saturday", "%a", Reason::textLeftOver, 3, 2},  // the whole name for the abbreviation
    {"Sat", "%A", Reason::nameExpected, 0, 0},       // the abbreviation for the name
    {"december", "%B", Reason::nameExpected, 0, 0},
    {"pm", "%p", Reason::nameExpected, 0, 0},
    {"23  59", "%H %M", Reason::digitsExpected, 3, 3},              // white space of any length
    {" 23", "%H", Reason::digitsExpected, 0, 0},                    // leading white space
    {"60", "%S", Reason::outOfRange, 0, 0},                         // a leap second
    {"02/30/1900", "%m/%d/%Y", Reason::noSuchDay, 3, 3},            // a day the month lacks
    {"Mon 12/29/1900", "%a %m/%d/%Y", Reason::disagreement, 0, 0},  // a weekday against the date
    {"001 12/29/1900", "%j %m/%d/%Y", Reason::disagreement, 0, 0},  // a day of the year against it
    {"11 PM 10", "%I %p %H", Reason::disagreement, 0, 0},           // the hour given twice
    {"05", "%#d", Reason::leadingZero, 0, 0},                       // glibc reads '#' as nothing
};

TEST(StrptimePeer, TextsThePeerReadsAndThisParserRefuses)
{
    for (const PeerOnly& c : kPeerOnly) {
        SCOPED_TRACE(std::string(c.text) + " by " + c.pattern);
        std::tm peer{};
        EXPECT_TRUE(PeerReads(c.text, c.pattern, peer));
        Result<std::tm, ParseFailure> read = ParseTimeFields(Wide(c.text), Wide(c.pattern));
        ASSERT_FALSE(read);
        EXPECT_EQ(ParseReasonName(read.failure().reason), ParseReasonName(c.reason));
        EXPECT_EQ(read.failure().textAt, c.textAt);
        EXPECT_EQ(read.failure().patternAt, c.patternAt);
    }
}

// The conversions both read alike; %U, %W, %w, %Z and the pictures are left out (strptime's
// "C" %c is another picture, and it reads weeks by rules of its own).
const char* const kPieces[] = {"%a", "%A", "%b", "%B", "%d", "%H", "%I", "%j", "%m", "%M", "%p",
                               "%S", "%y", "%Y", "%%", " ",  "/",  ":",  ", ", "-",  "x"};

TEST(StrptimePeer, FieldsAgreeOnTextsBothRead)
{
    std::mt19937_64 random(1900);
    int both = 0;
    for (int i = 0; i < 30000; ++i) {
        std::string pattern;
        bool hasHour = false, twelve = false, date = false, year = false, century = false;
        bool month = false, day = false, yday = false, weekday = false, minute = false, second = false;
        for (int n = 1 + static_cast<int>(random() % 7); n > 0; --n) {
            const std::string piece = kPieces[random() % std::size(kPieces)];
            pattern += piece;
            hasHour |= piece == "%H";
            twelve |= piece == "%I";
            year |= piece == "%Y";
            century |= piece == "%y";
            month |= piece == "%m" || piece == "%b" || piece == "%B";
            day |= piece == "%d";
            yday |= piece == "%j";
            weekday |= piece == "%a" || piece == "%A";
            minute |= piece == "%M";
            second |= piece == "%S";
        }
        date = (year != century) && month && day;
        // A record of 1969 to 2068, the years %y names alike for both.
        std::tm record{};
        const int y = 1969 + static_cast<int>(random() % 100);
        std::tm seed{};
        seed.tm_year = y - 1900;
        seed.tm_mon = static_cast<int>(random() % 12);
        seed.tm_mday = 1 + static_cast<int>(random() % 28);
        seed.tm_hour = static_cast<int>(random() % 24);
        seed.tm_min = static_cast<int>(random() % 60);
        seed.tm_sec = static_cast<int>(random() % 60);
        record = seed;
        timegm(&record);  // glibc fills in the weekday and the day of the year
        char16_t buffer[512];
        const std::u16string wide = Wide(pattern);
        std::u16string text(buffer, FormatTimeFields(buffer, 512, wide.c_str(), &record));
        // Now and then a unit changed, so that texts the engine does not write turn up too.
        if (random() % 3 == 0 && !text.empty()) {
            text[random() % text.size()] = u"0123456789 /:APMSa"[random() % 18];
        }
        std::string narrow(text.begin(), text.end());
        std::tm peer{};
        const bool peerReads = PeerReads(narrow, pattern, peer);
        Result<std::tm, ParseFailure> ours = ParseTimeFields(text, wide);
        if (!peerReads || !ours) {
            continue;
        }
        ++both;
        SCOPED_TRACE(narrow + " by " + pattern);
        if (second) {
            EXPECT_EQ(ours->tm_sec, peer.tm_sec);
        }
        if (minute) {
            EXPECT_EQ(ours->tm_min, peer.tm_min);
        }
        // With %H and %I both, strptime keeps the later; this parser has them agree.
        if ((hasHour || twelve) && !(hasHour && twelve)) {
            EXPECT_EQ(ours->tm_hour, peer.tm_hour);
        }
        if (day || date) {
            EXPECT_EQ(ours->tm_mday, peer.tm_mday);
        }
        if (month || date) {
            EXPECT_EQ(ours->tm_mon, peer.tm_mon);
        }
        // With %Y and %y both, strptime takes the century of the later; this parser has them agree.
        const bool yearOnce = (year || century) && !(year && century);
        if (yearOnce) {
            EXPECT_EQ(ours->tm_year, peer.tm_year);
        }
        if (weekday || date) {
            EXPECT_EQ(ours->tm_wday, peer.tm_wday);
        }
        if (yday || date) {
            EXPECT_EQ(ours->tm_yday, peer.tm_yday);
        }
        if (::testing::Test::HasFailure()) {
            return;
        }
    }
    EXPECT_GT(both, 10000);
}

}  // namespace
}  // namespace quorvane::testing
