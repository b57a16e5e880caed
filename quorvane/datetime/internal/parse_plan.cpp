#include <quorvane/datetime/internal/parse_plan.h>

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

class Compiler {
public:
    Compiler(ParsePlan& plan, ParseFailure& failure) : m_plan(plan), m_failure(failure) {}

    // The steps of one conversion character; false for a character that is no conversion.
    bool Conversion(char16_t character, bool alternate, std::size_t at)
    {
        const TimeLocaleData& names = CurrentTimeLocaleData();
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
    bool Picture(PictureKind kind, const TimeLocaleData& names, std::size_t at)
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
                return compiler.Conversion(static_cast<char16_t>(conversion), alternate, at);
            }
        } steps{*this, at};
        return WalkPicture(PictureOf(kind, names), steps);
    }

    // The checks of the whole plan: numbers run together, weeks without a date.
    bool Check()
    {
        // Runs of digits: a varying number takes the digits of the text's run that the fixed steps
        // after it leave, so a run may hold one varying number only.
        ParseStep* varying = nullptr;  // the varying number of the current run
        for (ParseStep& step : m_plan.steps) {
            if (step.kind == ParseStep::Kind::number) {
                if (step.varies) {
                    if (varying != nullptr) {
                        return Refuse(Reason::numbersRunTogether, step);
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
            std::size_t digits = 0;
            for (; digits < step.length && IsDigit(LiteralUnit(step, digits)); ++digits) {
            }
            if (varying != nullptr) {
                varying->digitsAfter += static_cast<std::uint32_t>(digits);
            }
            if (digits < step.length) {
                varying = nullptr;
            }
        }

        const bool year = m_plan.Reads(ParseSlot::year) || m_plan.Reads(ParseSlot::century);
        const bool monthAndDay = m_plan.Reads(ParseSlot::month) && m_plan.Reads(ParseSlot::monthDay);
        const bool yearDay = m_plan.Reads(ParseSlot::yearDay);
        const bool weekday = m_plan.Reads(ParseSlot::weekday);
        const bool date = year && (monthAndDay || yearDay);
        const bool week = m_plan.Reads(ParseSlot::sundayWeek) || m_plan.Reads(ParseSlot::mondayWeek);
        if (week && !((yearDay || date) && (weekday || date)) && !(year && weekday)) {
            for (const ParseStep& step : m_plan.steps) {
                if (step.slot == ParseSlot::sundayWeek || step.slot == ParseSlot::mondayWeek) {
                    return Refuse(Reason::weekWithoutDate, step);
                }
            }
        }
        m_plan.determinesDate = date || (year && weekday && week);
        return true;
    }

    bool Refuse(Reason reason, const ParseStep& step)
    {
        m_failure.reason = reason;
        m_failure.error = std::errc::invalid_argument;
        m_failure.patternAt = step.patternAt;
        m_failure.conversion = step.conversion;
        m_failure.alternate = step.alternate;
        return false;
    }

private:
    char16_t LiteralUnit(const ParseStep& step, std::size_t i) const
    {
        return step.character != 0 ? step.character : m_plan.pattern[step.patternAt + i];
    }

    void Add(const ParseStep& step)
    {
        m_plan.steps.push_back(step);
        if (step.kind != ParseStep::Kind::literal) {
            m_plan.slots |= Bit(step.slot);
        }
    }

    ParsePlan& m_plan;
    ParseFailure& m_failure;
};

// The names of a table.
struct NameList {
    const char* const* names;
    std::size_t count;
};

NameList NamesOf(ParseNameTable table, const TimeLocaleData& names)
{
    switch (table) {
    case ParseNameTable::weekdayAbbreviations: return {names.weekdayAbbreviations, 7};
    case ParseNameTable::weekdayNames: return {names.weekdayNames, 7};
    case ParseNameTable::monthAbbreviations: return {names.monthAbbreviations, 12};
    case ParseNameTable::monthNames: return {names.monthNames, 12};
    case ParseNameTable::designators: break;
    }
    return {names.designators, 2};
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

class Reader {
public:
    Reader(const ParsePlan& plan, std::u16string_view text, ParseFailure& failure)
        : m_plan(plan), m_text(text), m_failure(failure)
    {
    }

    bool Read()
    {
        const TimeLocaleData& names = CurrentTimeLocaleData();
        std::size_t at = 0;
        for (const ParseStep& step : m_plan.steps) {
            switch (step.kind) {
            case ParseStep::Kind::literal:
                for (std::size_t k = 0; k < step.length; ++k) {
                    const char16_t expected =
                        step.character != 0 ? step.character : m_plan.pattern[step.patternAt + k];
                    if (at >= m_text.size() || m_text[at] != expected) {
                        Fail(Reason::literalExpected, step, at);
                        m_failure.patternAt = step.patternAt + (step.character != 0 ? 0 : k);
                        m_failure.expected = expected;
                        return false;
                    }
                    ++at;
                }
                break;
            case ParseStep::Kind::number:
                if (!Number(step, at)) {
                    return false;
                }
                break;
            case ParseStep::Kind::name: {
                const NameList list = NamesOf(static_cast<ParseNameTable>(step.nameTable), names);
                std::ptrdiff_t best = -1;
                std::size_t index = 0;
                for (std::size_t n = 0; n < list.count; ++n) {
                    const std::ptrdiff_t length = Matches(list.names[n], m_text, at);
                    if (length > best) {
                        best = length;
                        index = n;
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
        if (at != m_text.size()) {
            m_failure.reason = Reason::textLeftOver;
            m_failure.error = std::errc::invalid_argument;
            m_failure.textAt = at;
            m_failure.patternAt = m_plan.pattern.size();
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
            yearDay = DayOfYear(year, month, day);
        } else if (month >= 0 && day >= 0 && yearDay >= 0) {
            // No year: the day of the year of a common or of a leap year.
            const std::int64_t common = DayOfYear(2001, month, day);
            const std::int64_t leap = DayOfYear(2000, month, day);
            if (yearDay != common && yearDay != leap) {
                return Disagree(ParseSlot::yearDay, yearDay, common, ParseSlot::monthDay);
            }
        }
        if (yearKnown && month >= 0 && day >= 0) {
            const std::int64_t fromDate = WeekdayFromDays(
                DaysFromCivil(year, static_cast<unsigned>(month + 1), static_cast<unsigned>(day)));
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

    bool Number(const ParseStep& step, std::size_t& at)
    {
        std::size_t available = 0;
        while (at + available < m_text.size() && IsDigit(m_text[at + available])) {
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

    bool Set(const ParseStep& step, std::size_t at, std::int64_t value)
    {
        const auto index = static_cast<std::size_t>(step.slot);
        if (Has(step.slot)) {
            if (m_value[index] != value) {
                Fail(Reason::disagreement, step, at);
                m_failure.field = FieldOf(step.slot);
                m_failure.number = Shown(step.slot, value);
                m_failure.expected = Shown(step.slot, m_value[index]);
                m_failure.otherPatternAt = m_step[index]->patternAt;
                return false;
            }
            return true;
        }
        m_set |= Bit(step.slot);
        m_value[index] = value;
        m_step[index] = &step;
        m_textAt[index] = at;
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

    // The slot's reading against what the rest of the text gives.
    bool Disagree(ParseSlot slot, std::int64_t value, std::int64_t expected, ParseSlot other)
    {
        const auto index = static_cast<std::size_t>(slot);
        Fail(Reason::disagreement, *m_step[index], m_textAt[index]);
        m_failure.field = FieldOf(slot);
        m_failure.number = Shown(slot, value);
        m_failure.expected = Shown(slot, expected);
        if (Has(other)) {
            m_failure.otherPatternAt = m_step[static_cast<std::size_t>(other)]->patternAt;
        }
        return false;
    }

    bool NoSuchDay(ParseSlot slot, std::int64_t number, std::int64_t within)
    {
        const auto index = static_cast<std::size_t>(slot);
        Fail(Reason::noSuchDay, *m_step[index], m_textAt[index]);
        m_failure.field = FieldOf(slot);
        m_failure.number = number;
        m_failure.expected = within;
        return false;
    }

    const ParsePlan& m_plan;
    std::u16string_view m_text;
    ParseFailure& m_failure;
    std::uint32_t m_set = 0;
    std::int64_t m_value[static_cast<std::size_t>(ParseSlot::count)];
    const ParseStep* m_step[static_cast<std::size_t>(ParseSlot::count)];
    std::size_t m_textAt[static_cast<std::size_t>(ParseSlot::count)];
};

}  // namespace

bool IsReportedPatternFault(ParseFailure::Reason reason) noexcept
{
    return reason == Reason::notAConversion || reason == Reason::endsWithoutConversion ||
           reason == Reason::weekWithoutDate || reason == Reason::numbersRunTogether;
}

bool CompileParsePlan(std::u16string_view pattern, ParsePlan& plan, ParseFailure& failure)
{
    if (const std::size_t nul = pattern.find(u'\0'); nul != std::u16string_view::npos) {
        pattern = pattern.substr(0, nul);
    }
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

    Compiler compiler(plan, failure);
    std::size_t literalStart = 0;
    std::size_t i = 0;
    auto endLiteral = [&] {
        if (i > literalStart) {
            compiler.PatternLiteral(literalStart, i - literalStart);
        }
    };
    while (i < pattern.size()) {
        if (pattern[i] != char16_t(kConversionMark)) {
            ++i;
            continue;
        }
        endLiteral();
        const ConversionSpelling<char16_t> conversion = ReadConversion(pattern, i);
        if (!conversion.complete) {
            failure.reason = Reason::endsWithoutConversion;
            failure.error = std::errc::invalid_argument;
            failure.patternAt = i;
            failure.alternate = conversion.alternate;
            return false;
        }
        if (!compiler.Conversion(conversion.character, conversion.alternate, i)) {
            failure.reason = Reason::notAConversion;
            failure.error = std::errc::invalid_argument;
            failure.patternAt = i;
            failure.conversion = conversion.character;
            failure.alternate = conversion.alternate;
            return false;
        }
        i += conversion.length;
        literalStart = i;
    }
    endLiteral();
    return compiler.Check();
}

bool RunParsePlan(const ParsePlan& plan, std::u16string_view text, std::tm& time, ParseFailure& failure)
{
    failure = ParseFailure{};
    Reader reader(plan, text, failure);
    if (!reader.Read()) {
        return false;
    }
    std::tm result = time;
    if (!reader.Resolve(result)) {
        return false;
    }
    time = result;
    return true;
}

}  // namespace quorvane::internal
