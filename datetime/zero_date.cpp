#include "datetime/zero_date.h"

#include <string_view>

namespace quorvane {

namespace {

// 1899's text for a conversion that prints a year; empty for any other conversion character.
std::u16string_view YearConversionText(char16_t conversion, bool alternate)
{
    switch (conversion) {
    case u'Y':
        return u"1899";
    case u'y':
        return u"99";
    case u'x':
        return alternate ? u"%A, %B %d, 1899" : u"%m/%d/99";
    case u'c':
        return alternate ? u"%A, %B %d, 1899 %H:%M:%S" : u"%m/%d/99 %H:%M:%S";
    default:
        return {};
    }
}

}  // namespace

bool IsZeroDay(double days) noexcept
{
    return days == 0.0;
}

CWideText RewriteYearConversions(const CWideText& pattern)
{
    // Walks the conversions as the engine reads them: '%', an optional '#', one character.
    const std::u16string_view text = pattern.View();
    CWideText working;
    std::size_t copied = 0;
    std::size_t position = 0;
    while (position < text.size()) {
        if (text[position] != u'%') {
            ++position;
            continue;
        }
        const std::size_t start = position++;
        const bool alternate = position < text.size() && text[position] == u'#';
        if (alternate) {
            ++position;
        }
        if (position == text.size()) {
            break;  // a trailing "%" or "%#" stays, and the engine refuses it
        }
        const std::u16string_view year = YearConversionText(text[position], alternate);
        ++position;  // past the conversion character, so "%%" never starts a conversion
        if (!year.empty()) {
            working += text.substr(copied, start - copied);
            working += year;
            copied = position;
        }
    }
    working += text.substr(copied);
    return working;
}

CWideText FormatDateTime(const CWideText& pattern, CAutomationDate value)
{
    if (!IsZeroDay(value.days)) {
        return value.Format(pattern.c_str());
    }
    const CWideText working = RewriteYearConversions(pattern);
    value.SetFields(kZeroDateSubstitute.year, kZeroDateSubstitute.month, kZeroDateSubstitute.day,
                    kZeroDateSubstitute.hour, kZeroDateSubstitute.minute, kZeroDateSubstitute.second);
    return value.Format(working.c_str());
}

}  // namespace quorvane
