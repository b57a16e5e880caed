// qvfmt's entry on Windows: the wide command line, so every argument arrives as UTF-16 whatever
// the code page.
#include <string>
#include <vector>

#include "qvfmt/qvfmt.h"

int wmain(int argc, wchar_t** argv)
{
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) {
        arguments.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    }
    return quorvane::RunQvfmt(arguments);
}
