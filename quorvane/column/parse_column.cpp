/*
 * Parses a column of texts by one pattern into day counts, statuses and, when asked for, a failure
 * per row. The pattern is compiled once into a plan that every row and thread reads; the rows are
 * then split into adjacent ranges, and each text is cut out by its offsets, widened if it is
 * UTF-8, and run through the plan. A row writes only its own index of the outputs, so the ranges
 * need no lock. A row that does not read is marked and the rest go on, whereas a pattern without a
 * plan fails the call before any row is written.
 */
#include <quorvane/column/parse_column.h>

#include <algorithm>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include <quorvane/column/internal/workers.h>
#include <quorvane/datetime/internal/parse_plan.h>
#include <quorvane/datetime/internal/parsed_value.h>
#include <quorvane/platform/internal/utf8.h>

namespace quorvane {

namespace {

// Rows per thread below which more threads do not pay.
constexpr std::size_t kRowsPerThread = 1 << 12;

// The UTF-16 form of a UTF-8 text, in a buffer kept from text to text; false with the place of
// the first sequence that is not UTF-8, in UTF-16 units, when it is not.
bool Widen(std::string_view text, std::u16string& wide, std::size_t& badAt)
{
    if (internal::FromUtf8(text, wide)) {
        return true;
    }
    // From here the buffer only counts units: one placeholder per sequence, two from 0x10000 up,
    // where UTF-16 needs a surrogate pair. An ASCII letter, a four-byte sequence and then a bad
    // byte give badAt 3.
    wide.clear();
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t length = 0;
        const std::uint32_t code = internal::DecodeUtf8Sequence(text.data() + at, text.size() - at, length);
        if (length == 0) {
            break;
        }
        wide.append(code >= 0x10000 ? 2 : 1, u'?');
        at += length;
    }
    badAt = wide.size();
    return false;
}

// Holds references only, so the plan and fields must outlive every worker.
struct Rows {
    const internal::ParsePlan& plan;
    const std::tm& fields;
    const ParsedColumn& out;
};

// One text: its value and outcome into row i; true when it read.
bool ParseRow(const Rows& rows, std::u16string_view text, std::size_t i)
{
    // A fresh copy for each row, so that nothing one text sets carries over into the next.
    std::tm time = rows.fields;
    ParseFailure failure;
    const bool read = internal::RunParsePlan(rows.plan, text, time, failure);
    // A text can read and still give no date, when the pattern does not determine one: the row is
    // then null rather than invalid, and still counts as read.
    if (read && rows.plan.determinesDate) {
        CAutomationDate value(0.0);
        internal::SetParsedFields(value, time);
        rows.out.counts[i] = value.status == DateStatus::valid ? value.days : 0.0;
        rows.out.statuses[i] = value.status;
    } else {
        rows.out.counts[i] = 0.0;
        rows.out.statuses[i] = read ? DateStatus::null : DateStatus::invalid;
    }
    // Written for rows that read as well, so no entry keeps what the caller's array held before.
    if (rows.out.failures != nullptr) {
        rows.out.failures[i] = failure;
    }
    return read;
}

template <class Char>
std::size_t ParseRows(const Rows& rows, const TextColumn<Char>& texts, std::size_t begin, std::size_t end)
{
    std::size_t read = 0;
    // Local to the call, so each thread widens into a buffer of its own.
    std::u16string wide;
    for (std::size_t i = begin; i < end; ++i) {
        const auto from = static_cast<std::size_t>(texts.offsets[i]);
        const auto length = static_cast<std::size_t>(texts.offsets[i + 1] - texts.offsets[i]);
        if constexpr (sizeof(Char) == 1) {
            std::size_t badAt = 0;
            if (!Widen(std::string_view(texts.text + from, length), wide, badAt)) {
                // This row never reaches ParseRow, so all its outputs are filled here.
                rows.out.counts[i] = 0.0;
                rows.out.statuses[i] = DateStatus::invalid;
                if (rows.out.failures != nullptr) {
                    ParseFailure failure;
                    failure.reason = ParseFailure::Reason::textNotUtf8;
                    failure.error = std::errc::illegal_byte_sequence;
                    failure.textAt = badAt;
                    rows.out.failures[i] = failure;
                }
                continue;
            }
            read += ParseRow(rows, wide, i) ? 1 : 0;
        } else {
            read += ParseRow(rows, std::u16string_view(texts.text + from, length), i) ? 1 : 0;
        }
    }
    return read;
}

template <class Char>
Result<ColumnParseCounts, ParseFailure> ParseColumn(const TextColumn<Char>& texts,
                                                    const CompiledPattern& pattern, const std::tm& fields,
                                                    const ParsedColumn& out, const ColumnOptions& options)
{
    try {
        internal::ParsePlan plan;
        ParseFailure failure;
        if (!internal::CompileParsePlan(pattern.Text(), plan, failure)) {
            return failure;
        }
        const Rows rows{plan, fields, out};
        const unsigned asked = options.threads == 0 ? internal::ProcessorCount() : options.threads;
        // 10000 rows allow 2 threads however many are asked for; below 8192 rows the caller's
        // thread does it all.
        const std::size_t most = std::max<std::size_t>(1, texts.size / kRowsPerThread);
        const auto threads = static_cast<unsigned>(std::min<std::size_t>(asked, most));
        std::size_t read = 0;
        if (threads <= 1) {
            read = ParseRows(rows, texts, 0, texts.size);
        } else {
            std::vector<std::size_t> reads(threads, 0);
            internal::RunWorkers(threads, [&](unsigned worker) {
                // A range ends where the next begins, so no row is missed or done twice: 10000
                // rows on 3 threads split at 3333 and 6666.
                const std::size_t begin = texts.size * worker / threads;
                const std::size_t end = texts.size * (worker + 1) / threads;
                reads[worker] = ParseRows(rows, texts, begin, end);
            });
            // Summed only after RunWorkers has returned, when every slot is final.
            for (std::size_t n : reads) {
                read += n;
            }
        }
        return ColumnParseCounts{read, texts.size - read};
    } catch (const std::bad_alloc&) {
        ParseFailure failure;
        failure.error = std::errc::not_enough_memory;
        return failure;
    }
}

}  // namespace

Result<ColumnParseCounts, ParseFailure> ParseColumnUtf8(const TextColumn<char>& texts,
                                                        const CompiledPattern& pattern, const std::tm& fields,
                                                        const ParsedColumn& out, const ColumnOptions& options)
{
    return ParseColumn(texts, pattern, fields, out, options);
}

Result<ColumnParseCounts, ParseFailure> ParseColumnUtf16(const TextColumn<char16_t>& texts,
                                                         const CompiledPattern& pattern,
                                                         const std::tm& fields, const ParsedColumn& out,
                                                         const ColumnOptions& options)
{
    return ParseColumn(texts, pattern, fields, out, options);
}

}  // namespace quorvane
