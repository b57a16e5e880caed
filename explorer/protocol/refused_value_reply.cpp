/*
 * Replaces the two nulls at the end of a value reply with errno's name and the refusal's reason,
 * or leaves the reply alone when there is no reason to give.
 */
#include "explorer/protocol/refused_value_reply.h"

#include "explorer/explain/refusal_reason.h"
#include "explorer/json/writer.h"
#include "explorer/protocol/replies.h"
#include "explorer/vocabulary/errno_names.h"

namespace quorvane {

void AmendRefusedValueReply(std::string& out, const CAutomationDate& value, std::u16string_view pattern,
                            bool direct, int error)
{
    const std::string reason = RouteRefusalText(value, pattern, direct, error);
    if (reason.empty()) {
        return;
    }
    // Cuts the closing brace and line feed too, so both are written again below.
    out.resize(out.size() - kValueReplyEnd.size());
    out += R"(,"errno":)";
    AppendJsonUtf8String(out, ErrnoName(error));
    out += R"(,"reason":)";
    AppendJsonUtf8String(out, reason);
    out += "}\n";
}

}  // namespace quorvane
