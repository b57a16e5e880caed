#include "explorer/explain/page_session.h"

#include <cstdio>

#include <quorvane/platform/internal/utf8.h>
#include <quorvane/report/format_report.h>
#include "explorer/calls/report_counter.h"
#include "explorer/calls/value_routes.h"
#include "explorer/explain/refusal_reason.h"
#include "explorer/explain/trace.h"
#include "explorer/protocol/replies.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/status_names.h"

namespace quorvane {

namespace {

void AppendKey(std::string& out, std::string_view key)
{
    out += ",\"";
    out += key;
    out += "\":";
}

void AppendBool(std::string& out, bool value)
{
    out += value ? "true" : "false";
}

// What a trace reply holds beyond its stages.
struct CallSummary {
    std::u16string_view text;
    std::string_view status;  // empty for engine lines
    bool engineCalled;
    std::size_t result;
    int error;
    int reports;
    std::string_view refusal;
    std::string_view raised;
};

void AppendTraceReply(std::string& out, const std::vector<TraceStage>& stages, const CallSummary& call)
{
    out += "{\"stages\":[";
    for (std::size_t i = 0; i < stages.size(); ++i) {
        out += i == 0 ? "{\"key\":" : ",{\"key\":";
        AppendJsonUtf8String(out, stages[i].key);
        out += ",\"label\":";
        AppendJsonUtf8String(out, stages[i].label);
        out += ",\"text\":";
        AppendJsonUtf8String(out, stages[i].text);
        out += '}';
    }
    out += ']';
    AppendKey(out, "text");
    AppendJsonString(out, call.text);
    if (!call.status.empty()) {
        AppendKey(out, "status");
        AppendJsonUtf8String(out, call.status);
    }
    AppendKey(out, "engineCalled");
    AppendBool(out, call.engineCalled);
    AppendKey(out, "result");
    AppendDecimal(out, call.result);
    AppendKey(out, "errno");
    AppendErrnoValue(out, call.error);
    AppendKey(out, "meaning");
    AppendJsonUtf8String(out, ErrnoMeaning(call.error));
    AppendKey(out, "reports");
    AppendDecimal(out, static_cast<std::uint64_t>(call.reports));
    AppendKey(out, "refusal");
    AppendJsonUtf8String(out, call.refusal);
    AppendKey(out, "raised");
    if (call.raised.empty()) {
        out += "null";
    } else {
        AppendJsonUtf8String(out, call.raised);
    }
    out += '}';
}

std::string RecordText(const std::tm& t)
{
    char text[160];
    std::snprintf(
        text, sizeof text,
        "tm_sec %d, tm_min %d, tm_hour %d, tm_mday %d, tm_mon %d, tm_year %d, tm_wday %d, tm_yday %d, "
        "tm_isdst %d",
        t.tm_sec, t.tm_min, t.tm_hour, t.tm_mday, t.tm_mon, t.tm_year, t.tm_wday, t.tm_yday, t.tm_isdst);
    return text;
}

std::string Quoted(std::u16string_view text)
{
    std::string quoted(1, '\'');
    quoted += ToUtf8(text);
    quoted += '\'';
    return quoted;
}

std::string QuotedPattern(const BatchRequest& request)
{
    return request.hasPattern ? Quoted(request.pattern) : std::string("null");
}

struct EngineCall {
    EngineOutcome outcome;
    std::string refusal;
};

EngineCall CallEngine(CEngineCaller& engine, const BatchRequest& request, const char16_t* pattern)
{
    const std::tm* time = request.hasTime ? &request.time : nullptr;
    EngineCall call{engine.Call(time, pattern, request.capacity), {}};
    if (!call.outcome.called) {
        call.refusal = "no buffer of capacity " + std::to_string(request.capacity) + " could be had";
    } else if (call.outcome.error != 0) {
        call.refusal = ExplainRefusal(pattern, time, request.capacity, call.outcome.error);
    }
    return call;
}

// The path stage's words for the route the page's request chose.
constexpr std::string_view kRouteChosen = "chosen as the route";

// Why a conversion is refused, plain or with '#' or both, saying a reason they share once. A
// refusal may begin with its own conversion ("%Y: year before 1900 (tm_year -2)"); where the two
// differ, or only the '#' form is refused, each is headed by its conversion.
std::string SharedReason(std::u16string_view plain, std::string_view refusal, std::u16string_view alternate,
                         std::string_view alternateRefusal)
{
    const std::string plainHead = ToUtf8(plain) + ": ";
    const std::string alternateHead = ToUtf8(alternate) + ": ";
    auto headed = [](const std::string& head, std::string_view reason) {
        return reason.starts_with(head) ? std::string(reason) : head + std::string(reason);
    };
    if (alternateRefusal.empty() || refusal == alternateRefusal) {
        return std::string(refusal);
    }
    if (refusal.empty()) {
        return headed(alternateHead, alternateRefusal);
    }
    if (refusal.starts_with(plainHead) && alternateRefusal.starts_with(alternateHead) &&
        refusal.substr(plainHead.size()) == alternateRefusal.substr(alternateHead.size())) {
        return ToUtf8(plain) + " and " + alternateHead + std::string(refusal.substr(plainHead.size()));
    }
    return headed(plainHead, refusal) + "; " + headed(alternateHead, alternateRefusal);
}

void AppendRow(std::string& out, std::u16string_view conversion, std::u16string_view text,
               std::string_view refusal, std::u16string_view alternate, std::u16string_view alternateText,
               std::string_view alternateRefusal)
{
    out += "{\"conversion\":";
    AppendJsonString(out, conversion);
    AppendKey(out, "text");
    AppendJsonString(out, text);
    AppendKey(out, "refusal");
    AppendJsonUtf8String(out, refusal);
    AppendKey(out, "alternateText");
    AppendJsonString(out, alternateText);
    AppendKey(out, "alternateRefusal");
    AppendJsonUtf8String(out, alternateRefusal);
    AppendKey(out, "reason");
    AppendJsonUtf8String(out, SharedReason(conversion, refusal, alternate, alternateRefusal));
    out += '}';
}

}  // namespace

bool CExplorerSession::Read(std::string_view line, std::string& out)
{
    if (!m_reader.Read(line, m_request, m_message)) {
        out += "{\"error\":";
        AppendJsonUtf8String(out, m_message);
        AppendKey(out, "reason");
        AppendJsonUtf8String(out, WithoutColumn(m_message));
        out += '}';
        return false;
    }
    if (m_request.kind == BatchRequest::Kind::report) {
        std::size_t start = out.size();
        try {
            out += "{\"text\":";
            AppendJsonString(out, BuildFormatReport().View());
            out += '}';
        } catch (const CMemoryException&) {
            out.resize(start);
            out += "{\"raised\":\"CMemoryException\"}";
        }
        return false;
    }
    return true;
}

void CExplorerSession::Trace(std::string_view line, std::string& out)
{
    if (!Read(line, out)) {
        return;
    }
    if (m_request.kind == BatchRequest::Kind::value) {
        if (!m_request.hasPattern) {
            out += "{\"error\":\"the trace needs a pattern\"}";
            return;
        }
        const CAutomationDate value = BuildValue(m_request.value);
        FormattingTrace trace =
            TraceFormatting(value, m_request.pattern, m_request.value.direct, kRouteChosen);
        AppendTraceReply(out, trace.stages,
                         {trace.text.View(), StatusName(value.status), trace.engineCalled, trace.result,
                          trace.error, trace.reports, trace.refusal, trace.raised});
        return;
    }
    std::vector<TraceStage> stages;
    stages.push_back({"pattern", "pattern", QuotedPattern(m_request)});
    stages.push_back(
        {"record", "record", m_request.hasTime ? RecordText(m_request.time) : std::string("null")});
    stages.push_back({"capacity", "capacity", std::to_string(m_request.capacity)});
    EngineCall call =
        CallEngine(m_engine, m_request, m_request.hasPattern ? m_request.pattern.c_str() : nullptr);
    const EngineOutcome& outcome = call.outcome;
    stages.push_back({"engine", "engine",
                      outcome.called ? EngineStageText(outcome.result, outcome.error, outcome.reports)
                                     : std::string("not called: no buffer, errno ENOMEM")});
    stages.push_back({"text", "text", Quoted(outcome.text)});
    AppendTraceReply(
        out, stages,
        {outcome.text, {}, outcome.called, outcome.result, outcome.error, outcome.reports, call.refusal, {}});
}

void CExplorerSession::Conversions(std::string_view line, std::string& out)
{
    if (!Read(line, out)) {
        return;
    }
    const bool isValue = m_request.kind == BatchRequest::Kind::value;
    const CAutomationDate value = isValue ? BuildValue(m_request.value) : CAutomationDate(0.0);
    out += "{\"rows\":[";
    bool first = true;
    for (char16_t letter : KnownConversions()) {
        const char16_t plain[] = {u'%', letter, u'\0'};
        const char16_t alternate[] = {u'%', u'#', letter, u'\0'};
        if (!first) {
            out += ',';
        }
        first = false;
        if (isValue) {
            FormattingTrace a = TraceFormatting(value, plain, m_request.value.direct, kRouteChosen);
            FormattingTrace b = TraceFormatting(value, alternate, m_request.value.direct, kRouteChosen);
            AppendRow(out, plain, a.text.View(), a.refusal, alternate, b.text.View(), b.refusal);
        } else {
            EngineCall a = CallEngine(m_engine, m_request, plain);
            std::u16string text(a.outcome.text);  // the engine's buffer is reused by the next call
            EngineCall b = CallEngine(m_engine, m_request, alternate);
            AppendRow(out, plain, text, a.refusal, alternate, b.outcome.text, b.refusal);
        }
    }
    out += "]}";
}

}  // namespace quorvane
