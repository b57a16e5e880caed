#include <quorvane/datetime/internal/parse_plan.h>

#include <algorithm>
#include <cstring>

#include <quorvane/datetime/internal/conversion_syntax.h>
#include <quorvane/datetime/internal/conversions.h>
#include <quorvane/datetime/internal/time_locale_data.h>
#include <quorvane/datetime/internal/zone_names.h>
#include <quorvane/platform/internal/civil_days.h>

namespace quorvane::internal {

namespace {

using Reason = ParseFailure::Reason;

constexpr std::uint32_t Bit(ParseSlot slot)
{
    return 1u << static_cast<unsigned>(slot);
}

// The tm field of a slot, in the record's order (ParseFailure::field).
constexpr std::int8_t FieldOf(ParseSlot slot)
{
    switch (slot) {
    case ParseSlot::second: return 0;
    case ParseSlot::minute: return 1;
    case ParseSlot::hour:
    case ParseSlot::twelveHour:
    case ParseSlot::half: return 2;
    case ParseSlot::monthDay: return 3;
    case ParseSlot::month: return 4;
    case ParseSlot::century:
    case ParseSlot::year: return 5;
    case ParseSlot::weekday: return 6;
    case ParseSlot::yearDay: return 7;
    case ParseSlot::daylight: return 8;
    case ParseSlot::sundayWeek:
    case ParseSlot::mondayWeek:
    case ParseSlot::count: break;
    }
    return -1;
}

bool IsDigit(char16_t unit)
{
    return unit >= u'0' && unit <= u'9';
}

// Whether `count` units agree: a loop of its own, cheaper than a call for the few units of a
// literal or a name.
[[gnu::always_inline]] inline bool SameUnits(const char16_t* a, const char16_t* b, std::size_t count)
{
    for (std::size_t i = 0; i < count; ++i) {
        if (a[i] != b[i]) {
            return false;
        }
    }
    return true;
}

// A number step of `form`: `digits` without '#' (at least them for a form that varies), the
// printed range from the field's range and shift.
ParseStep NumberStep(char16_t conversion, bool alternate, ParseSlot slot, const NumberForm& form,
                     std::size_t patternAt)
{
    ParseStep step{};
    step.kind = ParseStep::Kind::number;
    step.slot = slot;
    step.conversion = conversion;
    step.alternate = alternate;
    step.digits = static_cast<std::uint8_t>(alternate ? 1 : form.digits);
    step.varies = alternate && form.digits > 1;
    step.lowest = static_cast<std::int64_t>(form.lowest) + form.shift;
    step.highest = static_cast<std::int64_t>(form.highest) + form.shift;
    step.shift = form.shift;
    step.patternAt = patternAt;
    return step;
}

ParseStep NameStep(char16_t conversion, bool alternate, ParseSlot slot, ParseNameTable table,
                   std::size_t patternAt)
{
    ParseStep step{};
    step.kind = ParseStep::Kind::name;
    step.slot = slot;
    step.conversion = conversion;
    step.nameTable = static_cast<std::uint8_t>(table);
    step.patternAt = patternAt;
    step.alternate = alternate;
    return step;
}

ParseStep LiteralStep(std::size_t patternAt, std::size_t length, char16_t character)
{
    ParseStep step{};
    step.kind = ParseStep::Kind::literal;
    step.patternAt = patternAt;
    step.length = static_cast<std::uint32_t>(length);
    step.character = character;
    return step;
}

// Turns conversions into steps and hands each to `Sink`: a plan that keeps them (PlanSink), or a
// reader that reads the text by each at once (OnePass).
template <class Sink>
class Compiler {
public:
    explicit Compiler(Sink& sink) : m_sink(sink) {}

