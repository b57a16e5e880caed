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
// {"text", "status", "days"}: "days" is written so that it reads back to the same double: the
// shortest decimal form, or the strings "nan", "inf", "-inf" and "-0" that the input takes for the
// counts a JSON number cannot carry.
void AppendValueReply(std::string& out, std::u16string_view text, DateStatus status, double days);
// {"exception": "COleException", "scode"} and {"exception": "CMemoryException"}
void AppendOleExceptionReply(std::string& out, StatusCode code);
void AppendMemoryExceptionReply(std::string& out);
// {"error"}
void AppendErrorReply(std::string& out, std::string_view message);

}  // namespace quorvane
