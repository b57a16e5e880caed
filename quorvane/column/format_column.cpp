#include <quorvane/column/format_column.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <limits>
#include <memory>
#include <mutex>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <quorvane/column/internal/compiled_program.h>
#include <quorvane/column/internal/workers.h>
#include <quorvane/datetime/internal/text_without_engine.h>
#include <quorvane/datetime/internal/time_fields.h>
#include <quorvane/datetime/zero_date.h>
#include <quorvane/platform/failure.h>
#include <quorvane/platform/internal/day_count_fields.h>
#include <quorvane/platform/internal/utf8.h>

namespace quorvane {

namespace {

using internal::CompiledProgram;

// A text in the column's units.
template <class Char>
using ColumnString = std::basic_string<Char>;

// The engine's characters (up to U+00FF) in the column's units.
std::size_t EncodedLength(const char16_t* text, std::size_t length, char*)
{
    std::size_t units = length;
    for (std::size_t i = 0; i < length; ++i) {
        units += text[i] >= 0x80 ? 1 : 0;
    }
    return units;
}
std::size_t EncodedLength(const char16_t*, std::size_t length, char16_t*)
{
    return length;
}
void Encode(const char16_t* text, std::size_t length, char* out)
{
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (unit < 0x80) {
            *out++ = static_cast<char>(unit);
        } else {
            *out++ = static_cast<char>(0xC0 | (unit >> 6));
            *out++ = static_cast<char>(0x80 | (unit & 0x3F));
        }
    }
}
void Encode(const char16_t* text, std::size_t length, char16_t* out)
{
    std::memcpy(out, text, length * sizeof(char16_t));
}

// Any text of the library (the invalid text may come from a resource) in the column's units.
void Convert(std::u16string_view text, std::string& out)
{
    out = internal::ToUtf8(text);
}
void Convert(std::u16string_view text, std::u16string& out)
{
    out.assign(text);
}

// A text that many values share, with its outcome: made once, when a value first needs it.
template <class Char>
struct SharedText {
    ColumnString<Char> text;
    ValueOutcome outcome{OutcomeKind::formatted, 0};
};

template <class Char>
const Char* LiteralsOf(const CompiledProgram& program);
template <>
const char* LiteralsOf<char>(const CompiledProgram& program)
{
    return program.literals8.data();
}
template <>
const char16_t* LiteralsOf<char16_t>(const CompiledProgram& program)
{
    return program.literals16.data();
}

template <class Char>
const Char* LayoutOf(const CompiledProgram& program);
template <>
const char* LayoutOf<char>(const CompiledProgram& program)
{
    return program.template8.data();
}
template <>
const char16_t* LayoutOf<char16_t>(const CompiledProgram& program)
{
    return program.template16.data();
}

// Where one run of values writes: `capacity` units at `text`, `used` of them taken (also when
// they no longer fit, once `overflowed`).
template <class Char>
struct Area {
    Char* text;
    std::size_t capacity;
    std::size_t used;
    bool overflowed;