    // The steps of one conversion character; false for a character that is no conversion.
    // Always inline, so that in the one pass each conversion's step is made and read with its
    // fields known; the pictures call it out of line (ConversionOutOfLine).
    [[gnu::always_inline]] bool Conversion(char16_t character, bool alternate, std::size_t at)
    {
        const TimeLocaleData& names = kCLocaleTimeData;
        switch (character) {
        case u'a':
            Add(NameStep(character, alternate, ParseSlot::weekday, ParseNameTable::weekdayAbbreviations, at));
            break;
        case u'A':
            Add(NameStep(character, alternate, ParseSlot::weekday, ParseNameTable::weekdayNames, at));
            break;
        case u'b':
            Add(NameStep(character, alternate, ParseSlot::month, ParseNameTable::monthAbbreviations, at));
            break;
        case u'B':
            Add(NameStep(character, alternate, ParseSlot::month, ParseNameTable::monthNames, at));
            break;
        case u'p':
            Add(NameStep(character, alternate, ParseSlot::half, ParseNameTable::designators, at));
            break;
        case u'd': Add(NumberStep(character, alternate, ParseSlot::monthDay, kMonthDayForm, at)); break;
        case u'H': Add(NumberStep(character, alternate, ParseSlot::hour, kHourForm, at)); break;
        case u'I': {
            ParseStep step = NumberStep(character, alternate, ParseSlot::twelveHour, kTwelveHourForm, at);
            step.lowest = 1;  // the hours 0 and 12 print 12
            step.highest = 12;
            Add(step);
            break;
        }
        case u'j': Add(NumberStep(character, alternate, ParseSlot::yearDay, kYearDayForm, at)); break;
        case u'm': Add(NumberStep(character, alternate, ParseSlot::month, kMonthForm, at)); break;
        case u'M': Add(NumberStep(character, alternate, ParseSlot::minute, kMinuteForm, at)); break;
        case u'S': Add(NumberStep(character, alternate, ParseSlot::second, kSecondForm, at)); break;
        case u'U':
        case u'W': {
            ParseStep step =
                NumberStep(character, alternate,
                           character == u'U' ? ParseSlot::sundayWeek : ParseSlot::mondayWeek, kWeekForm, at);
            step.lowest = 0;  // (tm_yday + 7 - first day) div 7 of the days of a year
            step.highest = (kWeekForm.highest + 7) / 7;
            Add(step);
            break;
        }
        case u'w': Add(NumberStep(character, alternate, ParseSlot::weekday, kWeekdayForm, at)); break;
        case u'y': {
            ParseStep step = NumberStep(character, alternate, ParseSlot::century, kYearOfCenturyForm, at);
            step.lowest = 0;  // tm_year mod 100
            step.highest = 99;
            Add(step);
            break;
        }
        case u'Y': {
            ParseStep step = NumberStep(character, alternate, ParseSlot::year, kYearForm, at);
            step.varies = true;  // at least four digits, and every digit of a longer year
            step.shift = 0;      // the slot holds the whole year
            Add(step);
            break;
        }
        case u'c':
            if (!Picture(alternate ? PictureKind::longDate : PictureKind::shortDate, names, at)) {
                return false;
            }
            Add(LiteralStep(at, 1, u' '));
            return Picture(PictureKind::time, names, at);
        case u'x': return Picture(alternate ? PictureKind::longDate : PictureKind::shortDate, names, at);
        case u'X': return Picture(PictureKind::time, names, at);
        case u'Z':
        case u'z': {
            ParseStep step{};
            step.kind = ParseStep::Kind::zone;
            step.slot = ParseSlot::daylight;
            step.conversion = character;
            step.alternate = alternate;
            step.patternAt = at;
            Add(step);
            break;
        }
        case u'%': Add(LiteralStep(at, 1, u'%')); break;
        case u'\x04':
        case u'\r': break;  // prints nothing, reads nothing
        default: return false;
        }
        return true;
    }

    // A literal run of the pattern itself.
    void PatternLiteral(std::size_t at, std::size_t length) { Add(LiteralStep(at, length, 0)); }

    // The picture's pieces, read by the writer's own walk of the picture language.
    [[gnu::noinline]] bool ConversionOutOfLine(char16_t character, bool alternate, std::size_t at)
    {
        return Conversion(character, alternate, at);
    }

    [[gnu::noinline]] bool Picture(PictureKind kind, const TimeLocaleData& names, std::size_t at)
    {
        struct Steps {
            Compiler& compiler;
            std::size_t at;
            bool Stopped() const { return false; }
            void Literal(char character)
            {
                compiler.Add(
                    LiteralStep(at, 1, static_cast<char16_t>(static_cast<unsigned char>(character))));
            }
            void Designator(bool initialOnly)
            {
                ParseStep step = NameStep(u'p', false, ParseSlot::half, ParseNameTable::designators, at);
                if (initialOnly) {
                    step.kind = ParseStep::Kind::designatorInitial;
                }
                compiler.Add(step);
            }
            bool Conversion(char conversion, bool alternate)
            {
                return compiler.ConversionOutOfLine(static_cast<char16_t>(conversion), alternate, at);
            }
        } steps{*this, at};
        ++m_pictureDepth;
        const bool known = WalkPicture(PictureOf(kind, names), steps);
        --m_pictureDepth;
        return known;
    }

private:
    [[gnu::always_inline]] void Add(const ParseStep& step) { m_sink.Add(step, m_pictureDepth > 0); }

