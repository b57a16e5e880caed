#include "qvfmt/file_mode.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "explorer/calls/column_route.h"
#include "explorer/explain/refusal_reason.h"
#include "explorer/protocol/column_line.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/failure_names.h"
#include "explorer/vocabulary/integer_text.h"
#include "explorer/vocabulary/shown_text.h"
#include "qvfmt/input_file.h"

namespace quorvane {

namespace {

constexpr std::size_t kReadBytes = std::size_t{256} * 1024;

// What failed for a value, as the value mode says it: an errno name and why the engine refused, or
// the failure raised; empty when nothing did.
std::string Failure(const ValueOutcome& outcome, const CAutomationDate& value,
                    const CColumnRoute<char>& column, bool direct)
{
    switch (outcome.kind) {
    case OutcomeKind::refused: {
        std::string text = ErrnoName(outcome.code);
        if (std::string why = RouteRefusalText(value, column.Pattern(), direct, outcome.code); !why.empty()) {
            text += ": ";
            text += why;
        }
        return text;
    }
    case OutcomeKind::raised:
        return outcome.code == static_cast<std::int32_t>(kStatusOutOfMemory)
                   ? std::string(kMemoryExceptionName)
                   : OleExceptionText(static_cast<StatusCode>(outcome.code));
    case OutcomeKind::formatted:
    case OutcomeKind::nullValue:
    case OutcomeKind::invalidText: break;
    }
    return {};
}

// The lines of a block: taken one by one, answered together, each pattern's texts by one column
// call for at most kSliceLines of them, so that the texts' areas stay small.
class CFileFilter {
public:
    static constexpr std::size_t kSliceLines = 8192;

    CFileFilter(const CommandLine& command, COutputBlock& output, COutputBlock& errors)
        : m_output(output), m_errors(errors)
    {
        m_direct = command.value.direct;
        m_columns.reserve(command.patterns.size());
        for (const std::u16string& pattern : command.patterns) {
            m_columns.emplace_back(pattern, command.value.direct);
            if (int refusal = m_columns.back().Refusal(); refusal != 0) {
                // Why, for any value that has a calendar date: the pattern alone decides it.
                std::string why = RouteRefusalText(CAutomationDate(2.0), pattern, true, refusal);
                Say("pattern " + QuotedText(pattern) + ": " + ErrnoName(refusal) + (why.empty() ? "" : ": ") +
                    why + ", for every value");
            }
        }
    }

    // A whole line, without its line feed; it must stay in place until Answer.
    void Take(std::string_view line)
    {
        CAutomationDate value(0.0);
        const ColumnLine kind = ReadColumnLine(line, m_lineNumber + m_lines.size() == 0, value);
        m_lines.push_back({line, kind});
        m_days.push_back(value.days);
        m_statuses.push_back(value.status);
        m_plain = m_plain && kind == ColumnLine::value;
    }

    // A line longer than the bound, which is not kept.
    void TakeTooLong()
    {
        m_lines.push_back({{}, ColumnLine::tooLong});
        m_days.push_back(0.0);
        m_statuses.push_back(DateStatus::valid);
        m_plain = false;
    }

    // Writes the answers of the lines taken, in order, with their messages.
    void Answer()
    {
        for (std::size_t first = 0; first < m_lines.size(); first += kSliceLines) {
            AnswerSlice(first, std::min(m_lines.size() - first, kSliceLines));
        }
        m_lineNumber += m_lines.size();
        m_lines.clear();
        m_days.clear();
        m_statuses.clear();
        m_plain = true;
    }

    int Status() const noexcept { return m_said ? 1 : 0; }

private:
    struct Line {
        std::string_view text;
        ColumnLine kind;
    };

    void AnswerSlice(std::size_t first, std::size_t count)
    {
        const DayColumn values{m_days.data() + first, m_statuses.data() + first, count};
        bool failed = !m_plain;
        for (CColumnRoute<char>& column : m_columns) {
            column.Format(values);
            for (std::size_t i = 0; i < count && !failed; ++i) {
                failed = column.Outcome(i).kind == OutcomeKind::refused ||
                         column.Outcome(i).kind == OutcomeKind::raised;
            }
        }
        if (!failed) {
            WritePlain(count);
            return;
        }
        for (std::size_t i = 0; i < count; ++i) {
            AnswerLine(first + i, i);
        }
    }

    // Lines that all hold a value whose calls all went well: each line's texts copied straight in.
    void WritePlain(std::size_t count)
    {
        std::string& out = m_output.Text();
        std::size_t size = out.size() + count * m_columns.size();
        for (const CColumnRoute<char>& column : m_columns) {
            size += static_cast<std::size_t>(column.Offsets()[count]);
        }
        std::size_t at = out.size();
        out.resize(size);
        char* to = out.data();
        for (std::size_t i = 0; i < count; ++i) {
            for (std::size_t p = 0; p < m_columns.size(); ++p) {
                const std::string_view text = m_columns[p].Text(i);
                std::memcpy(to + at, text.data(), text.size());
                at += text.size();
                to[at++] = p + 1 == m_columns.size() ? '\n' : '\t';
            }
        }
        m_output.Commit();
    }