    void Put(const Char* from, std::size_t length)
    {
        if (!overflowed && length <= capacity - used) {
            std::memcpy(text + used, from, length * sizeof(Char));
        } else {
            overflowed = true;
        }
        used += length;
    }
    void PutEngineText(const char16_t* from, std::size_t length)
    {
        const std::size_t units = EncodedLength(from, length, static_cast<Char*>(nullptr));
        if (!overflowed && units <= capacity - used) {
            Encode(from, length, text + used);
        } else {
            overflowed = true;
        }
        used += units;
    }
};

// TimeFieldsOf, inline.
[[gnu::always_inline]] inline bool TimeFieldsInline(double days, std::tm& time)
{
    UDATE fields{};
    if (!internal::UdateFromDayCount(days, &fields)) {
        return false;
    }
    internal::TimeFieldsFromUdate(fields, time);
    return true;
}

// Two decimal digits of each number below 100, in the column's units.
template <class Char>
struct DigitPairs {
    Char pairs[200];
    constexpr DigitPairs() : pairs{}
    {
        for (int i = 0; i < 100; ++i) {
            pairs[2 * i] = static_cast<Char>('0' + i / 10);
            pairs[2 * i + 1] = static_cast<Char>('0' + i % 10);
        }
    }
};
template <class Char>
inline constexpr DigitPairs<Char> kDigitPairs{};

// A fixed layout whose every conversion is a zero-padded number of a day count's fields, written
// as pairs of digits: the text of a value in range, straight from its day and second, without the
// record or the conversions' dispatch. The fields a pair shows:
enum PairField : std::uint8_t {
    kMonth,
    kDay,
    kCentury,
    kYearOfCentury,
    kHour,
    kMinute,
    kSecond,
    kHour12,
    kFields
};

template <class Char>
struct DigitLayout {
    static constexpr std::size_t kLongest = 48;  // longer layouts take the steps
    static constexpr std::size_t kBlock = 32;    // units copied at once when the area allows
    struct Pair {
        std::uint8_t at;
        std::uint8_t field;
    };
    bool usable = false;
    std::size_t length = 0;
    Char layout[kLongest + kBlock] = {};  // the template, then zeros to copy in blocks
    Pair pairs[2 * kLongest] = {};
    std::size_t pairCount = 0;
    // Where each field's pair goes when every field shows at most once: its place, or for a field
    // the layout does not show a place in the slack past the text, written and then left behind.
    bool byField = false;
    std::uint8_t fieldAt[kFields] = {};

    DigitLayout(const CompiledProgram& program, const Char* from, bool direct)
    {
        if (!direct || !program.fixedLayout || program.fixedLength > kLongest || program.placed.empty()) {
            return;
        }
        for (const internal::PlacedConversion& placed : program.placed) {
            const auto at = static_cast<std::uint8_t>(placed.at);
            std::uint8_t field = kFields;
            switch (placed.conversion) {
            case 'm': field = kMonth; break;
            case 'd': field = kDay; break;
            case 'y': field = kYearOfCentury; break;
            case 'H': field = kHour; break;
            case 'M': field = kMinute; break;
            case 'S': field = kSecond; break;
            case 'I': field = kHour12; break;
            case 'Y':
                // Years in range have four digits at most, written with four.
                if (placed.alternate || placed.width != 4) {
                    return;
                }
                pairs[pairCount++] = {at, kCentury};
                pairs[pairCount++] = {static_cast<std::uint8_t>(at + 2), kYearOfCentury};
                continue;
            default: return;
            }
            if (placed.alternate || placed.width != 2) {
                return;
            }
            pairs[pairCount++] = {at, field};
        }
        length = program.fixedLength;
        std::memcpy(layout, from, length * sizeof(Char));
        usable = true;
        if (length + 2 <= kBlock) {
            byField = true;
            std::fill(std::begin(fieldAt), std::end(fieldAt), static_cast<std::uint8_t>(kBlock - 2));
            bool shown[kFields] = {};
            for (std::size_t p = 0; p < pairCount; ++p) {
                byField = byField && !shown[pairs[p].field];
                shown[pairs[p].field] = true;
                fieldAt[pairs[p].field] = pairs[p].at;
            }
        }
    }

