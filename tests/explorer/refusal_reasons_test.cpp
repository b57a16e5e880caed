// Why the engine refuses a call: the records ExplainRefusal finds by probing the engine, and the
// words they make. Each reason once; the records of several conversions or several fields in one.
#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include <quorvane/datetime/format_fields.h>
#include "explorer/explain/refusal_reason.h"
#include "tests/records.h"

namespace quorvane::testing {
namespace {

using Reason = Refusal::Reason;

// One call to explain and what is expected of it. An empty pattern stands for a null one, and
// hasRecord false passes a null record whatever the record field holds.
struct ReasonCase {
    std::u16string pattern;
    bool hasRecord;
    std::tm record;
    std::uint64_t capacity;
    // The errno handed to ExplainRefusal, not one that the engine set during the test. This lets
    // the table cover ENOMEM and EDOM without making a real call fail that way.
    int error;
    std::vector<Refusal> refusals;
    std::string text;
};

// Works on its own copy of the record, so calls can be nested to spoil several fields while the
// caller's record stays as it was. Without a third argument it starts from the substitute record.
std::tm With(int std::tm::*field, int value, std::tm time = SubstituteRecord())
{
    time.*field = value;
    return time;
}

TEST(RefusalReasons, ExplainEachRefusalOfTheEngine)
{
    const std::tm ok = SubstituteRecord();
    const std::tm lateSecond = With(&std::tm::tm_sec, 60);
    // Starts from lateSecond, so both tm_sec and tm_min are 60. A conversion reading both must
    // report both, in field order.
    const std::tm twoFields = With(&std::tm::tm_min, 60, lateSecond);
    // Fields are numbered from 0 in the record's order, so tm_sec is 0, tm_min 1 and tm_year 5. A
    // repeated cause is listed once: "%Y %Q %Q %E" gives one record for %Q and one for %E. For a
    // text that is too long, number is the length without the terminator and capacity counts it:
    // "1900" in capacity 4 has number 4 and only 3 usable places. The last case passes error 0,
    // which gives no refusals and an empty text.
    const std::vector<ReasonCase> cases = {
        {u"%Y",
         true,
         ok,
         0,
         EINVAL,
         {{.reason = Reason::noRoom}},
         "capacity 0 leaves no room for the terminator"},
        {u"%Y",
         true,
         ok,
         kMaxFormatCapacity + 1,
         EINVAL,
         {{.reason = Reason::capacityAbove, .capacity = kMaxFormatCapacity + 1}},
         "capacity 2147483633 is above the engine's largest, 2147483632"},
        {u"",
         true,
         ok,
         256,
         EINVAL,
         {{.reason = Reason::noPattern}},
         "no pattern"},  // the pattern is null below
        {u"%Y %Q %Q %E",
         true,
         ok,
         256,
         EINVAL,
         {{.reason = Reason::notAConversion, .conversion = u"%Q"},
          {.reason = Reason::notAConversion, .conversion = u"%E"}},
         "%Q is not a conversion; %E is not a conversion"},
        {u"%#Q",
         true,
         ok,
         256,
         EINVAL,
         {{.reason = Reason::notAConversion, .conversion = u"%#Q"}},
         "%#Q is not a conversion"},
        // '#' after "%#" is the conversion's character, as the engine's walker reads it.
        {u"%##",
         true,
         ok,
         256,
         EINVAL,
         {{.reason = Reason::notAConversion, .conversion = u"%##"}},
         "%## is not a conversion"},
        {u"ab%",
         true,
         ok,
         256,
         EINVAL,
         {{.reason = Reason::endsWithoutConversion, .conversion = u"%"}},
         "'%' ends the pattern without a conversion"},
        {u"%Y%#",
         true,
         ok,
         256,
         EINVAL,
         {{.reason = Reason::endsWithoutConversion, .conversion = u"%#"}},
         "'%#' ends the pattern without a conversion"},
        {u"%Y", false, ok, 256, EINVAL, {{.reason = Reason::noRecord}}, "no record"},
        {u"%S",
         true,
         lateSecond,
         256,
         EINVAL,
         {{.reason = Reason::fieldOutOfRange, .conversion = u"%S", .field = 0, .number = 60}},
         "%S: tm_sec 60 is out of range"},
        {u"%d %Y",
         true,
         With(&std::tm::tm_year, -1),
         256,
         EINVAL,
         {{.reason = Reason::yearBefore1900, .conversion = u"%Y", .field = 5, .number = -1}},
         "%Y: year before 1900 (tm_year -1)"},
        // Each conversion that refuses the record, in the pattern's order, each once.
        {u"%S %Y %S",
         true,
         With(&std::tm::tm_year, -2, lateSecond),
         256,
         EINVAL,
         {{.reason = Reason::fieldOutOfRange, .conversion = u"%S", .field = 0, .number = 60},
          {.reason = Reason::yearBefore1900, .conversion = u"%Y", .field = 5, .number = -2}},
         "%S: tm_sec 60 is out of range; %Y: year before 1900 (tm_year -2)"},
        // One conversion reading two fields out of range: its name once.
        {u"%X",
         true,
         twoFields,
         256,
         EINVAL,
         {{.reason = Reason::fieldOutOfRange, .conversion = u"%X", .field = 0, .number = 60},
          {.reason = Reason::fieldOutOfRange, .conversion = u"%X", .field = 1, .number = 60}},
         "%X: tm_sec 60 is out of range; tm_min 60 is out of range"},
        {u"\u00E9\u0100",
         true,
         ok,
         256,
         EILSEQ,
         {{.reason = Reason::characterOutside, .number = 0x100}},
         "pattern character U+0100 is outside the engine's range"},
        // "1900" needs five places with its terminator.
        {u"%Y",
         true,
         ok,
         4,
         ERANGE,
         {{.reason = Reason::textTooLong, .number = 4, .capacity = 4}},
         "the text is 4 characters, more than capacity 4 holds (3 characters and the terminator)"},
        {u"%Y",
         true,
         ok,
         256,
         ENOMEM,
         {{.reason = Reason::noMemory}},
         "no memory for the engine's working area"},
        {u"%Y", true, ok, 256, EDOM, {{.reason = Reason::otherErrno, .number = EDOM}}, "errno 33"},
        {u"%Y", true, ok, 256, 0, {}, ""},
    };
    for (const ReasonCase& c : cases) {
        // Turns the empty pattern into null, so this table cannot try a pattern that is present
        // but empty. The pointer stays valid through the loop body because the case owns the
        // string.
        const char16_t* pattern = c.pattern.empty() ? nullptr : c.pattern.c_str();
        const std::vector<Refusal> refusals =
            ExplainRefusal(pattern, c.hasRecord ? &c.record : nullptr, c.capacity, c.error);
        EXPECT_EQ(refusals, c.refusals) << c.text;
        // Builds the words from the expected records, not from those just returned, so a mistake
        // in the probing and a mistake in the wording fail separately.
        EXPECT_EQ(RefusalText(c.refusals), c.text);
    }
}

// Explaining leaves errno as it was, so the caller still reads the call's own.
TEST(RefusalReasons, LeaveErrnoAsItWas)
{
    const std::tm ok = SubstituteRecord();
    // Set to something other than the EINVAL passed below, so an EINVAL left behind by a probe
    // would show. The check that the explanation is not empty makes sure there was something to
    // explain.
    errno = ERANGE;
    EXPECT_FALSE(ExplainRefusal(u"%Q", &ok, 256, EINVAL).empty());
    EXPECT_EQ(errno, ERANGE);
}

// The words of the reasons that no probe above reaches.
TEST(RefusalReasons, SayTheRarerReasons)
{
    // These records are written by hand and go straight to the wording. The last one leaves out
    // number, so its text gives no length, only the limit: capacity 2 holds 2 - 1 = 1 character
    // besides the terminator.
    const std::vector<std::pair<Refusal, std::string>> cases = {
        {{.reason = Reason::noBuffer, .capacity = 4294967295u},
         "no buffer of capacity 4294967295 could be had"},
        {{.reason = Reason::patternRefused}, "the pattern is refused as a whole"},
        {{.reason = Reason::recordRefused, .conversion = u"%c"}, "%c: the record is refused"},
        {{.reason = Reason::recordRefusedAsWhole}, "the record is refused as a whole"},
        {{.reason = Reason::characterUnknown}, "a pattern character is outside the engine's range"},
        {{.reason = Reason::textTooLong, .capacity = 2},
         "the text is more than capacity 2 holds (1 characters and the terminator)"},
    };
    for (const auto& [refusal, text] : cases) {
        EXPECT_EQ(RefusalText({refusal}), text);
    }
}

// The table's reason for a row: a reason that plain and '#' share said once, else each headed by
// its conversion.
TEST(RefusalReasons, SayAReasonSharedByBothFormsOnce)
{
    // Builds a refusal that carries its own conversion name, as the engine's probing gives it.
    // Field 5 is tm_year.
    const auto year = [](std::u16string conversion, int value) {
        return Refusal{.reason = Reason::yearBefore1900,
                       .conversion = std::move(conversion),
                       .field = 5,
                       .number = value};
    };
    // Names no conversion, so the "%d:" and "%#d:" headings expected below can only come from the
    // names passed to SharedRefusalText.
    const auto tooLong = [](std::int64_t needed) {
        return Refusal{.reason = Reason::textTooLong, .number = needed, .capacity = 3};
    };
    const Refusal noRoom{.reason = Reason::noRoom};
    EXPECT_EQ(SharedRefusalText(u"%Y", {}, u"%#Y", {}), "");
    // The refusal concerns the call rather than a conversion, so when both forms share it the text
    // has no heading at all.
    EXPECT_EQ(SharedRefusalText(u"%Y", {noRoom}, u"%#Y", {noRoom}),
              "capacity 0 leaves no room for the terminator");
    // The two records differ in their conversion name and still count as one shared reason: the
    // comparison has to look past the name, and the heading then joins both.
    EXPECT_EQ(SharedRefusalText(u"%Y", {year(u"%Y", -2)}, u"%#Y", {year(u"%#Y", -2)}),
              "%Y and %#Y: year before 1900 (tm_year -2)");
    EXPECT_EQ(SharedRefusalText(u"%Y", {year(u"%Y", -2)}, u"%#Y", {}), "%Y: year before 1900 (tm_year -2)");
    EXPECT_EQ(SharedRefusalText(u"%Y", {}, u"%#Y", {year(u"%#Y", -2)}), "%#Y: year before 1900 (tm_year -2)");
    // Capacity 3 leaves two characters beside the terminator, so even a text of 3 is too long.
    // Only the '#' form is refused here, and the heading says so.
    EXPECT_EQ(SharedRefusalText(u"%d", {}, u"%#d", {tooLong(3)}),
              "%#d: the text is 3 characters, more than capacity 3 holds (2 characters and the terminator)");
    // Same kind of refusal and same capacity, but the lengths 4 and 3 differ, so nothing is shared
    // and each form gets its own heading, plain first.
    EXPECT_EQ(SharedRefusalText(u"%d", {tooLong(4)}, u"%#d", {tooLong(3)}),
              "%d: the text is 4 characters, more than capacity 3 holds (2 characters and the terminator); "
              "%#d: the text is 3 characters, more than capacity 3 holds (2 characters and the terminator)");
    // Same reason and field with different years, -2 and -3: the numbers must agree too before the
    // two are merged.
    EXPECT_EQ(SharedRefusalText(u"%Y", {year(u"%Y", -2)}, u"%#Y", {year(u"%#Y", -3)}),
              "%Y: year before 1900 (tm_year -2); %#Y: year before 1900 (tm_year -3)");
}

// The list runs in character code order: '%', then capitals, then small letters. The page's table
// has one row for each of these 23 characters but follows the guide's order, so the two agree in
// number and not in sequence.
TEST(RefusalReasons, KnowTheEngineConversions)
{
    // Each one the engine knows; none of the letters it does not.
    EXPECT_EQ(KnownConversions(), u"%ABHIMSUWXYZabcdjmpwxyz");
}

}  // namespace
}  // namespace quorvane::testing
