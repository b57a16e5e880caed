// FormatTimeFields against its peers on the same record and patterns: glibc's strftime and
// wcsftime in the "C" locale, and {fmt}'s chrono formatting into a buffer; and against the floor,
// the same patterns written with no checks at all (no_check_floor.h).
//
//   taskset -c 3 build/default/bench/format_fields_bench --benchmark_filter=Pattern
//     --benchmark_repetitions=12 --benchmark_enable_random_interleaving=true   (one line)
//
// The engine's rows also report heap requests per call; the Allocations rows do so for patterns of
// kLongestDirectPattern (507) characters and one more (the last that the stack holds, and the
// first that it does not); the scaling rows report the time per conversion for patterns of 10 to
// 1,000 conversions.
//
// For instruction counts, `--repeat NAME/PATTERN CALLS` makes CALLS calls of one subject (Engine,
// Compiled, GlibcStrftime, GlibcWcsftime, FmtChrono or NoCheckFloor) on one pattern (0 to 2) inside
// RepeatCalls and nothing else, for callgrind to count (bench/instructions_per_call.sh).
#include <benchmark/benchmark.h>
#include <fmt/chrono.h>
#include <fmt/format.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <iterator>
#include <string>
#include <vector>

#include <quorvane/column/compiled_pattern.h>
#include <quorvane/datetime/format_fields.h>
#include <quorvane/datetime/internal/direct_path_limits.h>
#include "bench/allocation_counter.h"
#include "bench/no_check_floor.h"
#include "tests/records.h"