    // The text of the date and the second of its day at `out`, which has `room` units to the
    // area's end (at least the text's length).
    // Pairs is pairCount, or 0 when that is not known when compiled.
    template <std::size_t Pairs>
    [[gnu::always_inline]] void Write(const internal::CivilDate& date, std::uint32_t second, Char* out,
                                      std::size_t room) const
    {
        const auto year = static_cast<std::uint32_t>(date.year);
        const std::uint32_t hour = second / 3600;
        const std::uint32_t minutes = second / 60;
        std::uint32_t field[kFields];
        field[kMonth] = date.month;
        field[kDay] = date.day;
        field[kCentury] = year / 100;
        field[kYearOfCentury] = year % 100;
        field[kHour] = hour;
        field[kMinute] = minutes - hour * 60;
        field[kSecond] = second - minutes * 60;
        field[kHour12] = internal::detail::TwelveHour(hour);
        const Char* const digits = kDigitPairs<Char>.pairs;
        if (byField && room >= kBlock) {
            // Each field's pair straight to its place, with no list of pairs to walk.
            std::memcpy(out, layout, kBlock * sizeof(Char));
            for (std::size_t k = 0; k < kFields; ++k) {
                std::memcpy(out + fieldAt[k], digits + 2 * field[k], 2 * sizeof(Char));
            }
            return;
        }
        if (room >= kBlock && length <= kBlock) {
            std::memcpy(out, layout, kBlock * sizeof(Char));
        } else {
            std::memcpy(out, layout, length * sizeof(Char));
        }
        const std::size_t count = Pairs != 0 ? Pairs : pairCount;
        for (std::size_t p = 0; p < count; ++p) {
            std::memcpy(out + pairs[p].at, digits + 2 * field[pairs[p].field], 2 * sizeof(Char));
        }
    }
};

// The values of one thread: the route's one-value call for each, the texts it shares made once.
template <class Char>
class ValueWriter {
public:
    ValueWriter(const CompiledPattern& pattern, ValueRoute route)
        : m_pattern(pattern),
          m_program(pattern.Program()),
          m_route(route),
          m_direct(sizeof(Char) == sizeof(char16_t) || m_program.asciiOnly),
          m_layout(LayoutOf<Char>(m_program)),
          m_digits(m_program, m_layout, m_direct)
    {
    }

    // Values [begin, end): texts into `area`, offsets[i + 1] = base + the area's units after value i.
    // Flattened: every conversion inline, so that the cursor stays in a register.
    [[gnu::flatten]] void Run(const DayColumn& values, std::size_t begin, std::size_t end, Area<Char>& area,
                              std::int64_t base, std::int64_t* offsets, ValueOutcome* outcomes)
    {
        const Char* const literals = LiteralsOf<Char>(m_program);
        if (m_digits.usable) {
            RunDigits(values, begin, end, area, base, offsets, outcomes, literals);
            return;
        }
        // A batch's fields first, in a loop of their own: the conversions of several day counts
        // are then under way at once instead of one after the other with the formatting between.
        constexpr std::size_t kBatch = 16;
        std::tm times[kBatch];
        bool converted[kBatch];
        for (std::size_t first = begin; first < end; first += kBatch) {
            const std::size_t count = std::min(kBatch, end - first);
            for (std::size_t k = 0; k < count; ++k) {
                converted[k] = TimeFieldsInline(values.days[first + k], times[k]);
            }
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t i = first + k;
                const ValueOutcome outcome = FormatOne(values, i, converted[k], times[k], literals, area);
                offsets[i + 1] = base + static_cast<std::int64_t>(area.used);
                if (outcomes != nullptr) {
                    outcomes[i] = outcome;
                }
            }
        }
    }

    // Run for a layout of digit pairs: a valid day count in range (the zero day aside on the
    // routine's route) written by the layout, any other value as Run formats it.
    void RunDigits(const DayColumn& values, std::size_t begin, std::size_t end, Area<Char>& area,
                   std::int64_t base, std::int64_t* offsets, ValueOutcome* outcomes, const Char* literals)
    {
        // A loop of its own for each common count of pairs, unrolled.
        switch (m_digits.pairCount) {
        case 3: return RunDigitsOf<3>(values, begin, end, area, base, offsets, outcomes, literals);
        case 4: return RunDigitsOf<4>(values, begin, end, area, base, offsets, outcomes, literals);
        case 5: return RunDigitsOf<5>(values, begin, end, area, base, offsets, outcomes, literals);
        case 6: return RunDigitsOf<6>(values, begin, end, area, base, offsets, outcomes, literals);
        case 7: return RunDigitsOf<7>(values, begin, end, area, base, offsets, outcomes, literals);
        case 8: return RunDigitsOf<8>(values, begin, end, area, base, offsets, outcomes, literals);
        default: return RunDigitsOf<0>(values, begin, end, area, base, offsets, outcomes, literals);
        }
    }

