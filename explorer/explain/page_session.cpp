/*
 * Answers a batch line with one JSON object appended to the caller's string. Both questions start
 * with Read, which parses the line into the session's request and either lets the caller go on or
 * writes the whole reply itself. After that the request decides between the value's route and the
 * engine alone, and the trace or the table rows are written out. The request is kept in the
 * session and filled anew by each line, so pointers into it hold only until the next Read.
 */
#include "explorer/explain/page_session.h"

#include <optional>

#include <quorvane/report/format_report.h>
#include "explorer/calls/value_routes.h"
#include "explorer/explain/conversion_table.h"
#include "explorer/explain/date_refusal.h"
#include "explorer/explain/trace.h"
#include "explorer/json/writer.h"
#include "explorer/protocol/replies.h"
#include "explorer/vocabulary/conversion_guide.h"
#include "explorer/vocabulary/errno_names.h"
#include "explorer/vocabulary/failure_names.h"
#include "explorer/vocabulary/status_names.h"

namespace quorvane {

namespace {

// An absent status or a null `dateRefusal` leaves its key out. An empty `dateRefusal` string is
// still written, and says that SetFields took the date.
void AppendTraceReply(std::string& out, const FormattingTrace& trace, std::optional<DateStatus> status,
                      const std::string* dateRefusal = nullptr)
{
    CJsonWriter json(out);
    json.Object().Key("stages").Array();
    for (const TraceStage& stage : trace.stages) {
        json.Object()
            .Key("key")
            .Utf8(stage.key)
            .Key("label")
            .Utf8(stage.label)
            .Key("text")
            .Utf8(stage.text)
            .End();
    }
    // This End closes the stages array; the object stays open for the keys that follow.
    json.End().Key("text").String(trace.text.View());
    if (status) {
        json.Key("status").Utf8(StatusName(*status));
    }
    if (dateRefusal != nullptr) {
        json.Key("dateRefusal").Utf8(*dateRefusal);
    }
    json.Key("engineCalled").Boolean(trace.engineCalled).Key("result").Integer(trace.result).Key("errno");
    WriteErrno(json, trace.error);
    json.Key("meaning").Utf8(ErrnoMeaning(trace.error)).Key("reports").Integer(trace.reports);
    json.Key("refusal").Utf8(RefusalText(trace.refusals)).Key("raised");
    // Null tells "nothing was raised" apart from the name of a failure.
    if (trace.raised.empty()) {
        json.Null();
    } else {
        json.Utf8(trace.raised);
    }
    json.End();
}

// Writes into the caller's open array. Each spelling keeps its own refusal, and "reason" joins the
// two into one sentence for the pair.
void AppendRow(CJsonWriter& json, const ConversionGuideEntry& entry, const ConversionRow& row)
{
    json.Object()
        .Key("conversion")
        .String(row.conversion)
        .Key("group")
        .Utf8(ConversionGroupName(entry.group));
    json.Key("meaning").Utf8(entry.meaning).Key("alternateMeaning").Utf8(entry.alternate);
    json.Key("text").String(row.text);
    json.Key("refusal").Utf8(RefusalText(row.refusals)).Key("alternateText").String(row.alternateText);
    json.Key("alternateRefusal").Utf8(RefusalText(row.alternateRefusals)).Key("reason");
    json.Utf8(SharedRefusalText(row.conversion, row.refusals, row.alternate, row.alternateRefusals)).End();
}

}  // namespace

// False means that `out` already holds the complete reply, so the caller must return without
// adding to it.
bool CExplorerSession::Read(std::string_view line, std::string& out)
{
    if (!m_reader.Read(line, m_request, m_fault)) {
        CJsonWriter(out)
            .Object()
            .Key("error")
            .Utf8(FaultText(m_fault))
            .Key("reason")
            .Utf8(m_fault.message)
            .End();
        return false;
    }
    if (m_request.kind == BatchRequest::Kind::report) {
        // The object and its key are begun before the report is built, so a memory failure can
        // leave half a reply behind. Cutting back to this length removes that half and keeps
        // whatever the caller had in `out` before.
        std::size_t start = out.size();
        try {
            CJsonWriter(out).Object().Key("text").String(BuildFormatReport().View()).End();
        } catch (const CMemoryException&) {
            out.resize(start);
            CJsonWriter(out).Object().Key("raised").Utf8(kMemoryExceptionName).End();
        }
        return false;
    }
    if (m_request.kind == BatchRequest::Kind::parse) {
        // A text read back calls no engine: the batch reply says all there is.
        CJsonWriter(out)
            .Object()
            .Key("error")
            .Utf8("a parse line has no trace; the batch call answers it")
            .End();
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
        // Tested for value lines alone: an engine line without a pattern goes on and is traced
        // with a null one.
        if (!m_request.hasPattern) {
            CJsonWriter(out).Object().Key("error").Utf8("the trace needs a pattern").End();
            return;
        }
        const CAutomationDate value = BuildValue(m_request.value);
        const bool fromDate = m_request.value.source == ValueRequest::Source::date;
        // Worked out from the request's fields, not from the built value, since a status given in
        // the request may have replaced the one SetFields left.
        const std::string dateRefusal = fromDate ? DateRefusalText(m_request.value.date) : std::string();
        AppendTraceReply(out, TraceFormatting(value, m_request.pattern, m_request.value.direct, kRouteChosen),
                         value.status, fromDate ? &dateRefusal : nullptr);
        return;
    }
    // A missing pattern or record is passed as null, so that the reply shows how the engine itself
    // answers it.
    AppendTraceReply(out,
                     TraceEngineCall(m_engine, m_request.hasPattern ? m_request.pattern.c_str() : nullptr,
                                     m_request.hasTime ? &m_request.time : nullptr, m_request.capacity),
                     std::nullopt);
}

void CExplorerSession::Conversions(std::string_view line, std::string& out)
{
    if (!Read(line, out)) {
        return;
    }
    const bool isValue = m_request.kind == BatchRequest::Kind::value;
    // For an engine line the zero value merely fills the variable; the loop does not read it.
    const CAutomationDate value = isValue ? BuildValue(m_request.value) : CAutomationDate(0.0);
    const std::tm* time = m_request.hasTime ? &m_request.time : nullptr;
    CJsonWriter json(out);
    json.Object().Key("rows").Array();
    // One row serves the whole loop. Both conversion functions overwrite all its members, so
    // nothing of the previous letter remains.
    ConversionRow row;
    for (const ConversionGuideEntry& entry : ConversionGuide()) {
        if (isValue) {
            ValueConversion(value, m_request.value.direct, entry.letter, row);
        } else {
            EngineConversion(m_engine, time, m_request.capacity, entry.letter, row);
        }
        AppendRow(json, entry, row);
    }
    // Closes the rows array, then the object.
    json.End().End();
}

}  // namespace quorvane
