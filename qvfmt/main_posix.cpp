// qvfmt's entry on Linux: the arguments arrive as bytes and must be UTF-8.
#include <string>
#include <vector>

#include <quorvane/platform/internal/utf8.h>
#include "explorer/vocabulary/shown_text.h"
#include "qvfmt/qvfmt.h"

int main(int argc, char** argv)
{
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) {
        auto argument = quorvane::internal::FromUtf8(argv[i]);
        if (!argument) {
            return quorvane::ReportUsageError("argument '" + quorvane::ShownBytes(argv[i]) +
                                              "' is not valid UTF-8");
        }
        arguments.push_back(std::move(*argument));
    }
    return quorvane::RunQvfmt(arguments);
}