    template <std::size_t Pairs>
    [[gnu::flatten]] void RunDigitsOf(const DayColumn& values, std::size_t begin, std::size_t end,
                                      Area<Char>& shared, std::int64_t base, std::int64_t* offsets,
                                      ValueOutcome* outcomes, const Char* literals)
    {
        // Copies of their own, which no write into the area can change: they stay in registers.
        const DigitLayout<Char> digits = m_digits;
        Area<Char> area = shared;
        const std::size_t length = digits.length;
        // A batch's dates first, in a loop of their own: the conversions of several day counts are
        // then under way at once instead of one after the other with the writing between.
        constexpr std::size_t kBatch = 16;
        internal::CivilDate dates[kBatch];
        std::uint32_t seconds[kBatch];
        bool plain[kBatch];
        for (std::size_t first = begin; first < end; first += kBatch) {
            const std::size_t count = std::min(kBatch, end - first);
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t i = first + k;
                const double days = values.days[i];
                internal::DayAndSecond split{};
                // From day 2, 1900-01-01, on: the years every conversion takes. The zero day and
                // the days before take the steps.
                plain[k] = (values.statuses == nullptr || values.statuses[i] == DateStatus::valid) &&
                           days >= 2.0 && days < static_cast<double>(kLastOleDay + 1) &&
                           internal::SplitDayCountFromDayOne(days, &split);
                dates[k] = internal::CivilFromDays(split.day + internal::kOleEpoch);
                seconds[k] = split.second;
            }
            for (std::size_t k = 0; k < count; ++k) {
                const std::size_t i = first + k;
                ValueOutcome outcome{OutcomeKind::formatted, 0};
                if (plain[k] && !area.overflowed && length <= area.capacity - area.used) {
                    digits.template Write<Pairs>(dates[k], seconds[k], area.text + area.used,
                                                 area.capacity - area.used);
                    area.used += length;
                } else if (plain[k]) {
                    // The engine's text has the layout's length, which no longer fits.
                    area.overflowed = true;
                    area.used += length;
                } else {
                    std::tm time{};
                    const bool converted = TimeFieldsInline(values.days[i], time);
                    outcome = FormatOne(values, i, converted, time, literals, area);
                }
                offsets[i + 1] = base + static_cast<std::int64_t>(area.used);
                if (outcomes != nullptr) {
                    outcomes[i] = outcome;
                }
            }
        }
        shared = area;
    }

    // Value i's text into the area, its fields `time` when `converted`; its outcome.
    ValueOutcome FormatOne(const DayColumn& values, std::size_t i, bool converted, const std::tm& time,
                           const Char* literals, Area<Char>& area)
    {
        const double days = values.days[i];
        const DateStatus status = values.statuses != nullptr ? values.statuses[i] : DateStatus::valid;
        ValueOutcome outcome{OutcomeKind::formatted, 0};
        if (m_route == ValueRoute::formatDateTime && IsZeroDay(days)) {
            outcome = Shared(ZeroText(), area);
        } else if (status == DateStatus::null) {
            outcome.kind = OutcomeKind::nullValue;
        } else if (status == DateStatus::invalid || !converted) {
            outcome = Shared(InvalidText(), area);
        } else if (!FormatDirectly(literals, time, area)) {
            outcome = FormatByEngine(time, area);
        }
        return outcome;
    }

    // The invalid text and its outcome.
    const SharedText<Char>& InvalidText()
    {
        if (!m_invalid) {
            m_invalid.emplace();
            try {
                std::tm unused{};
                CAutomationDate invalid(0.0);
                invalid.status = DateStatus::invalid;
                Convert(internal::TextWithoutEngine(invalid, unused)->View(), m_invalid->text);
                m_invalid->outcome = {OutcomeKind::invalidText, 0};
            } catch (const CMemoryException&) {
                m_invalid->outcome = {OutcomeKind::raised, kStatusOutOfMemory};
            } catch (const std::bad_alloc&) {
                m_invalid->outcome = {OutcomeKind::raised, kStatusOutOfMemory};
            }
        }
        return *m_invalid;
    }

