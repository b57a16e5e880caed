// Writing the batch mode's JSON replies. Strings are UTF-16 code units; every non-ASCII and every
// control code unit is written as \uXXXX, so the output is plain ASCII.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include <quorvane/platform/failure.h>
#include "explorer/calls/engine_call.h"

namespace quorvane {

// A JSON string of the code units, quotes included.
void AppendJsonString(std::string& out, std::u16string_view text);

// The same for UTF-8 text, such as messages; a byte that is not part of valid UTF-8 shows as
// U+FFFD.
void AppendJsonUtf8String(std::string& out, std::string_view text);

void AppendDecimal(std::string& out, std::uint64_t value);

// errno as a reply gives it: null when 0, else its name as a string ("EINVAL").
void AppendErrnoValue(std::string& out, int error);

// One reply line each, line feed included.
void AppendEngineReply(std::string& out, const EngineOutcome& outcome);
void AppendTextReply(std::string& out, std::u16string_view text);
// "days" is written so that it reads back to the same double: the shortest decimal form, or the
// strings "nan", "inf", "-inf" and "-0" that the input takes for the counts a JSON number cannot
// carry.
void AppendValueReply(std::string& out, std::u16string_view text, std::string_view status, double days);
void AppendOleExceptionReply(std::string& out, StatusCode code);
void AppendMemoryExceptionReply(std::string& out);
void AppendErrorReply(std::string& out, std::string_view message);

}  // namespace quorvane
