// The batch mode's reply lines, one JSON object each, line feed included (json/writer.h writes
// them).
#pragma once

#include <string>
#include <string_view>

#include <quorvane/datetime/automation_date.h>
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
// {"exception": "COleException", "scode"} and {"exception": "CMemoryException"}
void AppendOleExceptionReply(std::string& out, StatusCode code);
void AppendMemoryExceptionReply(std::string& out);
// {"error"}
void AppendErrorReply(std::string& out, std::string_view message);

}  // namespace quorvane