    Sink& m_sink;
    int m_pictureDepth = 0;
};

// Whether the slots read determine the year, month and day of a date; and, for weeks, whether
// they give the day of the year and the weekday, or the year and the weekday.
struct DateSlots {
    bool date;
    bool weeksReadable;
};
DateSlots DateSlotsOf(std::uint32_t slots)
{
    auto reads = [slots](ParseSlot slot) { return (slots & Bit(slot)) != 0; };
    const bool year = reads(ParseSlot::year) || reads(ParseSlot::century);
    const bool yearDay = reads(ParseSlot::yearDay);
    const bool weekday = reads(ParseSlot::weekday);
    const bool date = year && ((reads(ParseSlot::month) && reads(ParseSlot::monthDay)) || yearDay);
    const bool week = reads(ParseSlot::sundayWeek) || reads(ParseSlot::mondayWeek);
    const bool readable = !week || ((yearDay || date) && (weekday || date)) || (year && weekday);
    return {date || (year && weekday && week), readable};
}

// A plan that keeps the steps.
struct PlanSink {
    ParsePlan& plan;
    // A literal just before a conversion becomes that step's prefix, so that a run reads both in
    // one step.
    void Add(const ParseStep& step, bool /*inPicture*/)
    {
        plan.steps.push_back(step);
        if (step.kind == ParseStep::Kind::literal) {
            return;
        }
        plan.slots |= Bit(step.slot);
        const std::size_t count = plan.steps.size();
        if (count >= 2 && plan.steps[count - 2].kind == ParseStep::Kind::literal) {
            ParseStep& folded = plan.steps[count - 1];
            const ParseStep& literal = plan.steps[count - 2];
            folded.prefixAt = literal.patternAt;
            folded.prefixLength = literal.length;
            folded.prefixCharacter = literal.character;
            plan.steps[count - 2] = folded;
            plan.steps.pop_back();
        }
    }
    static void SetNext(std::size_t /*next*/) {}
    static bool Stopped() { return false; }
};

bool Refuse(ParseFailure& failure, Reason reason, const ParseStep& step)
{
    failure.reason = reason;
    failure.error = std::errc::invalid_argument;
    failure.patternAt = step.patternAt;
    failure.conversion = step.conversion;
    failure.alternate = step.alternate;
    return false;
}

// The checks of the whole plan: numbers run together, weeks without a date.
bool CheckPlan(ParsePlan& plan, ParseFailure& failure)
{
    // Runs of digits: a varying number takes the digits of the text's run that the fixed steps
    // after it leave, so a run may hold one varying number only.
    ParseStep* varying = nullptr;  // the varying number of the current run
    auto literal = [&](std::size_t at, std::size_t length, char16_t character) {
        std::size_t digits = 0;
        for (; digits < length && IsDigit(character != 0 ? character : plan.pattern[at + digits]); ++digits) {
        }
        if (varying != nullptr) {
            varying->digitsAfter += static_cast<std::uint32_t>(digits);
        }
        if (digits < length) {
            varying = nullptr;
        }
    };
    for (ParseStep& step : plan.steps) {
        literal(step.prefixAt, step.prefixLength, step.prefixCharacter);
        if (step.kind == ParseStep::Kind::number) {
            if (step.varies) {
                if (varying != nullptr) {
                    return Refuse(failure, Reason::numbersRunTogether, step);
                }
                varying = &step;
            } else if (varying != nullptr) {
                varying->digitsAfter += step.digits;
            }
            continue;
        }
        if (step.kind != ParseStep::Kind::literal) {
            varying = nullptr;
            continue;
        }
        literal(step.patternAt, step.length, step.character);
    }

    const DateSlots date = DateSlotsOf(plan.slots);
    if (!date.weeksReadable) {
        for (const ParseStep& step : plan.steps) {
            if (step.slot == ParseSlot::sundayWeek || step.slot == ParseSlot::mondayWeek) {
                return Refuse(failure, Reason::weekWithoutDate, step);
            }
        }
    }
    plan.determinesDate = date.date;
    return true;
}

// Whether no name of the table begins another, so that a text begins with one of them at most.
template <std::size_t kCount>
constexpr bool NoNameBeginsAnother(const NameBlock<char16_t> (&blocks)[kCount])
{
    for (std::size_t a = 0; a < kCount; ++a) {
        for (std::size_t b = 0; b < kCount; ++b) {
            if (a == b || blocks[a].length > blocks[b].length) {
                continue;
            }
            bool begins = true;
            for (std::size_t i = 0; i < blocks[a].length; ++i) {
                begins = begins && blocks[a].units[i] == blocks[b].units[i];
            }
            if (begins) {
                return false;
            }
        }
    }
    return true;
}
static_assert(NoNameBeginsAnother(kCLocaleNameBlocks<char16_t>.weekdayAbbreviations) &&
                  NoNameBeginsAnother(kCLocaleNameBlocks<char16_t>.weekdayNames) &&
                  NoNameBeginsAnother(kCLocaleNameBlocks<char16_t>.monthAbbreviations) &&
                  NoNameBeginsAnother(kCLocaleNameBlocks<char16_t>.monthNames) &&
                  NoNameBeginsAnother(kCLocaleNameBlocks<char16_t>.designators),
              "a name of the C locale begins another of its table");

// The names of a table, as the engine writes them.
struct NameBlockList {
    const NameBlock<char16_t>* blocks;
    std::size_t count;
};

NameBlockList BlocksOf(ParseNameTable table)
{
    const TimeNameBlocks<char16_t>& blocks = kCLocaleNameBlocks<char16_t>;
    switch (table) {
    case ParseNameTable::weekdayAbbreviations: return {blocks.weekdayAbbreviations, 7};
    case ParseNameTable::weekdayNames: return {blocks.weekdayNames, 7};
    case ParseNameTable::monthAbbreviations: return {blocks.monthAbbreviations, 12};
    case ParseNameTable::monthNames: return {blocks.monthNames, 12};
    case ParseNameTable::designators: break;
    }
    return {blocks.designators, 2};
}

// The length of `name` when the text at `at` begins with it, else -1.
std::ptrdiff_t Matches(const char* name, std::u16string_view text, std::size_t at)
{
    std::size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        if (at + i >= text.size() ||
            text[at + i] != static_cast<char16_t>(static_cast<unsigned char>(name[i]))) {
            return -1;
        }
    }
    return static_cast<std::ptrdiff_t>(i);
}

std::int64_t YearLength(std::int64_t year)
{
    return IsLeapYear(year) ? 366 : 365;
}

std::int64_t DayOfYear(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return DaysFromCivil(year, static_cast<unsigned>(month + 1), static_cast<unsigned>(day)) -
           DaysFromCivil(year, 1, 1);
}

// A slot's value as the text shows it: months and days of the year from 1.
std::int64_t Shown(ParseSlot slot, std::int64_t value)
{
    return slot == ParseSlot::month || slot == ParseSlot::yearDay ? value + 1 : value;
}

// Where a slot was read: kept by value, since the one pass's steps do not outlive their reading.
struct SlotOrigin {
    std::size_t patternAt;
    std::size_t textAt;
    char16_t conversion;
    bool alternate;
};

class Reader {
public:
    Reader(std::u16string_view pattern, std::u16string_view text, ParseFailure& failure)
        : m_pattern(pattern), m_text(text), m_failure(failure)
    {
    }

