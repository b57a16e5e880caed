// The date-time value's costs above the engine: FormatDateTime on the zero path against
// CAutomationDate::Format of a non-zero value by the same pattern, and the whole report.
//
//   build/default/bench/value_bench --benchmark_repetitions=10 --benchmark_enable_random_interleaving=true
//
// Argument of the pattern rows: 0 "%m%d%y %H%M%S", 1 "%m/%d/%Y %H:%M:%S" (the report's two),
// 2 "%A, %B %d, %Y". Every row also reports its heap allocations per call.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>
#include <string_view>

#include <quorvane/datetime/automation_date.h>
#include <quorvane/datetime/zero_date.h>
#include <quorvane/report/format_report.h>
#include "bench/allocation_counter.h"

namespace {

constexpr const char16_t* kPatterns[] = {u"%m%d%y %H%M%S", u"%m/%d/%Y %H:%M:%S", u"%A, %B %d, %Y"};

// 2024-07-15 13:45:30, a day count with a time of day; any non-zero value goes the direct route.
constexpr double kNonZeroDays = 45488.0 + (13 * 3600 + 45 * 60 + 30) / 86400.0;

void CountAllocations(benchmark::State& state, std::size_t before)
{
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(quorvane::bench::HeapAllocations() - before) /
                           static_cast<double>(state.iterations()));
}

void ZeroPath(benchmark::State& state)
{
    const quorvane::CWideText pattern = kPatterns[state.range(0)];
    const quorvane::CAutomationDate zero(0.0);
    const std::size_t before = quorvane::bench::HeapAllocations();
    for (auto _ : state) {
        quorvane::CWideText text = quorvane::FormatDateTime(pattern, zero);
        benchmark::DoNotOptimize(text);
    }
    CountAllocations(state, before);
}

void DirectFormat(benchmark::State& state)
{
    const quorvane::CWideText pattern = kPatterns[state.range(0)];
    const quorvane::CAutomationDate value(kNonZeroDays);
    const std::size_t before = quorvane::bench::HeapAllocations();
    for (auto _ : state) {
        quorvane::CWideText text = value.Format(pattern.c_str());
        benchmark::DoNotOptimize(text);
    }
    CountAllocations(state, before);
}

void Report(benchmark::State& state)
{
    const std::size_t before = quorvane::bench::HeapAllocations();
    for (auto _ : state) {
        quorvane::CWideText report = quorvane::BuildFormatReport();
        benchmark::DoNotOptimize(report);
    }
    CountAllocations(state, before);
}

BENCHMARK(ZeroPath)->Name("Value/FormatDateTimeZero")->DenseRange(0, std::size(kPatterns) - 1);
BENCHMARK(DirectFormat)->Name("Value/FormatNonZero")->DenseRange(0, std::size(kPatterns) - 1);
BENCHMARK(Report)->Name("Report/BuildFormatReport");

}  // namespace

int main(int argc, char** argv)
{
    // Timing a wrong text would mean nothing: the rows must give what the program shows.
    const quorvane::CAutomationDate zero(0.0);
    if (quorvane::FormatDateTime(kPatterns[1], zero) != std::u16string_view(u"12/30/1899 00:00:00") ||
        quorvane::CAutomationDate(kNonZeroDays).Format(kPatterns[1]) !=
            std::u16string_view(u"07/15/2024 13:45:30") ||
        quorvane::BuildFormatReport() !=
            std::u16string_view(u"Format for '%m%d%y %H%M%S' = 123099 000000\n"
                                u"Format for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00\n")) {
        std::fprintf(stderr, "value_bench: the routines do not give the expected texts\n");
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
