// The exact points of the engine's contract: errno after a success, the largest capacity it
// accepts, numbers without leading zeros that meet the end of the room, and characters above
// U+00FF after literal text.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <quorvane/datetime/internal/direct_path_limits.h>
#include "tests/engine/engine_call.h"

namespace quorvane::testing {
namespace {

// A value of errno that the engine never sets: it tells "untouched" apart from "cleared".
constexpr int kSentinel = EDOM;

struct SuccessCase {
    const char* what;
    std::u16string pattern;
    bool withRecord;
    std::size_t capacity;
    std::u16string expected;
};

void PrintTo(const SuccessCase& c, std::ostream* os)
{
    *os << c.what;
}

class ErrnoAfterSuccess : public ::testing::TestWithParam<SuccessCase> {};

TEST_P(ErrnoAfterSuccess, IsLeftUntouched)
{
    const SuccessCase& c = GetParam();
    std::tm time = SubstituteRecord();
    EngineCall call = CallEngine(c.pattern.c_str(), c.withRecord ? &time : nullptr, c.capacity, kSentinel);
    EXPECT_EQ(call.text, c.expected);
    EXPECT_EQ(call.result, c.expected.size());
    EXPECT_EQ(call.error, kSentinel) << "errno " << call.error;
    EXPECT_EQ(call.reports, 0);
}

const std::u16string kLongLiteral(600, u'x');  // longer than the pattern area's stack part

INSTANTIATE_TEST_SUITE_P(
    Table, ErrnoAfterSuccess,
    ::testing::Values(
        SuccessCase{"direct path", u"%m/%d/%Y %H:%M:%S", true, 256, u"12/29/1900 23:59:59"},
        SuccessCase{"general path, stack areas", u"%m/%d/%Y %H:%M:%S", true,
                    internal::kLargestDirectCapacity + 92, u"12/29/1900 23:59:59"},
        SuccessCase{"heap result area", u"%#c", true, 5000, u"Saturday, December 29, 1900 23:59:59"},
        SuccessCase{"heap pattern area", kLongLiteral + u"%H", true, 2000, kLongLiteral + u"23"},
        SuccessCase{"exact fit", u"%c", true, 18, u"12/29/00 23:59:59"},
        SuccessCase{"empty pattern", u"", true, 256, u""},
        SuccessCase{"empty text of a percent and a carriage return", u"%\r", true, 256, u""},
        SuccessCase{"literal text without a record", u"no conversion", false, 256, u"no conversion"},
        SuccessCase{"percent escapes", u"%%%#%", true, 3, u"%%"},
        SuccessCase{"Latin-1 after a literal", u"caf\u00e9\u00ff", true, 256, u"caf\u00e9\u00ff"}));

// The first %Z loads the zone names, from the C library when TZ is empty; with no zone files to be
// found the C library sets errno while it reads them, and the call must still leave it untouched.
// Registered once more with TZ empty and TZDIR pointing nowhere (tests/engine/CMakeLists.txt).
TEST(ErrnoAfterSuccess, IsLeftUntouchedByTheFirstZoneNameLoad)
{
    std::tm time = SubstituteRecord();
    EngineCall call = CallEngine(u"%Z|%H", &time, 256, kSentinel);
    EXPECT_EQ(call.error, kSentinel) << "errno " << call.error;
    EXPECT_EQ(call.text.substr(call.text.size() - 3), u"|23");
    EXPECT_EQ(call.reports, 0);
}

TEST(LargestCapacity, IsAcceptedAndTheOneAboveItIsRefused)
{
    std::tm time = SubstituteRecord();
    constexpr std::size_t kLargest = 2147483632u;
    // The caller owns `capacity` characters; their pages are never touched beyond the text.
    if constexpr (sizeof(std::size_t) == 8) {
        auto* buffer = static_cast<char16_t*>(std::malloc(kLargest * sizeof(char16_t)));
        ASSERT_NE(buffer, nullptr);
        errno = kSentinel;
        std::size_t result = FormatTimeFields(buffer, kLargest, u"%Y", &time);
        int error = errno;
        EXPECT_EQ(result, 4u);
        EXPECT_EQ(std::u16string(buffer), u"1900");
        EXPECT_EQ(error, kSentinel);
        std::free(buffer);
    } else {
        // Twice the capacity is more than a 32-bit process can have: accepted, then out of memory.
        char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
        errno = 0;
        EXPECT_EQ(FormatTimeFields(buffer, kLargest, u"%Y", &time), 0u);
        EXPECT_EQ(errno, ENOMEM);
        EXPECT_EQ(buffer[0], u'\0');
    }

    std::uint64_t above[] = {kLargest + 1, 0xFFFFFFFFu, SIZE_MAX};
    if constexpr (sizeof(std::size_t) == 8) {
        above[1] = (std::uint64_t{1} << 32) + 256;  // would be 256 if the engine cut it to 32 bits
    }
    for (std::uint64_t capacity : above) {
        char16_t buffer[4] = {u'x', u'x', u'x', u'x'};
        InvalidArgumentHandler previous = SetInvalidArgumentHandler(&CountReport);
        g_reports = 0;
        errno = kSentinel;
        EXPECT_EQ(FormatTimeFields(buffer, static_cast<std::size_t>(capacity), u"%Y", &time), 0u) << capacity;
        EXPECT_EQ(errno, EINVAL) << capacity;
        EXPECT_EQ(g_reports, 0) << capacity;
        EXPECT_EQ(buffer[0], u'\0') << capacity;
        EXPECT_EQ(buffer[1], u'x') << capacity;
        SetInvalidArgumentHandler(previous);
    }
}

// Each number without leading zeros, after literal text that leaves it just enough room, just too
// little, one byte, or none, at capacities on both sides of the direct path's limit. A text
// that does not fit is ERANGE, never an invalid argument, never a cut text.
TEST(AlternateNumbers, MeetingTheEndOfTheRoom)
{
    struct Row {
        const char16_t* conversion;
        const char16_t* text;  // for the 1900-12-29 23:59:59 record
    };
    const Row rows[] = {{u"%#d", u"29"}, {u"%#H", u"23"}, {u"%#I", u"11"}, {u"%#j", u"363"},
                        {u"%#m", u"12"}, {u"%#M", u"59"}, {u"%#S", u"59"}, {u"%#U", u"51"},
                        {u"%#W", u"52"}, {u"%#w", u"6"},  {u"%#y", u"0"},  {u"%#Y", u"1900"}};
    std::tm time = SubstituteRecord();
    for (std::size_t capacity : {std::size_t{5}, std::size_t{256}, internal::kLargestDirectCapacity,
                                 internal::kLargestDirectCapacity + 1, std::size_t{600}}) {
        for (const Row& row : rows) {
            const std::u16string text = row.text;
            const std::size_t fitting = capacity - 1 - text.size();  // the longest literal that fits
            for (std::size_t literal : {fitting, fitting + 1, 2 * capacity - text.size() - 1,
                                        2 * capacity - 2, 2 * capacity - 1, 2 * capacity, 2 * capacity + 1}) {
                const std::u16string prefix(literal, u'-');
                EngineCall call = CallEngine((prefix + row.conversion).c_str(), &time, capacity, kSentinel);
                SCOPED_TRACE(std::string(row.conversion, row.conversion + 3) + " capacity " +
                             std::to_string(capacity) + " literal " + std::to_string(literal));
                if (literal == fitting) {
                    EXPECT_EQ(call.text, prefix + text);
                    EXPECT_EQ(call.result, capacity - 1);
                    EXPECT_EQ(call.error, kSentinel);
                } else {
                    EXPECT_EQ(call.text, u"");
                    EXPECT_EQ(call.result, 0u);
                    EXPECT_EQ(call.error, ERANGE);
                }
                EXPECT_EQ(call.reports, 0);
            }
        }
    }
}

// A character above U+00FF is refused before any conversion is looked at, wherever it stands:
// EILSEQ, no report, even where the rest of the pattern would be refused for another reason.
TEST(CharactersAboveLatin1, AfterALiteralAreIllegalSequences)
{
    struct Row {
        const char* what;
        std::u16string pattern;
        std::tm time;
        std::size_t capacity;
    };
    const Row rows[] = {
        {"first above U+00FF", u"abc\u0100", SubstituteRecord(), 256},
        {"the euro sign", u"x\u20ac", SubstituteRecord(), 256},
        {"after a conversion and a literal", u"%H:\u0100", SubstituteRecord(), 256},
        {"the last unit", u"abc\uffff", SubstituteRecord(), 256},
        {"a lone surrogate", u"abc\xd800", SubstituteRecord(), 256},
        {"after a literal longer than the stack area", kLongLiteral + u"\u0100", SubstituteRecord(), 2000},
        {"after an unknown conversion", u"%Q abc\u0100", SubstituteRecord(), 256},
        {"after a year the record refuses", u"%Y x\u0100", ZeroDateRecord(), 256},
        {"in a text too long for the buffer", u"abcdef\u0100", SubstituteRecord(), 2},
        {"in a text too long for the buffer on the general path", kLongLiteral + u"\u0100",
         SubstituteRecord(), 509},
    };
    for (const Row& row : rows) {
        for (std::size_t capacity : {row.capacity, row.capacity + 600}) {
            EngineCall call = CallEngine(row.pattern.c_str(), &row.time, capacity, kSentinel);
            SCOPED_TRACE(std::string(row.what) + ", capacity " + std::to_string(capacity));
            EXPECT_EQ(call.result, 0u);
            EXPECT_EQ(call.text, u"");
            EXPECT_EQ(call.error, EILSEQ);
            EXPECT_EQ(call.reports, 0);
        }
    }
}

}  // namespace
}  // namespace quorvane::testing