    // Reads the text by one step, from where the last one ended; false with the failure.
    [[gnu::always_inline]] bool Step(const ParseStep& step)
    {
        const TimeLocaleData& names = kCLocaleTimeData;  // the engine's front end's names
        std::size_t& at = m_at;
        if (step.prefixLength != 0 && !Literal(step.prefixAt, step.prefixLength, step.prefixCharacter)) {
            return false;
        }
        {
            switch (step.kind) {
            case ParseStep::Kind::literal:
                if (!Literal(step.patternAt, step.length, step.character)) {
                    return false;
                }
                break;
            case ParseStep::Kind::number:
                if (!Number(step, at)) {
                    return false;
                }
                break;
            case ParseStep::Kind::name: {
                // The names as the engine writes them: the "C" locale's blocks, the one the text
                // begins with (no name of a table begins another, so the first found is the only).
                const NameBlockList list = BlocksOf(static_cast<ParseNameTable>(step.nameTable));
                std::ptrdiff_t best = -1;
                std::size_t index = 0;
                const std::size_t rest = m_text.size() - at;
                for (std::size_t n = 0; n < list.count && rest != 0; ++n) {
                    const NameBlock<char16_t>& block = list.blocks[n];
                    if (m_text[at] == block.units[0] && block.length <= rest &&
                        static_cast<std::ptrdiff_t>(block.length) > best &&
                        SameUnits(m_text.data() + at, block.units, block.length)) {
                        best = static_cast<std::ptrdiff_t>(block.length);
                        index = n;
                        break;
                    }
                }
                if (best < 0) {
                    return Fail(Reason::nameExpected, step, at);
                }
                if (!Set(step, at, static_cast<std::int64_t>(index))) {
                    return false;
                }
                at += static_cast<std::size_t>(best);
                break;
            }
            case ParseStep::Kind::designatorInitial: {
                std::int64_t found = -1;
                for (std::int64_t n = 0; n < 2 && at < m_text.size(); ++n) {
                    const char initial = names.designators[n][0];
                    if (initial != '\0' &&
                        m_text[at] == static_cast<char16_t>(static_cast<unsigned char>(initial))) {
                        found = found < 0 ? n : 2;  // 2: both designators begin alike
                    }
                }
                if (found < 0) {
                    return Fail(Reason::nameExpected, step, at);
                }
                if (found < 2 && !Set(step, at, found)) {
                    return false;
                }
                ++at;
                break;
            }
            case ParseStep::Kind::zone: {
                LoadZoneNames();
                const std::ptrdiff_t standard = Matches(ZoneName(false), m_text, at);
                const std::ptrdiff_t daylight = Matches(ZoneName(true), m_text, at);
                if (standard < 0 && daylight < 0) {
                    return Fail(Reason::nameExpected, step, at);
                }
                // The longer name that matches; two alike leave tm_isdst undetermined.
                if (standard != daylight && !Set(step, at, daylight > standard ? 1 : 0)) {
                    return false;
                }
                at += static_cast<std::size_t>(standard > daylight ? standard : daylight);
                break;
            }
            }
        }
        return true;
    }

    // After the last step: the whole text must have been read.
    bool Finish()
    {
        if (m_at != m_text.size()) {
            m_failure.reason = Reason::textLeftOver;
            m_failure.error = std::errc::invalid_argument;
            m_failure.textAt = m_at;
            m_failure.patternAt = m_pattern.size();
            return false;
        }
        return true;
    }

