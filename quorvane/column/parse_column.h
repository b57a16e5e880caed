// Day counts from a column of texts, each read by one pattern as ParseValue reads it
// (quorvane/datetime/parse_value.h), with an outcome per text.
//
//   const char text[] = "12/29/1900 23:59:5902/29/1900 00:00:00";
//   const std::int64_t offsets[] = {0, 19, 38};
//   auto pattern = quorvane::CompiledPattern::Compile(u"%m/%d/%Y %H:%M:%S").value();
//   double counts[2];
//   quorvane::DateStatus statuses[2];
//   quorvane::ParseFailure failures[2];
//   quorvane::ParseColumnUtf8({text, offsets, 2}, pattern, {}, {counts, statuses, failures}, {});
//   // counts[0] 364.99998842592592..., statuses[0] valid; statuses[1] invalid, failures[1] noSuchDay
//   // at 3 (1900 has no February 29)
//
// Contract:
// - Text i runs from text[offsets[i]] to text[offsets[i + 1]] (the layout of an Apache Arrow
//   string column), in UTF-8 bytes or UTF-16 units. It is read by the pattern's text as
//   ParseValue(text, pattern.Text(), fields) reads it: statuses[i] is the value's status (valid,
//   or invalid where SetFields refuses the fields read) and counts[i] its day count, 0 where the
//   status is not valid; a pattern that determines no date gives every row the status null.
// - A text that does not read: status invalid, count 0, and in failures[i] (when failures is not
//   null) why, its places in UTF-16 units from the text's start (a UTF-8 text is read as its
//   UTF-16 form; one that is not UTF-8 fails with textNotUtf8 where its first bad sequence
//   begins). failures[i].reason is none for a text that reads.
// - A pattern the parser refuses (a check of the pattern, as ParseTimeFields refuses it) is the
//   call's failure, and nothing is written. The pattern is checked once, not per text.
// - `fields` gives the fields that a text does not determine (the time of day of "%m/%d/%Y").
// - No heap request per text beyond a UTF-8 text's conversion buffer, which grows to the longest
//   text; errno is untouched, and no invalid-argument report is raised for a text.
//
// Thread safety: as FormatColumnUtf8 (quorvane/column/format_column.h): with options.threads > 1
// the rows are split over threads of the call's own, with the same output; options.route plays no
// part.
//
// In the library Quorvane::column.
#pragma once

#include <cstddef>
#include <cstdint>
#include <ctime>

#include <quorvane/column/compiled_pattern.h>
#include <quorvane/column/format_column.h>
#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/parse_fields.h>
#include <quorvane/result.h>

namespace quorvane {

template <class Char>
struct TextColumn {
    const Char* text;
    const std::int64_t* offsets;  // size + 1 of them
    std::size_t size;
};

// Where the values go: `size` day counts and statuses, and unless null `size` failures.
struct ParsedColumn {
    double* counts;
    DateStatus* statuses;
    ParseFailure* failures;
};

// How many texts read (whatever their value's status) and how many did not.
struct ColumnParseCounts {
    std::size_t read;
    std::size_t refused;
};

Result<ColumnParseCounts, ParseFailure> ParseColumnUtf8(const TextColumn<char>& texts,
                                                        const CompiledPattern& pattern, const std::tm& fields,
                                                        const ParsedColumn& out,
                                                        const ColumnOptions& options);
Result<ColumnParseCounts, ParseFailure> ParseColumnUtf16(const TextColumn<char16_t>& texts,
                                                         const CompiledPattern& pattern,
                                                         const std::tm& fields, const ParsedColumn& out,
                                                         const ColumnOptions& options);

}  // namespace quorvane
