// The native rate of the column call that q.formatColumn makes: FormatColumnUtf8 on one thread,
// by the routine, over the day counts of a file (one a line), RUNS times. Prints the median
// values per second and a hash of the texts (FNV-1a over their bytes, a line feed after each;
// for ASCII texts their UTF-16 code units), so that bench/web_column_figures.mjs can hold the module's texts to the same.
//   column_rate DAYS_FILE PATTERN [RUNS]
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include <quorvane/column/format_column.h>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fputs("usage: column_rate DAYS_FILE PATTERN [RUNS]\n", stderr);
        return 2;
    }
    std::vector<double> days;
    std::ifstream file(argv[1]);
    for (std::string line; std::getline(file, line);) {
        days.push_back(std::strtod(line.c_str(), nullptr));
    }
    const int runs = argc > 3 ? std::atoi(argv[3]) : 9;
    std::u16string pattern;
    for (const char* c = argv[2]; *c != '\0'; ++c) {
        pattern += static_cast<char16_t>(static_cast<unsigned char>(*c));
    }
    auto compiled = quorvane::CompiledPattern::Compile(pattern);
    if (!compiled) {
        std::fputs("column_rate: the pattern is refused\n", stderr);
        return 1;
    }
    const std::size_t n = days.size();
    std::vector<char> text(quorvane::ColumnTextBound(*compiled, n, quorvane::TextEncoding::utf8));
    std::vector<std::int64_t> offsets(n + 1);
    std::vector<quorvane::ValueOutcome> outcomes(n);
    const quorvane::ColumnText<char> out{text.data(), text.size(), offsets.data(), outcomes.data()};
    std::vector<double> seconds;
    for (int run = 0; run < runs; ++run) {
        const auto start = std::chrono::steady_clock::now();
        quorvane::FormatColumnUtf8({days.data(), nullptr, n}, *compiled, {}, out);
        seconds.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    std::uint32_t hash = 2166136261u;
    for (std::size_t i = 0; i < n; ++i) {
        for (std::int64_t u = offsets[i]; u < offsets[i + 1]; ++u) {
            hash = (hash ^ static_cast<unsigned char>(text[static_cast<std::size_t>(u)])) * 16777619u;
        }
        hash = (hash ^ u'\n') * 16777619u;
    }
    std::printf("%.0f %08x\n", static_cast<double>(n) / seconds[seconds.size() / 2], hash);
    return 0;
}
