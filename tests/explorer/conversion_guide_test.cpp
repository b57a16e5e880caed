// The table of conversions that --help, the man page and the explorer page show: the engine's
// conversions exactly, grouped as the engine reads them, '#' noted where the engine makes it differ.
#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <ctime>
#include <string>

#include <quorvane/datetime/format_fields.h>
#include "explorer/explain/refusal_reason.h"
#include "explorer/vocabulary/conversion_guide.h"
#include "tests/records.h"

namespace quorvane::testing {
namespace {

std::size_t PlaceOf(char16_t letter)
{
    const auto guide = ConversionGuide();
    const auto found = std::find_if(guide.begin(), guide.end(), [&](const ConversionGuideEntry& entry) {
        return entry.letter == letter;
    });
    return static_cast<std::size_t>(found - guide.begin());
}

// Whether the engine refuses "%c" once `field` holds -5, out of every conversion's range.
bool Reads(char16_t letter, int std::tm::*field)
{
    std::tm time = SubstituteRecord();
    time.*field = -5;
    const char16_t pattern[] = {u'%', letter, u'\0'};
    char16_t buffer[256];
    errno = 0;
    return FormatTimeFields(buffer, 256, pattern, &time) == 0 && errno == EINVAL;
}

std::u16string Text(std::u16string pattern, const std::tm& time)
{
    char16_t buffer[256];
    const std::size_t length = FormatTimeFields(buffer, 256, pattern.c_str(), &time);
    return {buffer, length};
}

TEST(ConversionGuide, HoldsTheEngineConversionsOnceEach)
{
    std::u16string letters;
    for (const ConversionGuideEntry& entry : ConversionGuide()) {
        letters += entry.letter;
        EXPECT_FALSE(entry.meaning.empty()) << static_cast<char>(entry.letter);
    }
    std::u16string sorted = letters;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, KnownConversions());
    EXPECT_EQ(std::unique(sorted.begin(), sorted.end()), sorted.end());
}

TEST(ConversionGuide, KeepsEachGroupTogetherAndKinSideBySide)
{
    const auto guide = ConversionGuide();
    for (std::size_t k = 2; k < guide.size(); ++k) {
        if (guide[k].group != guide[k - 1].group) {
            for (std::size_t before = 0; before + 1 < k; ++before) {
                EXPECT_NE(guide[before].group, guide[k].group)
                    << "group of %" << static_cast<char>(guide[k].letter) << " split";
            }
        }
    }
    for (const char* pair : {"aA", "bB", "yY", "zZ", "xX", "UW", "HI", "Ip"}) {
        const std::size_t first = PlaceOf(static_cast<char16_t>(pair[0]));
        const std::size_t second = PlaceOf(static_cast<char16_t>(pair[1]));
        EXPECT_EQ(first > second ? first - second : second - first, 1U) << pair;
    }
}

// The groups follow the fields that the engine reads for each conversion and what it prints.
TEST(ConversionGuide, GroupsFollowWhatTheEngineReads)
{
    int std::tm::*const dateFields[] = {&std::tm::tm_mday, &std::tm::tm_mon, &std::tm::tm_year,
                                        &std::tm::tm_wday, &std::tm::tm_yday};
    int std::tm::*const timeFields[] = {&std::tm::tm_sec, &std::tm::tm_min, &std::tm::tm_hour};
    for (const ConversionGuideEntry& entry : ConversionGuide()) {
        const char16_t c = entry.letter;
        const bool date = std::any_of(std::begin(dateFields), std::end(dateFields),
                                      [&](auto field) { return Reads(c, field); });
        const bool time = std::any_of(std::begin(timeFields), std::end(timeFields),
                                      [&](auto field) { return Reads(c, field); });
        SCOPED_TRACE(std::string("%") + static_cast<char>(c));
        switch (entry.group) {
        case ConversionGroup::date: EXPECT_TRUE(date && !time); break;
        case ConversionGroup::time: EXPECT_TRUE(time && !date); break;
        case ConversionGroup::names: {
            // The zone names are not formatted here: their first load would fix them for the process.
            const bool zone = c == u'Z' || c == u'z';
            EXPECT_TRUE(zone ? !date && !time : date && !time);
            if (!zone) {
                const std::u16string text = Text(std::u16string{u'%', c}, SubstituteRecord());
                EXPECT_TRUE(!text.empty() && std::none_of(text.begin(), text.end(), [](char16_t t) {
                    return t >= u'0' && t <= u'9';
                })) << "a name holds no digit";
            }
            break;
        }
        case ConversionGroup::pictures:
            EXPECT_TRUE(date || time);
            EXPECT_NE(Text(std::u16string{u'%', c}, SubstituteRecord()).find_first_of(u"/:"),
                      std::u16string::npos)
                << "a picture is of several fields";
            break;
        case ConversionGroup::percent:
            EXPECT_EQ(Text(std::u16string{u'%', c}, SubstituteRecord()), u"%");
            break;
        }
    }
}

// '#' is noted exactly where it changes the text. In 10000-01-05 01:02:03, a Sunday, every number
// but the year has a leading zero for it to drop.
TEST(ConversionGuide, NotesWhatSharpChanges)
{
    std::tm time{};
    time.tm_sec = 3;
    time.tm_min = 2;
    time.tm_hour = 1;
    time.tm_mday = 5;
    time.tm_mon = 0;
    time.tm_year = 8100;
    time.tm_wday = 0;
    time.tm_yday = 4;
    for (const ConversionGuideEntry& entry : ConversionGuide()) {
        if (entry.letter == u'Z' || entry.letter == u'z') {
            continue;
        }
        const bool differs = Text(std::u16string{u'%', entry.letter}, time) !=
                             Text(std::u16string{u'%', u'#', entry.letter}, time);
        EXPECT_EQ(differs, !entry.alternate.empty()) << static_cast<char>(entry.letter);
    }
}

}  // namespace
}  // namespace quorvane::testing