    // One line of a slice, and what it has to say.
    void AnswerLine(std::size_t line, std::size_t i)
    {
        const Line& taken = m_lines[line];
        const bool formatted = taken.kind == ColumnLine::value || taken.kind == ColumnLine::refusedDate;
        std::string& out = m_output.Text();
        for (std::size_t p = 0; p < m_columns.size(); ++p) {
            if (formatted) {
                out += m_columns[p].Text(i);
            }
            out += p + 1 == m_columns.size() ? '\n' : '\t';
        }
        m_output.Commit();
        const std::uint64_t number = m_lineNumber + line + 1;
        if (taken.kind != ColumnLine::value) {
            SayOfLine(number, ColumnLineProblem(taken.kind, taken.text));
        }
        if (!formatted) {
            return;
        }
        for (const CColumnRoute<char>& column : m_columns) {
            // A pattern refused for every value was said once.
            if (column.Refusal() != 0) {
                continue;
            }
            CAutomationDate value(m_days[line]);
            value.status = m_statuses[line];
            if (std::string failure = Failure(column.Outcome(i), value, column, m_direct); !failure.empty()) {
                SayOfLine(number, "pattern " + QuotedText(column.Pattern()) + ": " + failure);
            }
        }
    }

    // A message goes to standard error after the output before it, so that the two read in order.
    void Say(const std::string& message)
    {
        m_output.Flush();
        m_errors.Append("qvfmt: " + message + "\n");
        m_errors.Flush();
        m_said = true;
    }
    void SayOfLine(std::uint64_t number, const std::string& message)
    {
        Say("line " + IntegerText(number) + ": " + message);
    }

    COutputBlock& m_output;
    COutputBlock& m_errors;
    std::vector<CColumnRoute<char>> m_columns;
    std::vector<Line> m_lines;
    std::vector<double> m_days;
    std::vector<DateStatus> m_statuses;
    std::uint64_t m_lineNumber = 0;  // lines answered before the block
    bool m_plain = true;             // every line of the block holds a value that SetFields took
    bool m_direct = false;
    bool m_said = false;
};

}  // namespace

int RunFileMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors)
{
    if (command.file != u"-") {
        std::string failure;
        if (!OpenAsStandardInput(command.file, failure)) {
            errors.Append("qvfmt: " + QuotedText(command.file) + " cannot be opened: " + failure + "\n");
            return 1;
        }
    }
    CFileFilter filter(command, output, errors);
    // The input: the unfinished line runs from `begin` to `end`; bytes before `scanned` hold no line
    // feed. A line over the bound is dropped as it arrives, so the buffer never grows.
    const std::unique_ptr<char[]> buffer(new char[kReadBytes + kColumnLineBound + 2]);
    std::size_t begin = 0;
    std::size_t scanned = 0;
    std::size_t end = 0;
    bool skipping = false;
    for (;;) {
        if (!IsStandardInputReady() && !output.Flush()) {
            return 1;
        }
        std::memmove(buffer.get(), buffer.get() + begin, end - begin);
        end -= begin;
        scanned -= begin;
        begin = 0;
        std::string failure;
        std::ptrdiff_t count = ReadStandardInput(buffer.get() + end, kReadBytes, &failure);
        if (count < 0) {
            filter.Answer();
            output.Flush();
            errors.Append("qvfmt: " +
                          (command.file == u"-" ? std::string("standard input") : QuotedText(command.file)) +
                          " cannot be read: " + failure + "\n");
            return 1;
        }
        if (count == 0) {
            break;
        }
        end += static_cast<std::size_t>(count);
        // Only the bytes just read are searched, so the reading stays linear however the input
        // arrives.
        while (const void* found = std::memchr(buffer.get() + scanned, '\n', end - scanned)) {
            const std::size_t newline =
                static_cast<std::size_t>(static_cast<const char*>(found) - buffer.get());
            if (skipping || newline - begin > kColumnLineBound + 1) {
                filter.TakeTooLong();
                skipping = false;
            } else {
                filter.Take(std::string_view(buffer.get() + begin, newline - begin));
            }
            begin = scanned = newline + 1;
        }
        scanned = end;
        filter.Answer();
        if (skipping || end - begin > kColumnLineBound + 1) {
            skipping = true;
            begin = scanned = end;
        }
        if (output.Failed()) {
            return 1;
        }
    }
    // A last line without its line feed.
    if (skipping) {
        filter.TakeTooLong();
    } else if (begin < end) {
        filter.Take(std::string_view(buffer.get() + begin, end - begin));
    }
    filter.Answer();
    return output.Flush() ? filter.Status() : 1;
}

}  // namespace quorvane
