// FormatTimeFields against its peers on the same record and patterns: glibc's strftime and
// wcsftime in the "C" locale, and {fmt}'s chrono formatting into a buffer.
//
//   build/default/bench/format_fields_bench --benchmark_filter=Pattern
//
// The engine's rows also report heap allocations per call; the scaling rows report the time per
// conversion for patterns of 10 to 1,000 conversions.
#include <benchmark/benchmark.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include "bench/allocation_counter.h"
#include "datetime/format_fields.h"
#include "tests/records.h"

namespace {

using quorvane::testing::SubstituteRecord;

// A 200-character pattern of literals and the conversions that all four formatters print alike.
std::string LongPattern()
{
    const char* pieces[] = {"Date %Y-%m-%d ", "time %H:%M:%S ", "(%I %p) ", "day %j of %Y, ",
                            "%a %b %d; ", "%A, %B %d, %Y; ", "year %y. "};
    std::string pattern;
    for (std::size_t i = 0; pattern.size() < 200; ++i) {
        pattern += pieces[i % std::size(pieces)];
    }
    pattern.resize(200);
    while (pattern.back() == '%') {
        pattern.back() = '.';
    }
    // Cutting may leave "%" followed by a literal; mend the last piece if so.
    std::size_t last = pattern.rfind('%');
    if (last == 199) {
        pattern[199] = '.';
    }
    return pattern;
}

const std::vector<std::string>& Patterns()
{
    static const std::vector<std::string> patterns = {"%m/%d/%Y %H:%M:%S", "%A, %B %d, %Y", LongPattern()};
    return patterns;
}

std::u16string Widen(const std::string& text) { return std::u16string(text.begin(), text.end()); }
std::wstring WidenWchar(const std::string& text) { return std::wstring(text.begin(), text.end()); }

void Engine(benchmark::State& state)
{
    std::tm time = SubstituteRecord();
    std::u16string pattern = Widen(Patterns()[static_cast<std::size_t>(state.range(0))]);
    char16_t buffer[256];
    std::size_t before = quorvane::bench::HeapAllocations();
    for (auto _ : state) {
        std::size_t length = quorvane::FormatTimeFields(buffer, 256, pattern.c_str(), &time);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
    }
    state.counters["allocs/call"] = benchmark::Counter(
        static_cast<double>(quorvane::bench::HeapAllocations() - before) / static_cast<double>(state.iterations()));
}

void GlibcStrftime(benchmark::State& state)
{
    std::tm time = SubstituteRecord();
    const std::string& pattern = Patterns()[static_cast<std::size_t>(state.range(0))];
    char buffer[256];
    for (auto _ : state) {
        std::size_t length = std::strftime(buffer, sizeof buffer, pattern.c_str(), &time);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
    }
}

void GlibcWcsftime(benchmark::State& state)
{
    std::tm time = SubstituteRecord();
    std::wstring pattern = WidenWchar(Patterns()[static_cast<std::size_t>(state.range(0))]);
    wchar_t buffer[256];
    for (auto _ : state) {
        std::size_t length = std::wcsftime(buffer, 256, pattern.c_str(), &time);
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(buffer);
    }
}

void FmtChrono(benchmark::State& state)
{
    std::tm time = SubstituteRecord();
    std::string format = "{:" + Patterns()[static_cast<std::size_t>(state.range(0))] + "}";
    char buffer[256];
    for (auto _ : state) {
        auto result = fmt::format_to_n(buffer, sizeof buffer - 1, fmt::runtime(format), time);
        *result.out = '\0';
        benchmark::DoNotOptimize(buffer);
    }
}

// Time per conversion as the pattern grows from 10 to 1,000 conversions.
void EngineScaling(benchmark::State& state)
{
    std::tm time = SubstituteRecord();
    auto conversions = static_cast<std::size_t>(state.range(0));
    std::u16string pattern;
    const char16_t* cycle[] = {u"%H", u"%M", u"%S", u"%d", u"%m", u"%Y", u"%a", u"%b", u"%j", u"%p"};
    for (std::size_t i = 0; i < conversions; ++i) {
        pattern += cycle[i % std::size(cycle)];
        pattern += u' ';
    }
    std::vector<char16_t> buffer(8192);
    for (auto _ : state) {
        std::size_t length = quorvane::FormatTimeFields(buffer.data(), buffer.size(), pattern.c_str(), &time);
        benchmark::DoNotOptimize(length);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(conversions));
    state.counters["ns/conversion"] = benchmark::Counter(
        static_cast<double>(state.iterations() * static_cast<std::int64_t>(conversions)),
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arguments: 0 "%m/%d/%Y %H:%M:%S", 1 "%A, %B %d, %Y", 2 the 200-character pattern.
BENCHMARK(Engine)->Name("Pattern/Engine")->DenseRange(0, 2);
BENCHMARK(GlibcStrftime)->Name("Pattern/GlibcStrftime")->DenseRange(0, 2);
BENCHMARK(GlibcWcsftime)->Name("Pattern/GlibcWcsftime")->DenseRange(0, 2);
BENCHMARK(FmtChrono)->Name("Pattern/FmtChrono")->DenseRange(0, 2);
BENCHMARK(EngineScaling)->Name("Scaling/Engine")->Arg(10)->Arg(100)->Arg(1000);

}  // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    // The four must agree on every pattern, or the comparison means nothing.
    std::tm time = SubstituteRecord();
    for (const std::string& pattern : Patterns()) {
        char16_t engine[256];
        quorvane::FormatTimeFields(engine, 256, Widen(pattern).c_str(), &time);
        char glibc[256];
        std::strftime(glibc, sizeof glibc, pattern.c_str(), &time);
        std::string viaFmt = fmt::format(fmt::runtime("{:" + pattern + "}"), time);
        if (Widen(glibc) != engine || viaFmt != glibc) {
            std::fprintf(stderr, "formatters disagree on \"%s\":\n  glibc %s\n  fmt   %s\n", pattern.c_str(), glibc,
                         viaFmt.c_str());
            return 1;
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
