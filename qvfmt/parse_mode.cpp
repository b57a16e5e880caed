#include "qvfmt/parse_mode.h"

#include <quorvane/datetime/parse_value.h>
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/integer_text.h"
#include "explorer/vocabulary/shown_text.h"
#include "explorer/vocabulary/status_names.h"
#include "explorer/vocabulary/time_fields.h"

namespace quorvane {

namespace {

// The characters a terminal shows for UTF-8 text: one per character, that is per byte that does
// not continue a sequence.
std::size_t ShownWidth(std::string_view shown)
{
    std::size_t width = 0;
    for (char byte : shown) {
        width += (static_cast<unsigned char>(byte) & 0xC0) != 0x80 ? 1 : 0;
    }
    return width;
}

// "  12/29/1900 7:59:59\n             ^ text at 11\n": the text as messages show it, and a caret
// under the place, which is counted in UTF-16 units.
void AppendMarked(std::string& out, std::u16string_view text, std::size_t at, std::string_view what)
{
    const std::size_t place = at < text.size() ? at : text.size();
    out += "  ";
    out += ShownText(text);
    out += "\n  ";
    out.append(ShownWidth(ShownText(text.substr(0, place))), ' ');
    out += "^ ";
    out += what;
    out += " at ";
    AppendInteger(out, at);
    out += '\n';
}

}  // namespace

int RunParseMode(const CommandLine& command, COutputBlock& output, COutputBlock& errors)
{
    int status = 0;
    bool first = true;
    for (const std::u16string& pattern : command.patterns) {
        const auto read = ParseValue(command.text, pattern);
        if (!read) {
            // After the blocks before it, so that the two streams read in order.
            const ParseFailure& failure = read.failure();
            std::string message = "qvfmt: text " + QuotedText(command.text) + " does not read by pattern " +
                                  QuotedText(pattern) + ": " + ParseFailureText(failure) + " (" +
                                  ErrnoName(static_cast<int>(failure.error)) + ")\n";
            AppendMarked(message, command.text, failure.textAt, "text");
            AppendMarked(message, pattern, failure.patternAt, "pattern");
            output.Flush();
            errors.Append(message);
            errors.Flush();
            status = 1;
            continue;
        }
        std::string& out = output.Text();
        if (!first) {
            out += '\n';
        }
        first = false;
        out += RecordText(read->time);
        out += '\n';
        if (read->hasDate) {
            out += "days " + DayCountText(read->value.days) + ", status ";
            out += StatusName(read->value.status);
            out += '\n';
        } else {
            out += "no value: the pattern names no date\n";
        }
        output.Commit();
    }
    return status;
}

}  // namespace quorvane
