/*
 * Formats a column of day values into one text area, with offsets that delimit each text and an
 * outcome for each value. The constructor compiles the pattern once, and that result fixes the way
 * for each later Format: the library's column call when it compiled, otherwise FormatEach with one
 * call per value. Both ways fill the same three vectors, so the accessors need not know which one
 * ran.
 */
#include "explorer/calls/column_route.h"

#include <type_traits>

#include <quorvane/platform/internal/utf8.h>
#include "explorer/calls/value_routes.h"

namespace quorvane {

namespace {

// A first area of this many units a value, grown to what the column needs.
constexpr std::size_t kFirstUnitsPerValue = 32;

// The element type picks the overload, so FormatEach is written once for both encodings. Here the
// offsets count UTF-8 bytes, which can outnumber the UTF-16 units.
void AppendText(std::vector<char>& area, std::u16string_view text)
{
    const std::string bytes = internal::ToUtf8(text);
    area.insert(area.end(), bytes.begin(), bytes.end());
}
void AppendText(std::vector<char16_t>& area, std::u16string_view text)
{
    area.insert(area.end(), text.begin(), text.end());
}

}  // namespace

template <class Char>
CColumnRoute<Char>::CColumnRoute(std::u16string_view pattern, bool direct)
    : m_pattern(pattern), m_direct(direct)
{
    Result<CompiledPattern> compiled = CompiledPattern::Compile(pattern);
    if (compiled) {
        m_compiled.emplace(std::move(*compiled));
    } else {
        m_refusal = static_cast<int>(compiled.error());
    }
}

template <class Char>
void CColumnRoute<Char>::Format(const DayColumn& values)
{
    // One offset more than there are values, since text i lies between offsets i and i + 1: texts
    // of 3 and 5 units give 0, 3, 8.
    m_offsets.resize(values.size + 1);
    m_outcomes.resize(values.size);
    if (!m_compiled) {
        FormatEach(values);
        return;
    }
    // A column of 100 values starts with 3200 units. The area is never shrunk here, so its size
    // can exceed the text, and the last offset marks the real end.
    if (m_text.size() < values.size * kFirstUnitsPerValue) {
        m_text.resize(values.size * kFirstUnitsPerValue);
    }
    const ColumnOptions options{.route = m_direct ? ValueRoute::format : ValueRoute::formatDateTime};
    ColumnFormatted formatted;
    auto run = [&] {
        // Built anew in each run, because the resize before a second run can move the text area.
        const ColumnText<Char> out{m_text.data(), m_text.size(), m_offsets.data(), m_outcomes.data()};
        if constexpr (std::is_same_v<Char, char>) {
            formatted = FormatColumnUtf8(values, *m_compiled, options, out);
        } else {
            formatted = FormatColumnUtf16(values, *m_compiled, options, out);
        }
    };
    run();
    // The first run reports the units needed, so the area is resized to that and the column
    // formatted again from the start.
    if (!formatted.fits) {
        m_text.resize(formatted.units);
        run();
    }
}

// The one-value call for each value, watched as the column call watches it.
template <class Char>
void CColumnRoute<Char>::FormatEach(const DayColumn& values)
{
    // Here the area grows by appending, so its size is the end of the text so far and serves as
    // the next offset.
    m_text.clear();
    m_offsets[0] = 0;
    for (std::size_t i = 0; i < values.size; ++i) {
        CAutomationDate value(values.days[i]);
        // Without a status array, the value keeps the status its constructor gave it.
        if (values.statuses != nullptr) {
            value.status = values.statuses[i];
        }
        ValueOutcome& outcome = m_outcomes[i];
        // Caught for each value, so one that raises does not stop the column. An exception from
        // the route or the watched call comes before AppendText, which leaves that value an empty
        // text.
        try {
            const CValueRoute route(value, m_pattern, m_direct);
            FormatOutcome watched = FormatWatched(route);
            AppendText(m_text, watched.text.View());
            // On the zero path Format sees the routine's substitute date.
            std::tm record{};
            // The path decides the outcome first; the watched error counts only where the engine
            // was really called.
            switch (FormatPathOf(route.Formatted(), record)) {
            case FormatPath::emptyText: outcome = {OutcomeKind::nullValue, 0}; break;
            case FormatPath::invalidStatus:
            case FormatPath::noCalendarDate: outcome = {OutcomeKind::invalidText, 0}; break;
            case FormatPath::engine:
                outcome = watched.EngineFailed() ? ValueOutcome{OutcomeKind::refused, watched.error}
                                                 : ValueOutcome{OutcomeKind::formatted, 0};
                break;
            }
        } catch (const COleException& failure) {
            outcome = {OutcomeKind::raised, static_cast<std::int32_t>(failure.m_sc)};
        } catch (const CMemoryException&) {
            outcome = {OutcomeKind::raised, static_cast<std::int32_t>(kStatusOutOfMemory)};
        }
        // Set after a caught exception too, so the offsets stay complete and never decrease.
        m_offsets[i + 1] = static_cast<std::int64_t>(m_text.size());
    }
}

// The member templates are defined only in this file, so a further character type needs its own
// instantiation here.
template class CColumnRoute<char>;
template class CColumnRoute<char16_t>;

}  // namespace quorvane
