// Formatting a column of date-time values at once: every value's text as the one-value call gives
// it, back to back in one area with n + 1 offsets (the layout of an Apache Arrow string column),
// and an outcome per value.
//
//   const double days[] = {0.0, 2.5, NAN};
//   auto pattern = quorvane::CompiledPattern::Compile(u"%m/%d/%Y %H:%M:%S").value();
//   std::vector<char> text(quorvane::ColumnTextBound(pattern, std::size(days), quorvane::TextEncoding::utf8));
//   std::vector<std::int64_t> offsets(std::size(days) + 1);
//   std::vector<quorvane::ValueOutcome> outcomes(std::size(days));
//   quorvane::ColumnText<char> out{text.data(), text.size(), offsets.data(), outcomes.data()};
//   quorvane::FormatColumnUtf8({days, nullptr, std::size(days)}, pattern, {}, out);
//   // text from offsets[i] to offsets[i + 1]: "12/30/1899 00:00:00", "01/01/1900 12:00:00",
//   // "Invalid DateTime"; outcomes[2].kind == quorvane::OutcomeKind::invalidText
//
// Contract:
// - Value i is CAutomationDate(days[i]) with status statuses[i] (valid for all when statuses is
//   null). Its text and outcome are exactly those of the one-value call of the route: the routine
//   FormatDateTime (quorvane/datetime/zero_date.h; the zero value by its own path) or
//   CAutomationDate::Format, both of which give the engine a capacity of 256 characters. The
//   outcome tells what that call did: formatted (the text, possibly empty), the empty text of a
//   null value, the invalid text, a refusal by the engine with its errno value (the text is then
//   empty, as the one-value call returns it), or a failure the one-value call raises (a status
//   code: E_OUTOFMEMORY for CMemoryException, any other for a COleException carrying it).
// - The texts are UTF-8 (bytes) or UTF-16 (char16_t units); offsets count those units from the
//   area's start: value i is text[offsets[i]] to text[offsets[i + 1]], offsets[0] is 0.
// - Too small an area: the call still fills every offset and outcome, offsets[n] being the units
//   the whole text needs, writes the values that fit (past the last of them the area's contents
//   are unspecified; nothing is written past its capacity), and returns fits == false; called
//   again with an area of offsets[n] units it writes them all. A first call with no area (null,
//   0) thus measures the column. ColumnTextBound gives an area that always fits. Outcomes may be
//   null when the caller wants none.
// - Memory: no heap request per value. One thread writes straight into the area; several format
//   blocks of values into four scratch areas each (about 1 MB of units apiece, a constant per
//   thread whatever the column's length, of which a block touches only what its texts take) and
//   copy each block into place once the blocks before it have told their lengths, so the output
//   is the same for any thread count.
// - errno reads afterwards as the caller left it. The engine's invalid-argument reports are
//   raised for each refused value, as the one-value call raises them.
//
// Thread safety: the call may run on several threads at once on different output areas. With
// threads > 1 it starts up to that many threads of its own and waits for them; on a build without
// threads (WebAssembly) it runs on the caller's thread alone, with the same output.
//
// In the library Quorvane::column.
#pragma once

#include <cstddef>
#include <cstdint>

#include <quorvane/column/compiled_pattern.h>
#include <quorvane/datetime/automation_date.h>

namespace quorvane {

// The one-value call a column's values go through.
enum class ValueRoute : std::uint8_t {
    formatDateTime,  // the routine FormatDateTime, the zero value by its own path
    format,          // CAutomationDate::Format, which formats the zero value as any other
};

enum class TextEncoding : std::uint8_t { utf8, utf16 };

enum class OutcomeKind : std::uint8_t {
    formatted,    // the engine's text (or the zero path's), possibly empty
    nullValue,    // a null value: the empty text
    invalidText,  // an invalid value or a day count without a calendar date: the invalid text
    refused,      // the engine refused: empty text, `code` the errno value (EINVAL, ERANGE, ...)
    raised,       // the one-value call raises: `code` the status code, no text
};

struct ValueOutcome {
    OutcomeKind kind;
    std::int32_t code;  // refused: the errno value; raised: the status code; otherwise 0

    friend bool operator==(const ValueOutcome& a, const ValueOutcome& b) noexcept
    {
        return a.kind == b.kind && a.code == b.code;
    }
    friend bool operator!=(const ValueOutcome& a, const ValueOutcome& b) noexcept { return !(a == b); }
};

// The values: `size` day counts and, unless null, a status for each.
struct DayColumn {
    const double* days;
    const DateStatus* statuses;
    std::size_t size;
};

// Where the texts go: `capacity` units at `text`, `size + 1` offsets and, unless null, `size`
// outcomes.
template <class Char>
struct ColumnText {
    Char* text;
    std::size_t capacity;
    std::int64_t* offsets;
    ValueOutcome* outcomes;
};

struct ColumnOptions {
    ValueRoute route = ValueRoute::formatDateTime;
    // Threads to split the work over; 0 takes one per processor. The output is the same for any.
    unsigned threads = 1;
};

struct ColumnFormatted {
    std::size_t units;  // offsets[n]: the units the whole text takes
    bool fits;          // every text was written; false when the area was too small
};

ColumnFormatted FormatColumnUtf8(const DayColumn& values, const CompiledPattern& pattern,
                                 const ColumnOptions& options, const ColumnText<char>& out);
ColumnFormatted FormatColumnUtf16(const DayColumn& values, const CompiledPattern& pattern,
                                  const ColumnOptions& options, const ColumnText<char16_t>& out);

// An area size, in units of `encoding`, that holds the texts of any `count` values by the pattern
// on either route: `count` times the longest text one value can give (with the current invalid
// text), so it may be well above what a column needs.
std::size_t ColumnTextBound(const CompiledPattern& pattern, std::size_t count, TextEncoding encoding);

}  // namespace quorvane