    // The fields of the text into `time`, the ones derived from the date with them.
    bool Resolve(std::tm& time)
    {
        std::int64_t year = 0;
        bool yearKnown = false;
        if (Has(ParseSlot::year)) {
            year = Value(ParseSlot::year);
            yearKnown = true;
        }
        if (Has(ParseSlot::century)) {
            const std::int64_t century = Value(ParseSlot::century);
            if (yearKnown) {
                if (year % 100 != century) {
                    return Disagree(ParseSlot::century, century, year % 100, ParseSlot::year);
                }
            } else {
                // The years 1969 to 2068 (docs/decisions.md, "Reading text back").
                year = century < 69 ? 2000 + century : 1900 + century;
                yearKnown = true;
            }
        }
        std::int64_t month = Has(ParseSlot::month) ? Value(ParseSlot::month) : -1;
        std::int64_t day = Has(ParseSlot::monthDay) ? Value(ParseSlot::monthDay) : -1;
        std::int64_t yearDay = Has(ParseSlot::yearDay) ? Value(ParseSlot::yearDay) : -1;
        std::int64_t weekday = Has(ParseSlot::weekday) ? Value(ParseSlot::weekday) : -1;
        if (month >= 0 && day >= 0 &&
            day > DaysInMonth(yearKnown ? year : 2000, static_cast<unsigned>(month + 1))) {
            return NoSuchDay(ParseSlot::monthDay, day, month + 1);
        }
        if (yearDay >= 0 && yearKnown && yearDay >= YearLength(year)) {
            return NoSuchDay(ParseSlot::yearDay, yearDay + 1, year);
        }
        const ParseSlot week = Has(ParseSlot::sundayWeek) ? ParseSlot::sundayWeek : ParseSlot::mondayWeek;
        ParseSlot daySlot = yearDay >= 0 ? ParseSlot::yearDay : ParseSlot::monthDay;
        if (yearKnown && yearDay < 0 && (month < 0 || day < 0) && weekday >= 0 && Has(week)) {
            // The day of the week `weekday` in week k: the one of the days that the week counts
            // as k, 7k - 7 + first day to 7k - 1 + first day, that has this weekday.
            const std::int64_t firstDay = week == ParseSlot::sundayWeek ? weekday : (weekday + 6) % 7;
            const std::int64_t lowest = 7 * Value(week) - 7 + firstDay;
            const std::int64_t january = WeekdayFromDays(DaysFromCivil(year, 1, 1));
            const std::int64_t candidate = lowest + (((weekday - january - lowest) % 7) + 7) % 7;
            if (candidate < 0 || candidate >= YearLength(year)) {
                return NoSuchDay(week, Value(week), year);
            }
            yearDay = candidate;
            daySlot = week;
        }
        // The date's day number, once found for the day of the year, kept for the weekday.
        constexpr std::int64_t kDayUnknown = INT64_MIN;
        std::int64_t dateDay = kDayUnknown;
        if (yearKnown && yearDay >= 0) {
            const CivilDate date = CivilFromDays(DaysFromCivil(year, 1, 1) + yearDay);
            if (month >= 0 && day >= 0) {
                const std::int64_t fromDate = DayOfYear(year, month, day);
                if (fromDate != yearDay) {
                    return Disagree(daySlot, yearDay, fromDate, ParseSlot::monthDay);
                }
            } else {
                if (month >= 0 && month != date.month - 1) {
                    return Disagree(ParseSlot::month, month, date.month - 1, daySlot);
                }
                if (day >= 0 && day != date.day) {
                    return Disagree(ParseSlot::monthDay, day, date.day, daySlot);
                }
                month = date.month - 1;
                day = date.day;
            }
        } else if (yearKnown && month >= 0 && day >= 0) {
            dateDay = DaysFromCivil(year, static_cast<unsigned>(month + 1), static_cast<unsigned>(day));
            yearDay = dateDay - DaysFromCivil(year, 1, 1);
        } else if (month >= 0 && day >= 0 && yearDay >= 0) {
            // No year: the day of the year of a common or of a leap year.
            const std::int64_t common = DayOfYear(2001, month, day);
            const std::int64_t leap = DayOfYear(2000, month, day);
            if (yearDay != common && yearDay != leap) {
                return Disagree(ParseSlot::yearDay, yearDay, common, ParseSlot::monthDay);
            }
        }
        if (yearKnown && month >= 0 && day >= 0) {
            if (dateDay == kDayUnknown) {
                dateDay = DaysFromCivil(year, static_cast<unsigned>(month + 1), static_cast<unsigned>(day));
            }
            const std::int64_t fromDate = WeekdayFromDays(dateDay);
            if (weekday >= 0 && weekday != fromDate) {
                return Disagree(ParseSlot::weekday, weekday, fromDate, daySlot);
            }
            weekday = fromDate;
        }
        for (const ParseSlot slot : {ParseSlot::sundayWeek, ParseSlot::mondayWeek}) {
            if (Has(slot) && yearDay >= 0 && weekday >= 0) {
                std::tm record{};
                record.tm_yday = static_cast<int>(yearDay);
                record.tm_wday = static_cast<int>(weekday);
                const std::int64_t fromDate = detail::WeekOfYear(record, slot == ParseSlot::mondayWeek);
                if (Value(slot) != fromDate) {
                    return Disagree(slot, Value(slot), fromDate,
                                    daySlot == slot ? ParseSlot::weekday : daySlot);
                }
            }
        }

        std::int64_t hour = -1;
        if (Has(ParseSlot::hour)) {
            hour = Value(ParseSlot::hour);
            const std::int64_t twelve = hour % 12 == 0 ? 12 : hour % 12;
            if (Has(ParseSlot::twelveHour) && Value(ParseSlot::twelveHour) != twelve) {
                return Disagree(ParseSlot::twelveHour, Value(ParseSlot::twelveHour), twelve, ParseSlot::hour);
            }
            if (Has(ParseSlot::half) && Value(ParseSlot::half) != (hour >= 12 ? 1 : 0)) {
                return Disagree(ParseSlot::half, Value(ParseSlot::half), hour >= 12 ? 1 : 0, ParseSlot::hour);
            }
        } else if (Has(ParseSlot::twelveHour)) {
            // Without %p the morning's hour (docs/decisions.md, "Reading text back").
            hour = Value(ParseSlot::twelveHour) % 12 +
                   (Has(ParseSlot::half) && Value(ParseSlot::half) == 1 ? 12 : 0);
        } else if (Has(ParseSlot::half)) {
            // The caller's hour moved into the half of the day named.
            const std::int64_t base = time.tm_hour >= 0 && time.tm_hour <= 23 ? time.tm_hour % 12 : 0;
            hour = base + 12 * Value(ParseSlot::half);
        }

        if (Has(ParseSlot::second)) {
            time.tm_sec = static_cast<int>(Value(ParseSlot::second));
        }
        if (Has(ParseSlot::minute)) {
            time.tm_min = static_cast<int>(Value(ParseSlot::minute));
        }
        if (hour >= 0) {
            time.tm_hour = static_cast<int>(hour);
        }
        if (day >= 0) {
            time.tm_mday = static_cast<int>(day);
        }
        if (month >= 0) {
            time.tm_mon = static_cast<int>(month);
        }
        if (yearKnown) {
            time.tm_year = static_cast<int>(year - kYearForm.shift);
        }
        if (weekday >= 0) {
            time.tm_wday = static_cast<int>(weekday);
        }
        if (yearDay >= 0) {
            time.tm_yday = static_cast<int>(yearDay);
        }
        if (Has(ParseSlot::daylight)) {
            time.tm_isdst = static_cast<int>(Value(ParseSlot::daylight));
        }
        return true;
    }

private:
    bool Has(ParseSlot slot) const { return (m_set & Bit(slot)) != 0; }
    std::int64_t Value(ParseSlot slot) const { return m_value[static_cast<std::size_t>(slot)]; }