private:
    // Writes a shared text unless its call raises; its outcome.
    static ValueOutcome Shared(const SharedText<Char>& shared, Area<Char>& area)
    {
        if (shared.outcome.kind != OutcomeKind::raised) {
            area.Put(shared.text.data(), shared.text.size());
        }
        return shared.outcome;
    }

    // The zero value's text on the routine's route: the routine's own call, once. Its outcome does
    // not depend on the value's status or sign.
    const SharedText<Char>& ZeroText()
    {
        if (!m_zero) {
            m_zero.emplace();
            const int callerErrno = errno;
            try {
                errno = 0;
                const CWideText text = FormatDateTime(m_pattern.Text(), CAutomationDate(0.0));
                const int error = errno;
                if (text.IsEmpty() && error != 0) {
                    m_zero->outcome = {OutcomeKind::refused, error};
                } else {
                    Convert(text.View(), m_zero->text);
                }
            } catch (const CMemoryException&) {
                m_zero->outcome = {OutcomeKind::raised, kStatusOutOfMemory};
            } catch (const std::bad_alloc&) {
                m_zero->outcome = {OutcomeKind::raised, kStatusOutOfMemory};
            }
            errno = callerErrno;
        }
        return *m_zero;
    }

    // The text straight into the area from the compiled form, when it fits there and the engine
    // gives it; false otherwise, with nothing taken.
    bool FormatDirectly(const Char* literals, const std::tm& time, Area<Char>& area) const
    {
        if (!m_direct || area.overflowed) {
            return false;
        }
        Char* cursor = area.text + area.used;
        Char* const physicalEnd = area.text + area.capacity;
        const std::size_t room = area.capacity - area.used;
        Char* const end = cursor + std::min<std::size_t>(room, kFormatBufferLength);
        if (!(m_program.fixedLayout && internal::RunFixedSteps(m_program, m_layout, time, cursor, end)) &&
            !internal::RunSteps(m_program, literals, time, cursor, end, physicalEnd)) {
            return false;
        }
        area.used = static_cast<std::size_t>(cursor - area.text);
        return true;
    }

    // Format's engine call on its buffer of 256 characters; errno tells a refusal from an empty
    // text, as after the one-value call.
    ValueOutcome FormatByEngine(const std::tm& time, Area<Char>& area) const
    {
        char16_t buffer[kFormatBufferLength];
        errno = 0;
        const std::size_t length = FormatTimeFields(buffer, kFormatBufferLength, m_pattern, &time);
        const int error = errno;
        if (length == 0 && error != 0) {
            return {OutcomeKind::refused, error};
        }
        area.PutEngineText(buffer, length);
        return {OutcomeKind::formatted, 0};
    }

    const CompiledPattern& m_pattern;
    const CompiledProgram& m_program;
    ValueRoute m_route;
    bool m_direct;  // the compiled form writes the column's units itself
    const Char* m_layout;
    DigitLayout<Char> m_digits;
    std::optional<SharedText<Char>> m_invalid;
    std::optional<SharedText<Char>> m_zero;
};

