// Fuzzes qvfmt's batch mode: arbitrary bytes as its standard input, usually one line. The program
// runs in this process (RunQvfmt with "--batch") over in-memory streams. Every input line must get
// exactly one reply line, in plain ASCII, holding one JSON object of a reply's form; nothing goes
// to standard error and the exit status is 0.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "cli/qvfmt.h"
#include "fuzz/fuzz_support.h"
#include "fuzz/memory_streams.h"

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
        QV_FUZZ_CHECK(HasOnly(reply, {"text", "status", "days"}) || HasOnly(reply, {"text"}));
        QV_FUZZ_CHECK(reply["text"].is_string());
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

    std::size_t lines = 0;
    for (char c : input) {
        lines += c == '\n' ? 1 : 0;
    }
    if (!input.empty() && input.back() != '\n') {
        ++lines;  // the last line needs no line feed
    }
    std::string_view output = MemoryStandardOutput();
    QV_FUZZ_CHECK(output.empty() || output.back() == '\n');
    std::size_t replies = 0;
    while (!output.empty()) {
        std::size_t end = output.find('\n');
        CheckReply(output.substr(0, end));
        output.remove_prefix(end + 1);
        ++replies;
    }
    QV_FUZZ_CHECK(replies == lines);
    return 0;
}