namespace {

using quorvane::testing::SubstituteRecord;

// A pattern of `length` characters of literals and the conversions that all five formatters print
// alike, never ending inside a conversion.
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

const std::vector<std::string>& Patterns()
{
    static const std::vector<std::string> patterns = {"%m/%d/%Y %H:%M:%S", "%A, %B %d, %Y", LongPattern(200)};
    return patterns;
}

std::u16string Widen(const std::string& text)
{
    return std::u16string(text.begin(), text.end());
}
std::wstring WidenWchar(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

// The subjects: each prepares its pattern and record once; a call formats them into a buffer of
// 256 characters.
struct Engine {
    explicit Engine(const std::string& text) : pattern(Widen(text)) {}
    std::size_t operator()() { return quorvane::FormatTimeFields(buffer, 256, pattern.c_str(), &time); }
    std::tm time = SubstituteRecord();
    std::u16string pattern;
    char16_t buffer[256];
};

// The same pattern compiled once (quorvane/column/compiled_pattern.h), formatted into the same buffer.
struct Compiled {
    explicit Compiled(const std::string& text)
        : pattern(quorvane::CompiledPattern::Compile(Widen(text)).value())
    {
    }
    std::size_t operator()() { return quorvane::FormatTimeFields(buffer, 256, pattern, &time); }
    std::tm time = SubstituteRecord();
    quorvane::CompiledPattern pattern;
    char16_t buffer[256];
};

struct GlibcStrftime {
    explicit GlibcStrftime(const std::string& text) : pattern(text) {}
    std::size_t operator()() { return std::strftime(buffer, sizeof buffer, pattern.c_str(), &time); }
    std::tm time = SubstituteRecord();
    std::string pattern;
    char buffer[256];
};

struct GlibcWcsftime {
    explicit GlibcWcsftime(const std::string& text) : pattern(WidenWchar(text)) {}
    std::size_t operator()() { return std::wcsftime(buffer, 256, pattern.c_str(), &time); }
    std::tm time = SubstituteRecord();
    std::wstring pattern;
    wchar_t buffer[256];
};

struct FmtChrono {
    explicit FmtChrono(const std::string& text) : format("{:" + text + "}") {}
    std::size_t operator()()
    {
        auto result = fmt::format_to_n(buffer, sizeof buffer - 1, fmt::runtime(format), time);
        *result.out = '\0';
        return result.size;
    }
    std::tm time = SubstituteRecord();
    std::string format;
    char buffer[256];
};

struct NoCheckFloor {
    explicit NoCheckFloor(const std::string& text) : pattern(Widen(text)) {}
    std::size_t operator()() { return quorvane::bench::FormatWithoutChecks(buffer, pattern.c_str(), time); }
    std::tm time = SubstituteRecord();
    std::u16string pattern;
    char16_t buffer[256 + 16];  // the floor writes whole name blocks past the text
};

template <class Subject>
void Measure(benchmark::State& state, const std::string& pattern)
{
    Subject subject(pattern);
    std::size_t before = quorvane::bench::HeapAllocations();
    for (auto _ : state) {
        std::size_t length = subject();
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(subject.buffer);
    }
    state.counters["allocs/call"] =
        benchmark::Counter(static_cast<double>(quorvane::bench::HeapAllocations() - before) /
                           static_cast<double>(state.iterations()));
}

template <class Subject>
void Pattern(benchmark::State& state)
{
    Measure<Subject>(state, Patterns()[static_cast<std::size_t>(state.range(0))]);
}

// The engine on patterns of state.range(0) characters.
void Allocations(benchmark::State& state)
{
    Measure<Engine>(state, LongPattern(static_cast<std::size_t>(state.range(0))));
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
    state.counters["ns/conversion"] =
        benchmark::Counter(static_cast<double>(state.iterations() * static_cast<std::int64_t>(conversions)),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Arguments: 0 "%m/%d/%Y %H:%M:%S", 1 "%A, %B %d, %Y", 2 the 200-character pattern.
BENCHMARK(Pattern<Engine>)->Name("Pattern/Engine")->DenseRange(0, 2);
BENCHMARK(Pattern<Compiled>)->Name("Pattern/Compiled")->DenseRange(0, 2);
BENCHMARK(Pattern<GlibcStrftime>)->Name("Pattern/GlibcStrftime")->DenseRange(0, 2);
BENCHMARK(Pattern<GlibcWcsftime>)->Name("Pattern/GlibcWcsftime")->DenseRange(0, 2);
BENCHMARK(Pattern<FmtChrono>)->Name("Pattern/FmtChrono")->DenseRange(0, 2);
BENCHMARK(Pattern<NoCheckFloor>)->Name("Pattern/NoCheckFloor")->DenseRange(0, 2);
BENCHMARK(Allocations)
    ->Name("Allocations/Engine")
    ->Arg(quorvane::internal::kLongestDirectPattern)
    ->Arg(quorvane::internal::kLongestDirectPattern + 1);
BENCHMARK(EngineScaling)->Name("Scaling/Engine")->Arg(10)->Arg(100)->Arg(1000);

// `calls` calls of one subject and nothing else, for callgrind's --toggle-collect.
template <class Subject>
[[gnu::noinline]] void RepeatCalls(Subject& subject, long calls)
{
    for (long i = 0; i < calls; ++i) {
        std::size_t length = subject();
        benchmark::DoNotOptimize(length);
        benchmark::DoNotOptimize(subject.buffer);
    }
}

template <class Subject>
void Repeat(const std::string& pattern, long calls)
{
    Subject subject(pattern);
    subject();  // the first call's one-time costs stay out of the count
    RepeatCalls(subject, calls);
}

int RepeatMode(const std::string& subject, long calls)
{
    std::size_t slash = subject.find('/');
    std::string name = subject.substr(0, slash);
    std::size_t index =
        slash == std::string::npos ? 99 : std::strtoul(subject.c_str() + slash + 1, nullptr, 10);
    if (index >= Patterns().size() || calls <= 0) {
        std::fprintf(stderr, "format_fields_bench: --repeat NAME/PATTERN CALLS, PATTERN 0 to 2\n");
        return 2;
    }
    const std::string& pattern = Patterns()[index];
    if (name == "Engine") {
        Repeat<Engine>(pattern, calls);
    } else if (name == "Compiled") {
        Repeat<Compiled>(pattern, calls);
    } else if (name == "GlibcStrftime") {
        Repeat<GlibcStrftime>(pattern, calls);
    } else if (name == "GlibcWcsftime") {
        Repeat<GlibcWcsftime>(pattern, calls);
    } else if (name == "FmtChrono") {
        Repeat<FmtChrono>(pattern, calls);
    } else if (name == "NoCheckFloor") {
        Repeat<NoCheckFloor>(pattern, calls);
    } else {
        std::fprintf(stderr, "format_fields_bench: no subject %s\n", name.c_str());
        return 2;
    }
    return 0;
}

// The five must agree on every pattern, or the comparison means nothing.
bool SubjectsAgree()
{
    for (const std::string& pattern : Patterns()) {
        Engine engine(pattern);
        GlibcStrftime strftime(pattern);
        GlibcWcsftime wcsftime(pattern);
        FmtChrono chrono(pattern);
        NoCheckFloor floor(pattern);
        engine();
        strftime();
        wcsftime();
        chrono();
        floor();
        std::string glibc = strftime.buffer;
        if (Widen(glibc) != engine.buffer || WidenWchar(glibc) != wcsftime.buffer || glibc != chrono.buffer ||
            Widen(glibc) != floor.buffer) {
            std::fprintf(stderr, "formatters disagree on \"%s\": glibc gives \"%s\"\n", pattern.c_str(),
                         glibc.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    std::setlocale(LC_ALL, "C");
    if (!SubjectsAgree()) {
        return 1;
    }
    if (argc == 4 && std::strcmp(argv[1], "--repeat") == 0) {
        return RepeatMode(argv[2], std::strtol(argv[3], nullptr, 10));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
