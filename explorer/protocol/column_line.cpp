/*
 * Turns a line of text into an automation date, and words the message for a line that gives none.
 * ReadColumnLine trims the caller's view, tries the text as a day count and then as a civil date,
 * and has BuildValue make the value. ColumnLineProblem works from the returned kind and the
 * trimmed line alone, so nothing is kept between the two calls.
 */
#include "explorer/protocol/column_line.h"

#include <initializer_list>

#include "explorer/calls/value_routes.h"
#include "explorer/explain/date_refusal.h"
#include "explorer/protocol/batch_session.h"
#include "explorer/vocabulary/civil_text.h"
#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/integer_text.h"
#include "explorer/vocabulary/shown_text.h"

namespace quorvane {

ColumnLine ReadColumnLine(std::string_view& line, bool first, CAutomationDate& value)
{
    if (first) {
        line = WithoutByteOrderMark(line);
    }
    if (line.ends_with('\r')) {
        line.remove_suffix(1);
    }
    // Measured after the trimming: 4096 bytes and a CR still pass.
    if (line.size() > kColumnLineBound) {
        return ColumnLine::tooLong;
    }
    ValueRequest request;
    if (std::optional<double> days = ParseDayCount(line)) {
        request.source = ValueRequest::Source::days;
        request.days = *days;
    } else if (ReadCivilText(line, request.date)) {
        request.source = ValueRequest::Source::date;
    } else {
        return ColumnLine::notValue;
    }
    bool refused = false;
    value = BuildValue(request, &refused);
    return refused ? ColumnLine::refusedDate : ColumnLine::value;
}

namespace {

// The pieces one after another. (GCC 12 for 32-bit Windows warns wrongly of the copies that adding
// literals to strings makes here.)
std::string Joined(std::initializer_list<std::string_view> pieces)
{
    std::size_t size = 0;
    for (std::string_view piece : pieces) {
        size += piece.size();
    }
    std::string text;
    text.reserve(size);
    for (std::string_view piece : pieces) {
        text.append(piece.data(), piece.size());
    }
    return text;
}

}  // namespace

std::string ColumnLineProblem(ColumnLine kind, std::string_view line)
{
    switch (kind) {
    case ColumnLine::value: break;
    case ColumnLine::refusedDate: {
        CivilFields fields{};
        // The result needs no check: a line is classed as refusedDate only after ReadCivilText has
        // accepted it, so the same line fills the fields again.
        ReadCivilText(line, fields);
        // Temporaries made in the list live until the whole expression is done, by which time
        // Joined has copied their bytes.
        return Joined({"SetFields refuses the date ", ShownBytes(line), ": ", DateRefusalText(fields),
                       "; the value is invalid"});
    }
    case ColumnLine::notValue:
        return Joined({"'", ShownBytes(line), "' is neither a day count nor a date \"YYYY-MM-DD HH:MM:SS\""});
    case ColumnLine::tooLong:
        return Joined({"the line is longer than the bound of ", IntegerText(kColumnLineBound), " bytes"});
    }
    return {};
}

}  // namespace quorvane