    // A literal: `length` units of the pattern from `patternAt`, or its one `character`.
    [[gnu::always_inline]] bool Literal(std::size_t patternAt, std::size_t length, char16_t character)
    {
        // A run of the pattern's own units at once, where a plan has refused every unit above
        // U+00FF already; the loop below says where a run fails.
        if (character == 0 && !m_checkWide && m_text.size() - m_at >= length &&
            SameUnits(m_text.data() + m_at, m_pattern.data() + patternAt, length)) {
            m_at += length;
            return true;
        }
        for (std::size_t k = 0; k < length; ++k) {
            const char16_t expected = character != 0 ? character : m_pattern[patternAt + k];
            // A unit above U+00FF is refused before any text is read, except by the one pass,
            // which leaves it to the plan.
            if (m_at >= m_text.size() || m_text[m_at] != expected || expected > 0xFF) {
                m_failure.reason = Reason::literalExpected;
                m_failure.error = std::errc::invalid_argument;
                m_failure.textAt = m_at;
                m_failure.patternAt = patternAt + (character != 0 ? 0 : k);
                m_failure.expected = expected;
                return false;
            }
            ++m_at;
        }
        return true;
    }

    [[gnu::always_inline]] bool Number(const ParseStep& step, std::size_t& at)
    {
        // The most common number first: two digits, fixed.
        if (!step.varies && step.digits == 2 && m_text.size() - at >= 2 && IsDigit(m_text[at]) &&
            IsDigit(m_text[at + 1])) {
            const std::int64_t value = (m_text[at] - u'0') * 10 + (m_text[at + 1] - u'0');
            if (value < step.lowest || value > step.highest) {
                Fail(Reason::outOfRange, step, at);
                m_failure.number = value;
                return false;
            }
            if (!Set(step, at, value - step.shift)) {
                return false;
            }
            at += 2;
            return true;
        }
        // A fixed number looks at its own digits only; a varying one counts the run.
        std::size_t available = 0;
        const std::size_t counted =
            step.varies ? m_text.size() - at : std::min<std::size_t>(step.digits, m_text.size() - at);
        while (available < counted && IsDigit(m_text[at + available])) {
            ++available;
        }
        std::size_t take = step.digits;
        if (step.varies) {
            take = available > step.digitsAfter ? available - step.digitsAfter : 0;
        }
        if (available < step.digits || take < step.digits) {
            Fail(Reason::digitsExpected, step, at);
            m_failure.expected = step.digits;
            return false;
        }
        if (step.varies && take > step.digits && m_text[at] == u'0') {
            return Fail(Reason::leadingZero, step, at);
        }
        // Past 18 digits the value only grows out of every range; it stays below 10^19.
        std::int64_t value = 0;
        bool huge = false;
        for (std::size_t k = 0; k < take; ++k) {
            if (value >= 100000000000000000) {
                huge = true;
            } else {
                value = value * 10 + (m_text[at + k] - u'0');
            }
        }
        if (huge || value > step.highest) {
            if (step.slot == ParseSlot::year) {
                Fail(Reason::yearTooLarge, step, at);
                m_failure.error = std::errc::result_out_of_range;
                return false;
            }
            Fail(Reason::outOfRange, step, at);
            m_failure.number = huge ? INT64_MAX : value;
            return false;
        }
        if (value < step.lowest) {
            Fail(Reason::outOfRange, step, at);
            m_failure.number = value;
            return false;
        }
        if (!Set(step, at, value - step.shift)) {
            return false;
        }
        at += take;
        return true;
    }

