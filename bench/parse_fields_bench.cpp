// ParseTimeFields against glibc's strptime on the texts of the engine's three benchmark patterns
// (format_fields_bench's), each text formatted once by the engine from the 1900-12-29 23:59:59
// record:
//
//   taskset -c 3 build/default/bench/parse_fields_bench --benchmark_filter=Parse
//
// Rows: Parse/Engine/N (the C-style call: the pattern compiled and the text read, every call),
// Parse/EngineResult/N (the call that returns the record or the failure), Parse/GlibcStrptime/N
// on the same text and pattern in bytes. N is 0 "%m/%d/%Y %H:%M:%S", 1 "%A, %B %d, %Y", 2 the
// 200-character pattern.
//
// Column rows, per call of 4,096 values of random dates from 1900 to 9999: Column/Parse/N reads
// their texts (UTF-16) into day counts, Column/Format/N formats the day counts into those texts,
// both on one thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include <random>

#include <quorvane/column/format_column.h>
#include <quorvane/column/parse_column.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/parse_fields.h>

#include "tests/records.h"

namespace {

// The 200-character pattern of format_fields_bench.
std::string LongPattern(std::size_t length)
{
    const char* pieces[] = {"Date %Y-%m-%d ", "time %H:%M:%S ",  "(%I %p) ", "day %j of %Y, ",
                            "%a %b %d; ",     "%A, %B %d, %Y; ", "year %y. "};
    std::string pattern;
    for (std::size_t i = 0; pattern.size() < length; ++i) {
        pattern += pieces[i % std::size(pieces)];
    }
    pattern.resize(length);
    if (pattern.back() == '%') {
        pattern.back() = '.';
    }
    return pattern;
}

struct Case {
    std::u16string pattern;
    std::u16string text;
    std::string narrowPattern;
    std::string narrowText;
};

const std::vector<Case>& Cases()
{
    static const std::vector<Case> cases = [] {
        std::vector<Case> made;
        const std::tm time = quorvane::testing::SubstituteRecord();
        for (const std::string& pattern :
             {std::string("%m/%d/%Y %H:%M:%S"), std::string("%A, %B %d, %Y"), LongPattern(200)}) {
            Case c;
            c.narrowPattern = pattern;
            c.pattern.assign(pattern.begin(), pattern.end());
            char16_t buffer[1024];
            const std::size_t length = quorvane::FormatTimeFields(buffer, 1024, c.pattern.c_str(), &time);
            c.text.assign(buffer, length);
            c.narrowText.assign(c.text.begin(), c.text.end());
            std::tm read{};
            if (length == 0 || !quorvane::ParseTimeFields(c.text.c_str(), c.pattern.c_str(), &read) ||
                strptime(c.narrowText.c_str(), pattern.c_str(), &read) !=
                    c.narrowText.c_str() + c.narrowText.size()) {
                std::fprintf(stderr, "parse_fields_bench: a reader refuses the text of %s\n",
                             pattern.c_str());
                std::exit(1);
            }
            made.push_back(std::move(c));
        }
        return made;
    }();
    return cases;
}

void Engine(benchmark::State& state)
{
    const Case& c = Cases()[static_cast<std::size_t>(state.range(0))];
    std::tm time{};
    for (auto _ : state) {
        bool read = quorvane::ParseTimeFields(c.text.c_str(), c.pattern.c_str(), &time);
        benchmark::DoNotOptimize(read);
        benchmark::DoNotOptimize(time);
    }
}

void EngineResult(benchmark::State& state)
{
    const Case& c = Cases()[static_cast<std::size_t>(state.range(0))];
    for (auto _ : state) {
        quorvane::Result<std::tm, quorvane::ParseFailure> read = quorvane::ParseTimeFields(c.text, c.pattern);
        benchmark::DoNotOptimize(read);
    }
}

void GlibcStrptime(benchmark::State& state)
{
    const Case& c = Cases()[static_cast<std::size_t>(state.range(0))];
    std::tm time{};
    for (auto _ : state) {
        const char* end = strptime(c.narrowText.c_str(), c.narrowPattern.c_str(), &time);
        benchmark::DoNotOptimize(end);
        benchmark::DoNotOptimize(time);
    }
}

// A column of values and their texts by one of the patterns.
struct ColumnCase {
    explicit ColumnCase(std::size_t index)
        : pattern(quorvane::CompiledPattern::Compile(Cases()[index].pattern).value()),
          days(kValues),
          offsets(kValues + 1),
          counts(kValues),
          statuses(kValues)
    {
        std::mt19937_64 random(index);
        for (double& day : days) {
            day = std::floor(std::uniform_real_distribution<double>(2.0, 2958465.0)(random) * 86400.0) /
                  86400.0;
        }
        text.resize(quorvane::ColumnTextBound(pattern, kValues, quorvane::TextEncoding::utf16));
        Format();
        text.resize(static_cast<std::size_t>(offsets[kValues]));
    }
    quorvane::ColumnFormatted Format()
    {
        return quorvane::FormatColumnUtf16({days.data(), nullptr, kValues}, pattern,
                                           {quorvane::ValueRoute::format, 1},
                                           {text.data(), text.size(), offsets.data(), nullptr});
    }
    std::size_t Parse()
    {
        return quorvane::ParseColumnUtf16({text.data(), offsets.data(), kValues}, pattern, std::tm{},
                                          {counts.data(), statuses.data(), nullptr}, {})
            ->read;
    }

    static constexpr std::size_t kValues = 4096;
    quorvane::CompiledPattern pattern;
    std::vector<double> days;
    std::u16string text;
    std::vector<std::int64_t> offsets;
    std::vector<double> counts;
    std::vector<quorvane::DateStatus> statuses;
};

void ColumnParse(benchmark::State& state)
{
    ColumnCase column(static_cast<std::size_t>(state.range(0)));
    if (column.Parse() != ColumnCase::kValues) {
        state.SkipWithError("a text of the column does not read");
        return;
    }
    for (auto _ : state) {
        benchmark::DoNotOptimize(column.Parse());
        benchmark::DoNotOptimize(column.counts.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ColumnCase::kValues));
}

void ColumnFormat(benchmark::State& state)
{
    ColumnCase column(static_cast<std::size_t>(state.range(0)));
    for (auto _ : state) {
        benchmark::DoNotOptimize(column.Format());
        benchmark::DoNotOptimize(column.text.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(ColumnCase::kValues));
}

BENCHMARK(Engine)->Name("Parse/Engine")->DenseRange(0, 2);
BENCHMARK(EngineResult)->Name("Parse/EngineResult")->DenseRange(0, 2);
BENCHMARK(GlibcStrptime)->Name("Parse/GlibcStrptime")->DenseRange(0, 2);
BENCHMARK(ColumnParse)->Name("Column/Parse")->DenseRange(0, 2);
BENCHMARK(ColumnFormat)->Name("Column/Format")->DenseRange(0, 2);

}  // namespace

BENCHMARK_MAIN();