// The longest text of one value in the column's units.
template <class Char>
std::size_t LongestValueText(const CompiledPattern& pattern)
{
    // The engine's text has at most 255 characters, which take two bytes each in UTF-8 from U+0080.
    const std::size_t perCharacter = sizeof(Char) == 1 && !pattern.Program().asciiOnly ? 2 : 1;
    std::size_t longest = (kFormatBufferLength - 1) * perCharacter;
    ValueWriter<Char> writer(pattern, ValueRoute::format);
    return std::max(longest, writer.InvalidText().text.size());
}

// What the threaded run knows of a block: its length once formatted, then its start.
struct BlockPlace {
    std::size_t length;
    bool formatted;
    std::size_t start;
};

// Values per block of the threaded run, and the scratch units each thread formats a block into.
constexpr std::size_t kScratchUnits = std::size_t{1} << 20;

template <class Char>
ColumnFormatted FormatOnOneThread(const DayColumn& values, const CompiledPattern& pattern, ValueRoute route,
                                  const ColumnText<Char>& out)
{
    ValueWriter<Char> writer(pattern, route);
    Area<Char> area{out.text, out.text != nullptr ? out.capacity : 0, 0, false};
    writer.Run(values, 0, values.size, area, 0, out.offsets, out.outcomes);
    return {area.used, !area.overflowed};
}

// Blocks of values formatted by several threads, each into a scratch area, and copied into the
// column: a block learns where it starts once every block before it has told its length.
template <class Char>
ColumnFormatted FormatOnThreads(const DayColumn& values, const CompiledPattern& pattern, ValueRoute route,
                                const ColumnText<Char>& out, unsigned threads)
{
    const std::size_t perValue = LongestValueText<Char>(pattern);
    const std::size_t blockValues =
        std::max<std::size_t>(1, kScratchUnits / std::max<std::size_t>(perValue, 1));
    const std::size_t blocks = (values.size + blockValues - 1) / blockValues;
    threads = static_cast<unsigned>(std::min<std::size_t>(threads, blocks));
    const std::size_t scratchUnits = blockValues * perValue;

    // Each thread has kSlots scratch areas, so that it goes on formatting while a block of its own
    // waits for the blocks before it: a thread waits only when all its areas wait.
    constexpr unsigned kSlots = 4;
    std::vector<std::unique_ptr<Char[]>> scratch;
    std::vector<BlockPlace> places;
    try {
        scratch.reserve(std::size_t{threads} * kSlots);
        for (unsigned i = 0; i < threads * kSlots; ++i) {
            scratch.emplace_back(new Char[scratchUnits]);
        }
        places.resize(blocks);
    } catch (const std::bad_alloc&) {
        return FormatOnOneThread(values, pattern, route, out);
    }

    const std::size_t capacity = out.text != nullptr ? out.capacity : 0;
    std::atomic<std::size_t> nextClaim{0};
    std::mutex lock;
    std::condition_variable placed;
    std::size_t nextToPlace = 0;  // the first block whose start is not known
    std::size_t start = 0;        // that block's start in the column

    internal::RunWorkers(threads, [&](unsigned worker) {
        ValueWriter<Char> writer(pattern, route);
        struct Slot {
            Char* scratch;
            std::size_t block;
            bool busy;
        };
        Slot slots[kSlots];
        for (unsigned i = 0; i < kSlots; ++i) {
            slots[i] = {scratch[worker * kSlots + i].get(), 0, false};
        }
        // Copies each block of this thread whose start is known into the column and frees its
        // area; with `wait`, first waits until one is, or all of them when `all`.
        auto copyOut = [&](bool wait, bool all) {
            std::size_t starts[kSlots];
            bool ready[kSlots] = {};
            {
                std::unique_lock<std::mutex> held(lock);
                auto anyPlaced = [&] {
                    bool some = false;
                    bool every = true;
                    for (const Slot& slot : slots) {
                        if (slot.busy) {
                            const bool known = slot.block < nextToPlace;
                            some = some || known;
                            every = every && known;
                        }
                    }
                    return all ? every : some;
                };
                if (wait) {
                    placed.wait(held, anyPlaced);
                }
                for (unsigned i = 0; i < kSlots; ++i) {
                    if (slots[i].busy && slots[i].block < nextToPlace) {
                        ready[i] = true;
                        starts[i] = places[slots[i].block].start;
                    }
                }
            }
            for (unsigned i = 0; i < kSlots; ++i) {
                if (!ready[i]) {
                    continue;
                }
                const std::size_t at = starts[i];
                const std::size_t begin = slots[i].block * blockValues;
                const std::size_t end = std::min(values.size, begin + blockValues);
                // The values that fit, as one thread writes them: no piece of one that does not.
                std::size_t fitting = 0;
                for (std::size_t v = begin + 1; v <= end; ++v) {
                    const auto relative = static_cast<std::size_t>(out.offsets[v]);
                    if (at + relative <= capacity) {
                        fitting = relative;
                    }
                    out.offsets[v] = static_cast<std::int64_t>(at + relative);
                }
                if (fitting != 0) {
                    std::memcpy(out.text + at, slots[i].scratch, fitting * sizeof(Char));
                }
                slots[i].busy = false;
            }
        };
        for (;;) {
            Slot* free = nullptr;
            for (Slot& slot : slots) {
                if (!slot.busy) {
                    free = &slot;
                    break;
                }
            }
            if (free == nullptr) {
                copyOut(true, false);
                continue;
            }
            const std::size_t block = nextClaim.fetch_add(1);
            if (block >= blocks) {
                break;
            }
            const std::size_t begin = block * blockValues;
            const std::size_t end = std::min(values.size, begin + blockValues);
            Area<Char> area{free->scratch, scratchUnits, 0, false};
            writer.Run(values, begin, end, area, 0, out.offsets, out.outcomes);
            free->block = block;
            free->busy = true;
            {
                // Told its length, the block gives its successors their starts as far as they are
                // formatted.
                std::lock_guard<std::mutex> held(lock);
                places[block] = {area.used, true, 0};
                while (nextToPlace < blocks && places[nextToPlace].formatted) {
                    places[nextToPlace].start = start;
                    start += places[nextToPlace].length;
                    ++nextToPlace;
                }
            }
            placed.notify_all();
            copyOut(false, false);
        }
        copyOut(true, true);
    });
    return {start, start <= capacity};
}