    [[gnu::always_inline]] bool Set(const ParseStep& step, std::size_t at, std::int64_t value)
    {
        const auto index = static_cast<std::size_t>(step.slot);
        if (Has(step.slot)) {
            if (m_value[index] != value) {
                Fail(Reason::disagreement, step, at);
                m_failure.field = FieldOf(step.slot);
                m_failure.number = Shown(step.slot, value);
                m_failure.expected = Shown(step.slot, m_value[index]);
                m_failure.otherPatternAt = m_origin[index].patternAt;
                return false;
            }
            return true;
        }
        m_set |= Bit(step.slot);
        m_value[index] = value;
        m_origin[index] = {step.patternAt, at, step.conversion, step.alternate};
        return true;
    }

    bool Fail(Reason reason, const ParseStep& step, std::size_t at)
    {
        m_failure.reason = reason;
        m_failure.error = std::errc::invalid_argument;
        m_failure.textAt = at;
        m_failure.patternAt = step.patternAt;
        m_failure.conversion = step.conversion;
        m_failure.alternate = step.alternate;
        return false;
    }

    bool Fail(Reason reason, const SlotOrigin& origin)
    {
        m_failure.reason = reason;
        m_failure.error = std::errc::invalid_argument;
        m_failure.textAt = origin.textAt;
        m_failure.patternAt = origin.patternAt;
        m_failure.conversion = origin.conversion;
        m_failure.alternate = origin.alternate;
        return false;
    }

    // The slot's reading against what the rest of the text gives.
    bool Disagree(ParseSlot slot, std::int64_t value, std::int64_t expected, ParseSlot other)
    {
        const auto index = static_cast<std::size_t>(slot);
        Fail(Reason::disagreement, m_origin[index]);
        m_failure.field = FieldOf(slot);
        m_failure.number = Shown(slot, value);
        m_failure.expected = Shown(slot, expected);
        if (Has(other)) {
            m_failure.otherPatternAt = m_origin[static_cast<std::size_t>(other)].patternAt;
        }
        return false;
    }

    bool NoSuchDay(ParseSlot slot, std::int64_t number, std::int64_t within)
    {
        const auto index = static_cast<std::size_t>(slot);
        Fail(Reason::noSuchDay, m_origin[index]);
        m_failure.field = FieldOf(slot);
        m_failure.number = number;
        m_failure.expected = within;
        return false;
    }

    std::u16string_view m_pattern;
    std::u16string_view m_text;
    std::size_t m_at = 0;

public:
    bool m_checkWide = false;  // the one pass: literal units above U+00FF fail here

private:
    ParseFailure& m_failure;
    std::uint32_t m_set = 0;
    std::int64_t m_value[static_cast<std::size_t>(ParseSlot::count)];
    SlotOrigin m_origin[static_cast<std::size_t>(ParseSlot::count)];
};

}  // namespace

bool IsReportedPatternFault(ParseFailure::Reason reason) noexcept
{
    return reason == Reason::notAConversion || reason == Reason::endsWithoutConversion ||
           reason == Reason::weekWithoutDate || reason == Reason::numbersRunTogether;
}

namespace {

// The walk of the pattern: literal runs and conversions to the compiler, in order. False at a
// fault of the pattern, with `failure` set, or where the sink stopped.
template <class Sink>
[[gnu::always_inline]] inline bool WalkPattern(std::u16string_view pattern, Compiler<Sink>& compiler,
                                               Sink& sink, ParseFailure& failure)
{
    std::size_t literalStart = 0;
    std::size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] != char16_t(kConversionMark)) {
            ++i;
            continue;
        }
        if (i > literalStart) {
            compiler.PatternLiteral(literalStart, i - literalStart);
        }
        const ConversionSpelling<char16_t> conversion = ReadConversion(pattern, i);
        if (!conversion.complete) {
            failure.reason = Reason::endsWithoutConversion;
            failure.error = std::errc::invalid_argument;
            failure.patternAt = i;
            failure.alternate = conversion.alternate;
            return false;
        }
        sink.SetNext(i + conversion.length);
        if (!compiler.Conversion(conversion.character, conversion.alternate, i)) {
            failure.reason = Reason::notAConversion;
            failure.error = std::errc::invalid_argument;
            failure.patternAt = i;
            failure.conversion = conversion.character;
            failure.alternate = conversion.alternate;
            return false;
        }
        if (sink.Stopped()) {
            return false;
        }
        i += conversion.length;
        literalStart = i;
    }
    if (i > literalStart) {
        compiler.PatternLiteral(literalStart, i - literalStart);
    }
    return !sink.Stopped();
}

