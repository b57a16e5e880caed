#include <quorvane/column/compiled_pattern.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>
#include <optional>

#include <quorvane/column/internal/compiled_program.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/internal/conversion_syntax.h>
#include <quorvane/datetime/internal/direct_path_limits.h>
#include <quorvane/datetime/internal/raise_invalid_argument.h>
#include <quorvane/platform/internal/utf8.h>

namespace quorvane {

namespace {

using internal::CompiledProgram;
using internal::CompiledStep;

// A record that every conversion accepts: 1900-12-29 23:59:59, a Saturday.
std::tm RecordEveryConversionTakes()
{
    std::tm time{};
    time.tm_sec = 59;
    time.tm_min = 59;
    time.tm_hour = 23;
    time.tm_mday = 29;
    time.tm_mon = 11;
    time.tm_wday = 6;
    time.tm_yday = 362;
    return time;
}

// Whether the engine knows `character` as a conversion: asked of the engine itself, on a record
// that every conversion accepts. The zone names' conversions are not asked, since doing them loads
// the names (reading TZ), which the engine does only at the first %Z or %z it formats; they read
// a field that takes any value, so they never fail.
bool IsConversion(char16_t character)
{
    if (character == u'Z' || character == u'z') {
        return true;
    }
    static const std::tm record = RecordEveryConversionTakes();
    char area[256];
    char* cursor = area;
    return internal::ExpandConversion<internal::QuietWide, internal::Room::careful>(
        character, record, cursor, area + std::size(area), internal::kCLocaleTimeData, false);
}

// The characters the ample form of a conversion writes for `time`; -1 when it fails or writes past
// its text (a name written as a whole block).
int WidthFor(const CompiledStep& step, const std::tm& time)
{
    constexpr char16_t kUnwritten = 0xFFFF;
    char16_t area[64];
    std::fill(std::begin(area), std::end(area), kUnwritten);
    char16_t* cursor = area;
    if (!internal::ExpandConversion<internal::QuietWide, internal::Room::ample>(
            step.conversion, time, cursor, area + std::size(area), internal::kCLocaleTimeData,
            step.alternate)) {
        return -1;
    }
    if (std::any_of(cursor, std::end(area), [](char16_t unit) { return unit != kUnwritten; })) {
        return -1;
    }
    return static_cast<int>(cursor - area);
}

// Adds the number a placed conversion writes to `numbers`; false for a conversion that is not
// a number of two or four digits. From the engine's own forms of its numbers.
bool AddNumber(const internal::PlacedConversion& placed, std::vector<internal::PlacedNumber>& numbers)
{
    using internal::NumberForm;
    using internal::NumberKind;
    auto add = [&](int std::tm::*field, const NumberForm& form, NumberKind kind) {
        numbers.push_back({field, placed.at, form.lowest, form.highest, form.shift, kind});
        return true;
    };
    if (placed.alternate) {
        return false;
    }
    switch (placed.conversion) {
    case 'd': return add(&std::tm::tm_mday, internal::kMonthDayForm, NumberKind::lastTwo);
    case 'H': return add(&std::tm::tm_hour, internal::kHourForm, NumberKind::lastTwo);
    case 'I': return add(&std::tm::tm_hour, internal::kTwelveHourForm, NumberKind::twelveHour);
    case 'm': return add(&std::tm::tm_mon, internal::kMonthForm, NumberKind::lastTwo);
    case 'M': return add(&std::tm::tm_min, internal::kMinuteForm, NumberKind::lastTwo);
    case 'S': return add(&std::tm::tm_sec, internal::kSecondForm, NumberKind::lastTwo);
    case 'y': return add(&std::tm::tm_year, internal::kYearOfCenturyForm, NumberKind::lastTwo);
    case 'Y': {
        // Four digits up to the year 9999; a later year has more.
        add(&std::tm::tm_year, internal::kYearForm, NumberKind::year);
        numbers.back().highest = 9999 - internal::kYearForm.shift;
        return true;
    }
    default: return false;
    }
}

// Gives the program a fixed layout when every conversion is one the ample form does and writes
// one width, and nothing past it, on a few records far apart (days, months, weekdays, hours,
// years). The layout is only a guess: RunFixedSteps checks each width it meets.
void LayOut(CompiledProgram& program)
{
    std::tm records[3] = {RecordEveryConversionTakes(), {}, {}};
    records[1].tm_year = 105;  // Sunday 2005-05-01 00:00:00, day 121
    records[1].tm_mon = 4;
    records[1].tm_mday = 1;
    records[1].tm_yday = 120;
    records[2].tm_sec = 3;  // Thursday 1999-01-07 09:05:03, day 7
    records[2].tm_min = 5;
    records[2].tm_hour = 9;
    records[2].tm_mday = 7;
    records[2].tm_year = 99;
    records[2].tm_wday = 4;
    records[2].tm_yday = 6;
    std::u16string layout;
    std::vector<internal::PlacedConversion> placed;
    for (const CompiledStep& step : program.steps) {
        layout.append(program.literals16, step.literal, step.length);
        if (step.conversion == internal::kNoConversion) {
            continue;
        }
        const int width = step.careful ? -1 : WidthFor(step, records[0]);
        if (width < 0 || WidthFor(step, records[1]) != width || WidthFor(step, records[2]) != width) {
            return;
        }
        placed.push_back({static_cast<std::uint32_t>(layout.size()), step.conversion, step.alternate,
                          static_cast<std::uint8_t>(width)});
        layout.append(static_cast<std::size_t>(width), u'0');
    }
    std::vector<internal::PlacedNumber> numbers;
    for (const internal::PlacedConversion& conversion : placed) {
        if (!AddNumber(conversion, numbers)) {
            numbers.clear();
            break;
        }
    }
    program.numbers = std::move(numbers);
    program.fixedLayout = true;
    program.fixedLength = layout.size();
    program.placed = std::move(placed);
    program.template8.assign(layout.begin(), layout.end());
    program.template16 = std::move(layout);
    program.template16.append(internal::kLiteralBlock, u'\0');
    program.template8.append(internal::kLiteralBlock, '\0');
}

// The program of a pattern of characters up to U+00FF, or the errno value that refuses it.
std::errc Build(std::u16string_view text, CompiledProgram& program)
{
    program.pattern.assign(text);
    CompiledStep step{0, 0, internal::kNoConversion, false, false};
    std::size_t position = 0;
    while (position < text.size()) {
        const char16_t unit = text[position];
        if (unit != internal::kConversionMark) {
            program.literals16 += unit;
            program.literals8 += static_cast<char>(unit);
            program.asciiOnly = program.asciiOnly && unit < 0x80;
            ++step.length;
            ++position;
            continue;
        }
        const internal::ConversionSpelling<char16_t> conversion = internal::ReadConversion(text, position);
        if (!conversion.complete || !IsConversion(conversion.character)) {
            internal::RaiseInvalidArgumentReport();
            return std::errc::invalid_argument;
        }
        step.conversion = static_cast<std::uint8_t>(conversion.character);
        step.alternate = conversion.alternate;
        step.careful = internal::TakesCare(step.conversion);
        program.hasConversion = true;
        if (step.conversion == 'Z' || step.conversion == 'z') {
            program.asciiOnly = false;  // a zone name may hold any byte
        }
        program.literalCharacters += step.length;
        program.steps.push_back(step);
        step = CompiledStep{static_cast<std::uint32_t>(program.literals16.size()), 0, internal::kNoConversion,
                            false, false};
        position += conversion.length;
    }
    if (step.length != 0) {
        program.literalCharacters += step.length;
        program.steps.push_back(step);
    }
    // The text holds at least the literals and its terminator must fit the largest capacity.
    if (program.literalCharacters >= kMaxFormatCapacity) {
        return std::errc::result_out_of_range;
    }
    program.literals16.append(internal::kLiteralBlock, u'\0');
    program.literals8.append(internal::kLiteralBlock, '\0');
    LayOut(program);
    return std::errc{};
}

using ProgramResult = Result<std::shared_ptr<const CompiledProgram>>;

ProgramResult CompileText(std::u16string_view pattern)
{
    const std::size_t end = pattern.find(u'\0');
    if (end != std::u16string_view::npos) {
        pattern = pattern.substr(0, end);
    }
    for (char16_t unit : pattern) {
        if (unit > 0xFF) {
            return Failure{std::errc::illegal_byte_sequence};
        }
    }
    auto program = std::make_shared<CompiledProgram>();
    if (const std::errc error = Build(pattern, *program); error != std::errc{}) {
        return Failure{error};
    }
    return std::shared_ptr<const CompiledProgram>(std::move(program));
}

}  // namespace

Result<CompiledPattern> CompiledPattern::Compile(std::u16string_view pattern)
{
    try {
        ProgramResult program = CompileText(pattern);
        if (!program) {
            return Failure{program.error()};
        }
        return CompiledPattern(*std::move(program));
    } catch (const std::bad_alloc&) {
        return Failure{std::errc::not_enough_memory};
    }
}

Result<CompiledPattern> CompiledPattern::CompileUtf8(std::string_view pattern)
{
    try {
        const std::optional<std::u16string> wide = internal::FromUtf8(pattern);
        if (!wide) {
            return Failure{std::errc::illegal_byte_sequence};
        }
        ProgramResult program = CompileText(*wide);
        if (!program) {
            return Failure{program.error()};
        }
        return CompiledPattern(*std::move(program));
    } catch (const std::bad_alloc&) {
        return Failure{std::errc::not_enough_memory};
    }
}

std::u16string_view CompiledPattern::Text() const noexcept
{
    return m_program->pattern;
}

// Flattened: every conversion inline, so that the cursor stays in a register.
[[gnu::flatten]] std::size_t FormatTimeFields(char16_t* buffer, std::size_t capacity,
                                              const CompiledPattern& pattern, const std::tm* time)
{
    const CompiledProgram& program = pattern.Program();
    // Served from the compiled form where the engine takes no heap area (direct_path_limits.h), so
    // that a failing heap request has the same outcome either way.
    if (buffer != nullptr && capacity - 1 < internal::kLargestDirectCapacity &&
        program.pattern.size() <= internal::kLongestDirectPattern &&
        (time != nullptr || !program.hasConversion)) {
        static const std::tm kNoRecord{};
        const std::tm& record = time != nullptr ? *time : kNoRecord;
        char16_t* cursor = buffer;
        char16_t* const end = buffer + capacity;
        const bool laidOut =
            !program.numbers.empty()
                ? internal::RunNumbers(program, program.template16.data(), record, cursor, end)
                : program.fixedLayout &&
                      internal::RunFixedSteps(program, program.template16.data(), record, cursor, end);
        if (laidOut || internal::RunSteps(program, program.literals16.data(), record, cursor, end, end)) {
            *cursor = u'\0';
            return static_cast<std::size_t>(cursor - buffer);
        }
    }
    return FormatTimeFields(buffer, capacity, program.pattern.c_str(), time);
}

}  // namespace quorvane
