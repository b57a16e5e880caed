#include <quorvane/datetime/zero_date.h>

#include <iterator>
#include <string_view>

namespace quorvane {

namespace {

// 1899's text for a conversion that prints a year; empty for any other conversion character.
std::u16string_view YearConversionText(char16_t conversion, bool alternate)
{
    switch (conversion) {
    case u'Y': return u"1899";
    case u'y': return u"99";
    case u'x': return alternate ? u"%A, %B %d, 1899" : u"%m/%d/99";
    case u'c': return alternate ? u"%A, %B %d, 1899 %H:%M:%S" : u"%m/%d/99 %H:%M:%S";
    default: return {};
    }
}

// Walks the conversions as the engine reads them ('%', an optional '#', one character) and hands
// the working pattern to `emit` piece by piece: runs of the pattern's own text, and 1899's text in
// place of each year conversion.
template <class Emit>
void WalkWorkingPattern(std::u16string_view text, Emit emit)
{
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
            emit(text.substr(copied, start - copied));
            emit(year);
            copied = position;
        }
    }
    emit(text.substr(copied));
}

std::size_t WorkingPatternLength(std::u16string_view pattern)
{
    std::size_t length = 0;
    WalkWorkingPattern(pattern, [&length](std::u16string_view piece) { length += piece.size(); });
    return length;
}

// Writes the working pattern and its terminator into out[0] to out[room - 1]. Returns false, the
// contents then being unspecified, when they need more room than that. Copies unit by unit: the
// pieces of a common pattern are a few units long, shorter than a block copy pays off for.
bool WriteWorkingPattern(std::u16string_view pattern, char16_t* out, std::size_t room)
{
    char16_t* const last = out + room;  // one past the room; the terminator needs a unit too
    bool fits = room > 0;
    WalkWorkingPattern(pattern, [&](std::u16string_view piece) {
        if (!fits || piece.size() >= static_cast<std::size_t>(last - out)) {
            fits = false;
            return;
        }
        for (char16_t unit : piece) {
            *out++ = unit;
        }
    });
    if (fits) {
        *out = u'\0';
    }
    return fits;
}

}  // namespace

bool IsZeroDay(double days) noexcept
{
    return days == 0.0;
}

CWideText RewriteYearConversions(const CWideText& pattern)
{
    CWideText working;
    const std::size_t length = WorkingPatternLength(pattern);
    working.Resize(length);
    WriteWorkingPattern(pattern, working.Data(), length + 1);  // the terminator lands on the text's own
    return working;
}

CWideText FormatDateTime(const CWideText& pattern, CAutomationDate value)
{
    if (!IsZeroDay(value.days)) {
        return value.Format(pattern.c_str());
    }
    // The routine's own copy of the pattern, rewritten: on the stack, so that the zero path of a
    // common pattern takes no heap memory beyond what Format needs for its result; on the heap
    // when it does not fit there.
    char16_t local[128];
    CWideText longPattern;
    const char16_t* working = local;
    if (!WriteWorkingPattern(pattern, local, std::size(local))) {
        longPattern = RewriteYearConversions(pattern);
        working = longPattern.c_str();
    }
    value.SetFields(kZeroDateSubstitute.year, kZeroDateSubstitute.month, kZeroDateSubstitute.day,
                    kZeroDateSubstitute.hour, kZeroDateSubstitute.minute, kZeroDateSubstitute.second);
    return value.Format(working);
}

}  // namespace quorvane
