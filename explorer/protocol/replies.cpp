/*
 * Builds the batch replies, each a JSON object followed by a line feed. The functions run a
 * CJsonWriter over the caller's string, so keys appear in the order of the calls and earlier
 * content stays as it is. WriteErrno and WriteDayCount write a value only, and so must come right
 * after the Key call that names it.
 */
#include "explorer/protocol/replies.h"

#include "explorer/vocabulary/day_count.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/failure_names.h"
#include "explorer/vocabulary/status_names.h"
#include "explorer/vocabulary/time_fields.h"

namespace quorvane {

namespace {

// Words go in quotes; -0 too, since many JSON readers turn the number -0 into the integer 0.
void WriteDayCount(CJsonWriter& json, double days)
{
    const std::string count = DayCountText(days);
    // The text itself decides the form: 2.5 goes out as the number 2.5, a NaN as the string "nan".
    if (ParseDayWord(count)) {
        json.Utf8(count);
    } else {
        json.Number(count);
    }
}

}  // namespace

void WriteErrno(CJsonWriter& json, int error)
{
    if (error == 0) {
        json.Null();
    } else {
        json.Utf8(ErrnoName(error));
    }
}

void AppendEngineReply(std::string& out, const EngineOutcome& outcome)
{
    CJsonWriter json(out);
    json.Object().Key("text").String(outcome.text).Key("result").Integer(outcome.result).Key("errno");
    WriteErrno(json, outcome.error);
    json.Key("reports").Integer(outcome.reports).End();
    out += '\n';
}

void AppendTextReply(std::string& out, std::u16string_view text)
{
    CJsonWriter(out).Object().Key("text").String(text).End();
    out += '\n';
}

void AppendValueReply(std::string& out, std::u16string_view text, DateStatus status, double days)
{
    // This object is not closed with End: kValueReplyEnd brings its own comma, the last two keys
    // and the brace. The writer does not know of them, so it must not be used after that.
    CJsonWriter json(out);
    json.Object().Key("text").String(text).Key("status").Utf8(StatusName(status)).Key("days");
    WriteDayCount(json, days);
    // The end in one piece: the batch's pace is that of the lines that the engine takes.
    out += kValueReplyEnd;
}

void AppendParsedReply(std::string& out, const std::tm& time, const CAutomationDate* value)
{
    CJsonWriter json(out);
    json.Object().Key("tm").Array();
    for (const TimeField& field : kTimeFields) {
        // The order of kTimeFields is the order of the array's elements.
        json.Integer(time.*field.member);
    }
    json.End().Key("days");
    // Both branches write the same keys, so a reader finds "days" and "status" whether or not
    // there is a value.
    if (value != nullptr) {
        WriteDayCount(json, value->days);
        json.Key("status").Utf8(StatusName(value->status));
    } else {
        json.Null().Key("status").Null();
    }
    json.End();
    out += '\n';
}

void AppendParseFailureReply(std::string& out, const ParseFailure& failure)
{
    CJsonWriter json(out);
    json.Object().Key("tm").Null().Key("errno");
    WriteErrno(json, static_cast<int>(failure.error));
    json.Key("text_at").Integer(failure.textAt).Key("pattern_at").Integer(failure.patternAt);
    json.Key("reason").Utf8(ParseFailureText(failure)).End();
    out += '\n';
}

void AppendOleExceptionReply(std::string& out, StatusCode code)
{
    CJsonWriter(out)
        .Object()
        .Key("exception")
        .Utf8(kOleExceptionName)
        .Key("scode")
        .Utf8(FormatStatusCode(code))
        .End();
    out += '\n';
}

void AppendMemoryExceptionReply(std::string& out)
{
    CJsonWriter(out).Object().Key("exception").Utf8(kMemoryExceptionName).End();
    out += '\n';
}

void AppendErrorReply(std::string& out, std::string_view message)
{
    CJsonWriter(out).Object().Key("error").Utf8(message).End();
    out += '\n';
}

}  // namespace quorvane
