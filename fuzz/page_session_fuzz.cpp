// Fuzzes the explorer page's session in this process: arbitrary bytes as one line, traced and
// (for a share of the inputs) tabulated, as web/module_exports.cpp asks. Each answer must be one
// JSON object in plain ASCII of its form; every stage's text must show user text escaped (no
// control character, nothing that turns or breaks the text around it); a refused line's reason
// must be its error without the column; and the trace must come to what the batch reply to the
// same line says: the same text, and for an engine line the same result, errno and reports.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "explorer/calls/report_counter.h"
#include "explorer/explain/page_session.h"
#include "explorer/protocol/batch_session.h"
#include "fuzz/fuzz_support.h"

namespace quorvane::fuzzing {
namespace {

bool IsAscii(std::string_view text)
{
    for (char c : text) {
        if (c < 0x20 || c >= 0x7F) {
            return false;
        }
    }
    return true;
}

// Text as the traces show user text: no C0 control nor DEL, no C1 control, none of the characters
// that change the direction or the lines of the text around them.
bool IsShownText(const std::string& text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x20 || byte == 0x7F) {
            return false;
        }
        const std::string_view rest = std::string_view(text).substr(i);
        for (std::string_view hidden : {"\xC2\x80", "\xC2\x85", "\xC2\x9F", "\xE2\x80\xA8", "\xE2\x80\xA9",
                                        "\xE2\x80\xAE", "\xE2\x81\xA6", "\xEF\xBB\xBF"}) {
            if (rest.starts_with(hidden)) {
                return false;
            }
        }
    }
    return true;
}

nlohmann::json Parse(const std::string& answer)
{
    QV_FUZZ_CHECK(IsAscii(answer));
    nlohmann::json json = nlohmann::json::parse(answer, nullptr, false);
    QV_FUZZ_CHECK(json.is_object());
    return json;
}

// A refused line, a report line or a value line without a pattern; true when it was one of them.
bool CheckOtherAnswer(const nlohmann::json& answer)
{
    if (answer.contains("reason")) {
        QV_FUZZ_CHECK(answer.size() == 2);
        const std::string& error = answer["error"].get_ref<const std::string&>();
        const std::string& reason = answer["reason"].get_ref<const std::string&>();
        QV_FUZZ_CHECK(!reason.empty() && error.starts_with(reason + " at column "));
        return true;
    }
    if (answer.contains("error")) {
        QV_FUZZ_CHECK(answer.size() == 1 &&
                      (answer["error"] == "the trace needs a pattern" ||
                       answer["error"] == "a parse line has no trace; the batch call answers it"));
        return true;
    }
    if (answer.contains("raised") && answer.size() == 1) {
        return true;
    }
    if (answer.contains("text") && answer.size() == 1) {
        return true;
    }
    return false;
}

void CheckTrace(const std::string& answer, const nlohmann::json& batch)
{
    const nlohmann::json trace = Parse(answer);
    if (CheckOtherAnswer(trace)) {
        return;
    }
    QV_FUZZ_CHECK(trace["stages"].is_array() && !trace["stages"].empty());
    for (const nlohmann::json& stage : trace["stages"]) {
        QV_FUZZ_CHECK(stage.size() == 3 && IsShownText(stage["text"].get_ref<const std::string&>()));
    }
    if (batch.contains("result")) {
        // An engine line: the same call as the batch reply's.
        QV_FUZZ_CHECK(!trace.contains("status"));
        QV_FUZZ_CHECK(trace["text"] == batch["text"] && trace["result"] == batch["result"] &&
                      trace["errno"] == batch["errno"] && trace["reports"] == batch["reports"]);
        QV_FUZZ_CHECK(trace["refusal"].get_ref<const std::string&>().empty() == batch["errno"].is_null());
    } else if (batch.contains("status")) {
        QV_FUZZ_CHECK(trace["text"] == batch["text"] && trace["status"] == batch["status"]);
        QV_FUZZ_CHECK(trace["raised"].is_null());
        // The batch reply's errno and reason are the trace's.
        QV_FUZZ_CHECK(trace["errno"] == batch["errno"]);
        QV_FUZZ_CHECK(batch["reason"].is_null() ? trace["refusal"] == ""
                                                : trace["refusal"] == batch["reason"]);
    } else {
        QV_FUZZ_CHECK(batch.contains("exception") && trace["raised"].is_string());
    }
}

void CheckConversions(const std::string& answer)
{
    const nlohmann::json table = Parse(answer);
    if (CheckOtherAnswer(table)) {
        return;
    }
    QV_FUZZ_CHECK(table.size() == 1 && table["rows"].is_array());
    for (const nlohmann::json& row : table["rows"]) {
        QV_FUZZ_CHECK(row.size() == 9);
        const bool refused = !row["refusal"].get_ref<const std::string&>().empty() ||
                             !row["alternateRefusal"].get_ref<const std::string&>().empty();
        QV_FUZZ_CHECK(refused == !row["reason"].get_ref<const std::string&>().empty());
    }
}

}  // namespace
}  // namespace quorvane::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvane::fuzzing;
    static const bool installed = (quorvane::InstallReportCounter(), true);
    static quorvane::CBatchSession batch;
    static quorvane::CExplorerSession session;
    (void)installed;

    // One line, as the page sends it; the table is made too for a quarter of the inputs (their
    // size a multiple of four), since it costs some hundred calls.
    std::string_view line(reinterpret_cast<const char*>(data), size);
    const bool table = size % 4 == 0;
    line = line.substr(0, line.find('\n'));

    std::string reply;
    batch.Handle(line, reply);
    QV_FUZZ_CHECK(!reply.empty() && reply.back() == '\n');
    reply.pop_back();
    const nlohmann::json batchReply = Parse(reply);

    std::string answer;
    session.Trace(line, answer);
    CheckTrace(answer, batchReply);
    if (table) {
        answer.clear();
        session.Conversions(line, answer);
        CheckConversions(answer);
    }
    return 0;
}
