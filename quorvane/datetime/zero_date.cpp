#include <quorvane/datetime/zero_date.h>

#include <iterator>
#include <string_view>

#include <quorvane/datetime/internal/conversion_syntax.h>

namespace quorvane {

namespace {

// 1899's text for a conversion that prints a year; empty for any other conversion character.
[[gnu::always_inline]] inline std::u16string_view YearConversionText(char16_t conversion, bool alternate)
{
    switch (conversion) {
    case u'Y': return u"1899";
    case u'y': return u"99";
    case u'x': return alternate ? u"%A, %B %d, 1899" : u"%m/%d/99";
    case u'c': return alternate ? u"%A, %B %d, 1899 %H:%M:%S" : u"%m/%d/99 %H:%M:%S";
    default: return {};
    }
}

// Hands each year conversion of the pattern to `visit` (its '%' position, its length and 1899's
// text for it), reading the conversions as the engine does (ReadConversion).
template <class Visit>
void ForEachYearConversion(std::u16string_view text, Visit visit)
{
    std::size_t position = 0;
    while (position < text.size()) {
        if (text[position] != internal::kConversionMark) {
            ++position;
            continue;
        }
        const internal::ConversionSpelling<char16_t> conversion = internal::ReadConversion(text, position);
        if (!conversion.complete) {
            break;  // a trailing "%" or "%#" stays, and the engine refuses it
        }
        const std::u16string_view year = YearConversionText(conversion.character, conversion.alternate);
        if (!year.empty()) {
            visit(position, conversion.length, year);
        }
        position += conversion.length;  // past the conversion character, so "%%" never starts a conversion
    }
}

// Hands the working pattern to `emit` piece by piece: runs of the pattern's own text, and 1899's
// text in place of each year conversion.
template <class Emit>
void WalkWorkingPattern(std::u16string_view text, Emit emit)
{
    std::size_t copied = 0;
    ForEachYearConversion(text, [&](std::size_t position, std::size_t length, std::u16string_view year) {
        emit(text.substr(copied, position - copied));
        emit(year);
        copied = position + length;
    });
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

CAutomationDate ValueFormatted(CAutomationDate value, bool zero)
{
    if (zero) {
        const CivilFields& s = kZeroDateSubstitute;
        value.SetFields(s.year, s.month, s.day, s.hour, s.minute, s.second);
    }
    return value;
}

}  // namespace

CWideText RewriteYearConversions(const CWideText& pattern)
{
    CWideText working;
    const std::size_t length = WorkingPatternLength(pattern);
    working.Resize(length);
    WriteWorkingPattern(pattern, working.Data(), length + 1);  // the terminator lands on the text's own
    return working;
}

ZeroDatePlan::ZeroDatePlan(const CWideText& text, CAutomationDate value)
    : pattern(&text), zero(IsZeroDay(value.days)), formatted(ValueFormatted(value, zero))
{
}

CWideText ZeroDatePlan::WorkingPattern() const
{
    return zero ? RewriteYearConversions(*pattern) : *pattern;
}

std::size_t ZeroDatePlan::WorkingPatternLength() const
{
    return zero ? quorvane::WorkingPatternLength(*pattern) : pattern->View().size();
}

std::vector<YearRewrite> ZeroDatePlan::Rewrites() const
{
    std::vector<YearRewrite> rewrites;
    if (zero) {
        const std::u16string_view text = pattern->View();
        ForEachYearConversion(text, [&](std::size_t position, std::size_t length, std::u16string_view year) {
            rewrites.push_back({position, text.substr(position, length), year});
        });
    }
    return rewrites;
}

bool ZeroDatePlan::WriteWorkingPattern(char16_t* room, std::size_t size) const
{
    if (zero) {
        return quorvane::WriteWorkingPattern(*pattern, room, size);
    }
    const std::u16string_view text = pattern->View();
    if (text.size() >= size) {
        return false;
    }
    text.copy(room, text.size());
    room[text.size()] = u'\0';
    return true;
}

namespace {

// The plan's formatting, written once for Run and FormatDateTime, and inline in both.
[[gnu::always_inline]] inline CWideText RunPlan(const ZeroDatePlan& plan)
{
    if (!plan.zero) {
        return plan.formatted.Format(plan.pattern->c_str());
    }
    // The routine's own copy of the pattern, rewritten: on the stack, so that the zero path of a
    // common pattern takes no heap memory beyond what Format needs for its result; on the heap
    // when it does not fit there.
    char16_t local[ZeroDatePlan::kLocalRoom];
    CWideText longPattern;
    const char16_t* working = local;
    if (!WriteWorkingPattern(*plan.pattern, local, std::size(local))) {
        longPattern = RewriteYearConversions(*plan.pattern);
        working = longPattern.c_str();
    }
    return plan.formatted.Format(working);
}

}  // namespace

CWideText ZeroDatePlan::Run() const
{
    return RunPlan(*this);
}

CWideText FormatDateTime(const CWideText& pattern, CAutomationDate value)
{
    return RunPlan(ZeroDatePlan(pattern, value));
}

CWideText FormatDateTime(std::u16string_view pattern, CAutomationDate value)
{
    return FormatDateTime(CWideText(pattern), value);
}

CWideText FormatDateTime(const char16_t* pattern, CAutomationDate value)
{
    return FormatDateTime(CWideText(pattern), value);
}

}  // namespace quorvane
