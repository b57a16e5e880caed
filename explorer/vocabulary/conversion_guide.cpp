/*
 * Holds a constant table of the conversions and hands it out as a view, with a separate lookup
 * that turns a row's group into its heading. Rows of one group stand together, so a caller walking
 * the table in order can start a heading whenever the group changes. Nothing here is built at run
 * time or altered, so calls may come in any order.
 */
#include "explorer/vocabulary/conversion_guide.h"

#include <array>

namespace quorvane {
namespace {

using enum ConversionGroup;

// The words follow the engine's "C" locale: English names, the pictures MM/dd/yy,
// "dddd, MMMM dd, yyyy" and HH:mm:ss, and zone names taken from TZ.
constexpr std::array<ConversionGuideEntry, 23> kGuide{{
    {u'Y', date, "year in full, four digits or more (1900, 10000)", ""},
    {u'y', date, "year within its century, 00 to 99", "no leading zero"},
    {u'm', date, "month number, 01 to 12", "no leading zero"},
    {u'd', date, "day of the month, 01 to 31", "no leading zero"},
    {u'j', date, "day of the year, 001 to 366", "no leading zeros"},
    {u'w', date, "weekday number, 0 (Sunday) to 6", ""},
    {u'U', date, "week of the year, weeks from Sunday, 00 to 53", "no leading zero"},
    {u'W', date, "week of the year, weeks from Monday, 00 to 53", "no leading zero"},
    {u'H', time, "hour of the 24-hour clock, 00 to 23", "no leading zero"},
    {u'I', time, "hour of the 12-hour clock, 01 to 12", "no leading zero"},
    {u'p', time, "AM or PM", ""},
    {u'M', time, "minute, 00 to 59", "no leading zero"},
    {u'S', time, "second, 00 to 59", "no leading zero"},
    {u'a', names, "abbreviated weekday name, Sun to Sat", ""},
    {u'A', names, "full weekday name, Sunday to Saturday", ""},
    {u'b', names, "abbreviated month name, Jan to Dec", ""},
    {u'B', names, "full month name, January to December", ""},
    {u'Z', names, "time zone name, from TZ (daylight time's when tm_isdst is not 0)", ""},
    {u'z', names, "time zone name, as %Z (no numeric offset)", ""},
    {u'c', pictures, "date and time, %x %X (12/29/00 23:59:59)", "the long date, %#x %X"},
    {u'x', pictures, "date, MM/dd/yy (12/29/00)", "the long date, dddd, MMMM dd, yyyy"},
    {u'X', pictures, "time, HH:mm:ss (23:59:59)", ""},
    {u'%', percent, "a percent sign", ""},
}};

}  // namespace

std::span<const ConversionGuideEntry> ConversionGuide()
{
    // The span views a constant with static storage, so it stays valid for the whole run. The
    // array's size is written out: dropping a row without lowering 23 would leave a last row with
    // letter 0 in the date group, and one row too many does not compile.
    return kGuide;
}

std::string_view ConversionGroupName(ConversionGroup group)
{
    switch (group) {
    case ConversionGroup::date: return "date";
    case ConversionGroup::time: return "time";
    case ConversionGroup::names: return "names";
    case ConversionGroup::pictures: return "pictures";
    case ConversionGroup::percent: return "percent sign";
    }
    // Reached just for a value that is no enumerator, such as one made by a cast; the heading is
    // then empty.
    return {};
}

}  // namespace quorvane
