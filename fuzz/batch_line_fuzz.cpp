// Fuzzes qvfmt's batch mode: arbitrary bytes as its standard input, usually one line. The program
// runs in this process (RunQvfmt with "--batch") over in-memory streams. Every input line must get
// exactly one reply line, in plain ASCII, holding one JSON object of a reply's form; nothing goes
// to standard error and the exit status is 0. Each line is also read by qvfmt's JSON reader alone
// and by nlohmann-json, which must agree on whether it is JSON; a line that is not gets an error.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "explorer/json/line_reader.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/memory_streams.h"
#include "qvfmt/qvfmt.h"

namespace quorvane::fuzzing {
namespace {

bool HasOnly(const nlohmann::json& reply, std::initializer_list<const char*> keys)
{
    if (reply.size() != keys.size()) {
        return false;
    }
    for (const char* key : keys) {
        if (!reply.contains(key)) {
            return false;
        }
    }
    return true;
}

// Takes every value, so the reader's verdict is on the JSON alone. A number too large for a double
// is refused, as nlohmann-json refuses it.
class CAcceptAll {
public:
    bool StartObject() { return true; }
    bool Key(std::string_view, std::size_t) { return true; }
    bool EndObject() { return true; }
    bool StartArray() { return true; }
    bool EndArray() { return true; }
    bool Null() { return true; }
    bool Boolean(bool) { return true; }
    bool Number(const quorvane::JsonNumber& number)
    {
        return number.integral || !std::isinf(std::strtod(std::string(number.text).c_str(), nullptr));
    }
    std::u16string* WideTarget() { return m_wide ? &m_text : nullptr; }
    bool WideString(bool) { return true; }
    bool String(std::string_view) { return true; }
    quorvane::JsonFault& Fault() { return m_fault; }

    bool m_wide = false;  // strings decoded as UTF-16 rather than UTF-8

private:
    std::u16string m_text;
    quorvane::JsonFault m_fault;
};

// Returns whether the line is JSON, checked against nlohmann-json.
bool CheckReaderAgainstNlohmann(std::string_view line)
{
    static quorvane::CJsonLineReader reader;
    CAcceptAll narrow;
    CAcceptAll wide;
    wide.m_wide = true;
    const bool ours = reader.Read(line, narrow);
    QV_FUZZ_CHECK(reader.Read(line, wide) == ours);
    // A refusal says what and where: a column within the line, or just past its end.
    QV_FUZZ_CHECK(ours || (!narrow.Fault().message.empty() && narrow.Fault().column >= 1 &&
                           narrow.Fault().column <= line.size() + 1));
    // nlohmann-json takes a NUL byte for the end of its input; a NUL is never JSON's.
    if (line.find('\0') != std::string_view::npos) {
        QV_FUZZ_CHECK(!ours);
        return false;
    }
    // nlohmann-json skips a byte-order mark at the start; qvfmt's reader takes none in a line.
    std::string_view body = line;
    if (body.starts_with("\xEF\xBB\xBF")) {
        QV_FUZZ_CHECK(!ours);
        body.remove_prefix(3);
        CAcceptAll rest;
        QV_FUZZ_CHECK(reader.Read(body, rest) == nlohmann::json::accept(line));
        return false;
    }
    QV_FUZZ_CHECK(ours == nlohmann::json::accept(line));
    return ours;
}

void CheckReply(std::string_view line)
{
    for (char c : line) {
        QV_FUZZ_CHECK(c >= 0x20 && c < 0x7F);
    }
    const nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
    QV_FUZZ_CHECK(reply.is_object());
    if (reply.contains("error")) {
        QV_FUZZ_CHECK(HasOnly(reply, {"error"}) && reply["error"].is_string() &&
                      !reply["error"].get_ref<const std::string&>().empty());
    } else if (reply.contains("exception")) {
        QV_FUZZ_CHECK(HasOnly(reply, {"exception", "scode"}) || HasOnly(reply, {"exception"}));
    } else if (reply.contains("tm")) {
        // A parse line: the fields and the value, both or neither of "days" and "status"; or the
        // failure, with its places and its reason.
        if (reply["tm"].is_null()) {
            QV_FUZZ_CHECK(HasOnly(reply, {"tm", "errno", "text_at", "pattern_at", "reason"}));
            QV_FUZZ_CHECK(reply["errno"].is_string() && reply["text_at"].is_number_unsigned() &&
                          reply["pattern_at"].is_number_unsigned() && reply["reason"].is_string() &&
                          !reply["reason"].get_ref<const std::string&>().empty());
        } else {
            QV_FUZZ_CHECK(HasOnly(reply, {"tm", "days", "status"}));
            QV_FUZZ_CHECK(reply["tm"].is_array() && reply["tm"].size() == 9);
            QV_FUZZ_CHECK(reply["days"].is_null() == reply["status"].is_null());
        }
    } else if (reply.contains("result")) {
        QV_FUZZ_CHECK(HasOnly(reply, {"text", "result", "errno", "reports"}));
        const std::size_t result = reply["result"].get<std::size_t>();
        // Engine texts hold only U+0001 to U+00FF; the result counts them (UTF-8 lead bytes).
        std::size_t characters = 0;
        for (unsigned char byte : reply["text"].get_ref<const std::string&>()) {
            characters += (byte & 0xC0) != 0x80 ? 1 : 0;
        }
        QV_FUZZ_CHECK(result == characters);
        QV_FUZZ_CHECK(result == 0 || reply["errno"].is_null());
    } else {
        QV_FUZZ_CHECK(HasOnly(reply, {"text", "status", "days", "errno", "reason"}) ||
                      HasOnly(reply, {"text"}));
        QV_FUZZ_CHECK(reply["text"].is_string());
        if (reply.contains("errno")) {
            // A refusal has its reason and leaves the empty text.
            QV_FUZZ_CHECK(reply["errno"].is_null() == reply["reason"].is_null());
            QV_FUZZ_CHECK(reply["errno"].is_null() || reply["text"] == "");
        }
    }
}

}  // namespace
}  // namespace quorvane::fuzzing

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace quorvane::fuzzing;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    ResetMemoryStreams(input, 1 + size % 97);
    static const std::vector<std::u16string> kArguments{u"--batch"};
    QV_FUZZ_CHECK(quorvane::RunQvfmt(kArguments) == 0);
    QV_FUZZ_CHECK(MemoryStandardError().empty());

    std::vector<std::string_view> lines;
    for (std::string_view rest = input; !rest.empty();) {
        std::size_t end = rest.find('\n');
        lines.push_back(rest.substr(0, end));
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
    }
    std::string_view output = MemoryStandardOutput();
    QV_FUZZ_CHECK(output.empty() || output.back() == '\n');
    std::size_t replies = 0;
    while (!output.empty()) {
        std::size_t end = output.find('\n');
        std::string_view reply = output.substr(0, end);
        CheckReply(reply);
        QV_FUZZ_CHECK(replies < lines.size());
        const bool json = CheckReaderAgainstNlohmann(lines[replies]);
        const bool markAtStart = replies == 0 && lines[0].starts_with("\xEF\xBB\xBF");
        QV_FUZZ_CHECK(json || markAtStart || reply.starts_with("{\"error\":"));
        output.remove_prefix(end + 1);
        ++replies;
    }
    QV_FUZZ_CHECK(replies == lines.size());
    return 0;
}
