// The batch mode's reply lines, one JSON object each, line feed included (json/writer.h writes
// them).
#pragma once

#include <ctime>
#include <string>
#include <string_view>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/parse_fields.h>
#include <quorvane/platform/failure.h>
#include "explorer/calls/engine_call.h"
#include "explorer/json/writer.h"

namespace quorvane {

// errno as a reply gives it: null when 0, else its name as a string ("EINVAL").
void WriteErrno(CJsonWriter& json, int error);

// {"text", "result", "errno", "reports"}
void AppendEngineReply(std::string& out, const EngineOutcome& outcome);
// {"text"}
void AppendTextReply(std::string& out, std::u16string_view text);
// {"text", "status", "days", "errno": null, "reason": null}, for a value whose route took the
// engine's call or did not call it: "days" is written so that it reads back to the same double:
// the shortest decimal form, or the strings "nan", "inf", "-inf" and "-0" that the input takes for
// the counts a JSON number cannot carry. A refused call: AmendRefusedValueReply.
void AppendValueReply(std::string& out, std::u16string_view text, DateStatus status, double days);
// How AppendValueReply ends the reply, line feed included.
inline constexpr std::string_view kValueReplyEnd = R"(,"errno":null,"reason":null})"
                                                   "\n";
// {"tm": [the nine fields], "days", "status"}: a text read back, and the value its date makes;
// "days" and "status" null when there is no value (the pattern names no date). "days" as above.
void AppendParsedReply(std::string& out, const std::tm& time, const CAutomationDate* value);
// {"tm": null, "errno", "text_at", "pattern_at", "reason"}: a text that does not read, the places
// in UTF-16 units from 0.
void AppendParseFailureReply(std::string& out, const ParseFailure& failure);
// {"exception": "COleException", "scode"} and {"exception": "CMemoryException"}
void AppendOleExceptionReply(std::string& out, StatusCode code);
void AppendMemoryExceptionReply(std::string& out);
// {"error"}
void AppendErrorReply(std::string& out, std::string_view message);

}  // namespace quorvane