template <class Char>
ColumnFormatted FormatColumnIn(const DayColumn& values, const CompiledPattern& pattern,
                               const ColumnOptions& options, const ColumnText<Char>& out)
{
    const int callerErrno = errno;
    out.offsets[0] = 0;
    const unsigned threads = options.threads == 0 ? internal::ProcessorCount() : options.threads;
    ColumnFormatted formatted = threads <= 1 ? FormatOnOneThread(values, pattern, options.route, out)
                                             : FormatOnThreads(values, pattern, options.route, out, threads);
    errno = callerErrno;
    return formatted;
}

}  // namespace

ColumnFormatted FormatColumnUtf8(const DayColumn& values, const CompiledPattern& pattern,
                                 const ColumnOptions& options, const ColumnText<char>& out)
{
    return FormatColumnIn(values, pattern, options, out);
}

ColumnFormatted FormatColumnUtf16(const DayColumn& values, const CompiledPattern& pattern,
                                  const ColumnOptions& options, const ColumnText<char16_t>& out)
{
    return FormatColumnIn(values, pattern, options, out);
}

std::size_t ColumnTextBound(const CompiledPattern& pattern, std::size_t count, TextEncoding encoding)
{
    const std::size_t perValue = encoding == TextEncoding::utf8 ? LongestValueText<char>(pattern)
                                                                : LongestValueText<char16_t>(pattern);
    if (perValue != 0 && count > std::numeric_limits<std::size_t>::max() / perValue) {
        return std::numeric_limits<std::size_t>::max();
    }
    return count * perValue;
}

}  // namespace quorvane
