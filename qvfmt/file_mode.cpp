#include "qvfmt/file_mode.h"

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <quorvane/platform/internal/utf8.h>
#include "explorer/calls/value_routes.h"
#include "explorer/protocol/batch_session.h"
#include "explorer/vocabulary/civil_text.h"
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/failure_names.h"
#include "explorer/vocabulary/integer_text.h"
#include "explorer/vocabulary/shown_text.h"
#include "qvfmt/input_file.h"

namespace quorvane {

namespace {

constexpr std::size_t kReadBytes = std::size_t{256} * 1024;

// What a line holds.
enum class LineKind : unsigned char { value, refusedDate, notValue, tooLong };

// The value of a line: a day count as --days reads it, else a date as --date reads it, made into
// a value as the value mode makes it.
LineKind ReadLineValue(std::string_view text, CAutomationDate& value)
{
    ValueRequest request;
    if (std::optional<double> days = ParseDayCount(text)) {
        request.source = ValueRequest::Source::days;
        request.days = *days;
    } else if (ReadCivilText(text, request.date)) {
        request.source = ValueRequest::Source::date;
    } else {
        return LineKind::notValue;
    }
    bool refused = false;
    value = BuildValue(request, &refused);
    return refused ? LineKind::refusedDate : LineKind::value;
}

// One pattern's texts for a block of values, by the route of the command.
class CPatternColumn {
public:
    CPatternColumn(std::u16string_view pattern, bool direct) : m_pattern(pattern), m_direct(direct) {}

    // The errno by which the pattern is refused for every value; 0 when it is not.
    int Refusal() const noexcept { return 0; }

    void Format(const std::vector<CAutomationDate>& values)
    {
        m_texts.clear();
        m_offsets.assign(1, 0);
        m_failures.clear();
        for (const CAutomationDate& value : values) {
            std::string failure;
            try {
                FormatOutcome outcome = FormatWatched(value, m_pattern, m_direct);
                m_texts += internal::ToUtf8(outcome.text.View());
                if (outcome.EngineFailed()) {
                    failure = ErrnoName(outcome.error);
                }
            } catch (const COleException& raised) {
                failure = OleExceptionText(raised.m_sc);
            } catch (const CMemoryException&) {
                failure = kMemoryExceptionName;
            }
            m_offsets.push_back(m_texts.size());
            m_failures.push_back(std::move(failure));
        }
    }

    std::string_view Text(std::size_t i) const
    {
        return std::string_view(m_texts).substr(m_offsets[i], m_offsets[i + 1] - m_offsets[i]);
    }
    // What failed for the value: an errno name or the failure raised; empty when nothing did.
    const std::string& Failure(std::size_t i) const { return m_failures[i]; }
    const std::u16string& Pattern() const noexcept { return m_pattern; }

private:
    std::u16string m_pattern;
    bool m_direct;
    std::string m_texts;
    std::vector<std::size_t> m_offsets;
    std::vector<std::string> m_failures;
};

// The lines of a block: taken one by one, answered together.
class CFileFilter {
public:
    CFileFilter(const CommandLine& command, COutputBlock& output, COutputBlock& errors)
        : m_output(output), m_errors(errors)
    {
        m_columns.reserve(command.patterns.size());
        for (const std::u16string& pattern : command.patterns) {
            m_columns.emplace_back(pattern, command.value.direct);
            if (int refusal = m_columns.back().Refusal(); refusal != 0) {
                Say("pattern " + QuotedText(pattern) + ": " + ErrnoName(refusal) + ", for every value");
            }
        }
    }

    // A whole line, without its line feed; it must stay in place until Answer.
    void Take(std::string_view line)
    {
        if (m_lineNumber + m_lines.size() == 0) {
            line = WithoutByteOrderMark(line);
        }
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        CAutomationDate value(0.0);
        LineKind kind = ReadLineValue(line, value);
        m_lines.push_back({line, kind});
        m_values.push_back(value);
    }

    // A line longer than the bound, which is not kept.
    void TakeTooLong()
    {
        m_lines.push_back({{}, LineKind::tooLong});
        m_values.emplace_back(0.0);
    }

    // Writes the answers of the lines taken, in order, with their messages.
    void Answer()
    {
        if (m_lines.empty()) {
            return;
        }
        for (CPatternColumn& column : m_columns) {
            column.Format(m_values);
        }
        std::string& out = m_output.Text();
        for (std::size_t i = 0; i < m_lines.size(); ++i) {
            const Line& line = m_lines[i];
            const bool formatted = line.kind == LineKind::value || line.kind == LineKind::refusedDate;
            for (std::size_t p = 0; p < m_columns.size(); ++p) {
                if (formatted) {
                    out += m_columns[p].Text(i);
                }
                out += p + 1 == m_columns.size() ? '\n' : '\t';
            }
            m_output.Commit();
            std::uint64_t number = m_lineNumber + i + 1;
            switch (line.kind) {
            case LineKind::value: break;
            case LineKind::refusedDate:
                SayOfLine(number,
                          "SetFields refuses the date " + ShownBytes(line.text) + ": the value is invalid");
                break;
            case LineKind::notValue:
                SayOfLine(number, "'" + ShownBytes(line.text) +
                                      "' is neither a day count nor a date \"YYYY-MM-DD HH:MM:SS\"");
                break;
            case LineKind::tooLong:
                SayOfLine(number,
                          "the line is longer than the bound of " + IntegerText(kFileLineBound) + " bytes");
                break;
            }
            if (formatted) {
                for (const CPatternColumn& column : m_columns) {
                    if (!column.Failure(i).empty() && column.Refusal() == 0) {
                        SayOfLine(number,
                                  "pattern " + QuotedText(column.Pattern()) + ": " + column.Failure(i));
                    }
                }
            }
        }
        m_lineNumber += m_lines.size();
        m_lines.clear();
        m_values.clear();
    }

    int Status() const noexcept { return m_said ? 1 : 0; }

private:
    struct Line {
        std::string_view text;
        LineKind kind;
    };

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
    std::vector<CPatternColumn> m_columns;
    std::vector<Line> m_lines;
    std::vector<CAutomationDate> m_values;
    std::uint64_t m_lineNumber = 0;  // lines answered before the block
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
    const std::unique_ptr<char[]> buffer(new char[kReadBytes + kFileLineBound + 1]);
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
            if (skipping || newline - begin > kFileLineBound) {
                filter.TakeTooLong();
                skipping = false;
            } else {
                filter.Take(std::string_view(buffer.get() + begin, newline - begin));
            }
            begin = scanned = newline + 1;
        }
        scanned = end;
        filter.Answer();
        if (skipping || end - begin > kFileLineBound) {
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
