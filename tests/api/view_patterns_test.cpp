// CAutomationDate::Format and FormatDateTime with the pattern as a std::u16string_view give what
// they give for the same pattern as a terminated text.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/zero_date.h>
#include <quorvane/platform/failure.h>
#include <quorvane/platform/internal/utf8.h>
#include "tests/records.h"

namespace quorvane::testing {
namespace {

TEST(ViewPatterns, GiveTheTextsOfTerminatedPatterns)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const std::vector<CAutomationDate> values{
        CAutomationDate(0.0),
        CAutomationDate(-0.0),
        CAutomationDate(2.5),
        CAutomationDate(-1.25),
        CAutomationDate(nan),
        WithStatus(0.0, DateStatus::invalid),
        WithStatus(0.0, DateStatus::null),
        WithStatus(2.5, DateStatus::null),
    };
    const std::u16string longPattern = std::u16string(120, u'x') + u" %Y " + std::u16string(140, u'y');
    const std::vector<std::u16string> patterns{
        u"%m/%d/%Y %H:%M:%S", u"%m%d%y %H%M%S", u"%#c|%x|%a %p", u"", u"%Q", u"%", u"\u20AC", longPattern,
    };
    for (const CAutomationDate& value : values) {
        for (const std::u16string& pattern : patterns) {
            SCOPED_TRACE(::testing::Message() << value.days << " status " << static_cast<int>(value.status)
                                              << " " << internal::ToUtf8(pattern));
            const std::u16string_view view = pattern;
            EXPECT_EQ(value.Format(view).View(), value.Format(pattern.c_str()).View());
            EXPECT_EQ(FormatDateTime(view, value).View(), FormatDateTime(CWideText(view), value).View());
            EXPECT_EQ(FormatDateTime(pattern.c_str(), value).View(),
                      FormatDateTime(CWideText(view), value).View());
        }
    }
}

TEST(ViewPatterns, EndAtTheFirstNulAndAreNeverAbsent)
{
    const CAutomationDate value(2.5);
    const std::u16string_view withNul(u"%Y\0%m", 5);
    EXPECT_EQ(value.Format(withNul).View(), u"1900");
    EXPECT_EQ(FormatDateTime(withNul, CAutomationDate(0.0)).View(), u"1899");
    // A view into a longer text ends where the view ends.
    EXPECT_EQ(value.Format(std::u16string_view(u"%H:%M:%S").substr(0, 5)).View(), u"12:00");
    // The empty view is the empty pattern: no failure is raised, even for a null value.
    EXPECT_EQ(value.Format(std::u16string_view()).View(), u"");
    EXPECT_EQ(WithStatus(2.5, DateStatus::null).Format(std::u16string_view()).View(), u"");
    EXPECT_EQ(WithStatus(2.5, DateStatus::invalid).Format(std::u16string_view()).View(), u"Invalid DateTime");
    // The terminated form still raises for an absent pattern.
    try {
        const CWideText text = value.Format(nullptr);
        ADD_FAILURE() << "no failure raised, a text of " << text.GetLength() << " characters";
    } catch (const COleException& failure) {
        EXPECT_EQ(failure.m_sc, kStatusInvalidArg);
    }
}

TEST(ViewPatterns, TakeEachKindOfPattern)
{
    const CAutomationDate zero(0.0);
    const std::u16string text = u"%m/%d/%Y";
    const CWideText wide = u"%m/%d/%Y";
    // A literal, a std::u16string, a CWideText and a view each pick an overload of their own.
    EXPECT_EQ(FormatDateTime(u"%m/%d/%Y", zero).View(), u"12/30/1899");
    EXPECT_EQ(FormatDateTime(text, zero).View(), u"12/30/1899");
    EXPECT_EQ(FormatDateTime(wide, zero).View(), u"12/30/1899");
    EXPECT_EQ(FormatDateTime(std::u16string_view(text), zero).View(), u"12/30/1899");
    EXPECT_EQ(CAutomationDate(2.5).Format(text).View(), u"01/01/1900");
    EXPECT_EQ(CAutomationDate(2.5).Format(u"%m/%d/%Y").View(), u"01/01/1900");
}

}  // namespace
}  // namespace quorvane::testing
