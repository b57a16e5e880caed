// qvfmt's entry on Linux: the arguments arrive as bytes and must be UTF-8.
#include <string>
#include <vector>

#include "cli/qvfmt.h"
#include "platform/utf8.h"

namespace {

// The argument with every byte outside printable ASCII shown as \xNN.
std::string Escaped(const char* argument)
{
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string text;
    for (const char* c = argument; *c != '\0'; ++c) {
        auto byte = static_cast<unsigned char>(*c);
        if (byte >= 0x20 && byte < 0x7F) {
            text += *c;
        } else {
            text += "\\x";
            text += kDigits[byte >> 4];
            text += kDigits[byte & 0xF];
        }
    }
    return text;
}

}  // namespace

int main(int argc, char** argv)
{
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) {
        auto argument = quorvane::FromUtf8(argv[i]);
        if (!argument) {
            return quorvane::ReportUsageError("argument '" + Escaped(argv[i]) + "' is not valid UTF-8");
        }
        arguments.push_back(std::move(*argument));
    }
    return quorvane::RunQvfmt(arguments);
}
