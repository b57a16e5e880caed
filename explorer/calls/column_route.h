// A column of values formatted by a pattern given as text, on the route a request names: the
// library's column call (quorvane/column/format_column.h) on the pattern compiled once; for a
// pattern that compiling refuses, each value's own call, so that every text and outcome is the
// one-value call's either way. What qvfmt --file and q.formatColumn run.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include <quorvane/column/format_column.h>

namespace quorvane {

// Char is char (UTF-8) or char16_t (UTF-16). The texts, offsets and outcomes of the last Format
// stay until the next; the areas are kept and grow to what a column needs.
template <class Char>
class CColumnRoute {
public:
    CColumnRoute(std::u16string_view pattern, bool direct);

    // The errno value by which compiling refused the pattern (no value can make it valid); 0 when
    // it compiled.
    int Refusal() const noexcept { return m_refusal; }
    std::u16string_view Pattern() const noexcept { return m_pattern; }

    void Format(const DayColumn& values);

    std::size_t Size() const noexcept { return m_outcomes.size(); }
    std::basic_string_view<Char> Text(std::size_t i) const noexcept
    {
        return {m_text.data() + m_offsets[i], static_cast<std::size_t>(m_offsets[i + 1] - m_offsets[i])};
    }
    const ValueOutcome& Outcome(std::size_t i) const noexcept { return m_outcomes[i]; }
    const Char* TextData() const noexcept { return m_text.data(); }
    const std::int64_t* Offsets() const noexcept { return m_offsets.data(); }
    const ValueOutcome* Outcomes() const noexcept { return m_outcomes.data(); }

private:
    void FormatEach(const DayColumn& values);

    std::u16string m_pattern;
    bool m_direct;
    std::optional<CompiledPattern> m_compiled;
    int m_refusal = 0;
    std::vector<Char> m_text;
    std::vector<std::int64_t> m_offsets;
    std::vector<ValueOutcome> m_outcomes;
};

extern template class CColumnRoute<char>;
extern template class CColumnRoute<char16_t>;

}  // namespace quorvane