// The one pass: each step read as soon as it is made, with no plan kept. It stops at a failure
// and at what needs the whole plan, a varying number whose run of digits may go on after it; the
// plan then does the call again and says why.
class OnePass {
public:
    OnePass(std::u16string_view pattern, Reader& reader) : m_pattern(pattern), m_reader(reader) {}

    void SetNext(std::size_t next) { m_next = next; }
    bool Stopped() const { return m_stopped; }
    std::uint32_t Slots() const { return m_slots; }

    [[gnu::always_inline]] void Add(const ParseStep& step, bool inPicture)
    {
        if (m_stopped) {
            return;
        }
        if (step.kind != ParseStep::Kind::literal) {
            m_slots |= Bit(step.slot);
        }
        if (step.varies && (inPicture || !RunEndsAt(m_next))) {
            m_stopped = true;
            return;
        }
        m_stopped = !m_reader.Step(step);
    }

private:
    // Whether the pattern at `at` cannot begin with a digit: its end, a literal other than a digit,
    // or a conversion that prints a name or '%'.
    bool RunEndsAt(std::size_t at) const
    {
        if (at >= m_pattern.size()) {
            return true;
        }
        if (m_pattern[at] != char16_t(kConversionMark)) {
            return !IsDigit(m_pattern[at]);
        }
        const ConversionSpelling<char16_t> conversion = ReadConversion(m_pattern, at);
        switch (conversion.complete ? conversion.character : u'\0') {
        case u'a':
        case u'A':
        case u'b':
        case u'B':
        case u'p':
        case u'%': return true;
        default: return false;
        }
    }

    std::u16string_view m_pattern;
    Reader& m_reader;
    std::size_t m_next = 0;
    std::uint32_t m_slots = 0;
    bool m_stopped = false;
};

std::u16string_view UpToNul(std::u16string_view pattern)
{
    if (const std::size_t nul = pattern.find(u'\0'); nul != std::u16string_view::npos) {
        return pattern.substr(0, nul);
    }
    return pattern;
}

}  // namespace

bool CompileParsePlan(std::u16string_view pattern, ParsePlan& plan, ParseFailure& failure)
{
    pattern = UpToNul(pattern);
    plan.pattern = pattern;
    plan.steps.clear();
    plan.slots = 0;
    plan.determinesDate = false;
    failure = ParseFailure{};

    // Every character first, as the engine refuses a character above U+00FF before it formats.
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] > 0xFF) {
            failure.reason = Reason::characterOutside;
            failure.error = std::errc::illegal_byte_sequence;
            failure.patternAt = i;
            failure.number = pattern[i];
            return false;
        }
    }
    PlanSink sink{plan};
    Compiler<PlanSink> compiler(sink);
    return WalkPattern(pattern, compiler, sink, failure) && CheckPlan(plan, failure);
}

bool RunParsePlan(const ParsePlan& plan, std::u16string_view text, std::tm& time, ParseFailure& failure)
{
    Reader reader(plan.pattern, text, failure);
    for (const ParseStep& step : plan.steps) {
        if (!reader.Step(step)) {
            return false;
        }
    }
    if (!reader.Finish()) {
        return false;
    }
    std::tm result = time;
    if (!reader.Resolve(result)) {
        return false;
    }
    time = result;
    return true;
}

bool ParseByPattern(std::u16string_view pattern, std::u16string_view text, std::tm& time,
                    ParseFailure& failure, bool* determinesDate, bool patternHasNoNul)
{
    if (!patternHasNoNul) {
        pattern = UpToNul(pattern);
    }
    {
        ParseFailure quiet;
        Reader reader(pattern, text, quiet);
        reader.m_checkWide = true;
        OnePass sink(pattern, reader);
        Compiler<OnePass> compiler(sink);
        if (WalkPattern(pattern, compiler, sink, quiet) && reader.Finish()) {
            const DateSlots date = DateSlotsOf(sink.Slots());
            std::tm result = time;
            if (date.weeksReadable && reader.Resolve(result)) {
                time = result;
                if (determinesDate != nullptr) {
                    *determinesDate = date.date;
                }
                return true;
            }
        }
    }
    ParsePlan plan;
    if (!CompileParsePlan(pattern, plan, failure)) {
        return false;
    }
    if (determinesDate != nullptr) {
        *determinesDate = plan.determinesDate;
    }
    return RunParsePlan(plan, text, time, failure);
}

}  // namespace quorvane::internal
