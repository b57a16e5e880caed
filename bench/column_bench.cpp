// A column of 10,000,000 day counts formatted by "%m/%d/%Y %H:%M:%S" into UTF-8 with offsets: the
// library's column call on one thread and on eight, against glibc's gmtime_r and strftime doing the
// same job (column_glibc_peer.h) and against a memcpy of the same output bytes.
//
//   taskset -c 2 build/default/bench/column_bench --benchmark_repetitions=5
//     --benchmark_enable_random_interleaving=true                          (one line)
//   build/default/bench/column_bench --peak-memory THREADS
//
// The values lie between 1900 and 2100, with random times of day. The rows' times are wall-clock
// times of one whole column. --peak-memory formats the column once, after measuring it with a
// call without an area and taking an area of exactly the size it told, and prints the growth of
// the process's peak resident memory over that call against the output's own size (text, offsets,
// outcomes).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <quorvane/column/format_column.h>
#include "bench/column_glibc_peer.h"

namespace {

constexpr std::size_t kValues = 10'000'000;
constexpr const char* kPattern = "%m/%d/%Y %H:%M:%S";

const std::vector<double>& Days()
{
    static const std::vector<double> days = [] {
        std::mt19937_64 random(42);
        std::uniform_real_distribution<double> between(1.0, 73051.0);  // 1900-01-01 to 2099-12-31
        std::vector<double> made(kValues);
        for (double& day : made) {
            day = between(random);
        }
        return made;
    }();
    return days;
}

const quorvane::CompiledPattern& Pattern()
{
    static const quorvane::CompiledPattern pattern = quorvane::CompiledPattern::CompileUtf8(kPattern).value();
    return pattern;
}

struct Output {
    std::unique_ptr<char[]> text;
    std::size_t capacity;
    std::vector<std::int64_t> offsets;
    std::vector<quorvane::ValueOutcome> outcomes;
};

Output& SharedOutput()
{
    static Output output = [] {
        Output made{nullptr, 0, std::vector<std::int64_t>(kValues + 1),
                    std::vector<quorvane::ValueOutcome>(kValues)};
        const quorvane::ColumnFormatted measured = quorvane::FormatColumnUtf8(
            {Days().data(), nullptr, kValues}, Pattern(), {}, {nullptr, 0, made.offsets.data(), nullptr});
        made.capacity = measured.units;
        made.text.reset(new char[made.capacity]);
        return made;
    }();
    return output;
}

void Quorvane(benchmark::State& state)
{
    Output& out = SharedOutput();
    const quorvane::ColumnOptions options{quorvane::ValueRoute::formatDateTime,
                                          static_cast<unsigned>(state.range(0))};
    for (auto _ : state) {
        const quorvane::ColumnFormatted done = quorvane::FormatColumnUtf8(
            {Days().data(), nullptr, kValues}, Pattern(), options,
            {out.text.get(), out.capacity, out.offsets.data(), out.outcomes.data()});
        benchmark::DoNotOptimize(done);
        benchmark::ClobberMemory();
    }
}

void GlibcPeer(benchmark::State& state)
{
    Output& out = SharedOutput();
    std::unique_ptr<char[]> text(new char[out.capacity + 256]);
    for (auto _ : state) {
        std::size_t used = quorvane::bench::FormatDaysByGlibc(Days().data(), kValues, kPattern, text.get(),
                                                              out.offsets.data());
        benchmark::DoNotOptimize(used);
        benchmark::ClobberMemory();
    }
}

void Memcpy(benchmark::State& state)
{
    Output& out = SharedOutput();
    std::unique_ptr<char[]> copy(new char[out.capacity]);
    std::memset(copy.get(), 0, out.capacity);
    std::memset(out.text.get(), 1, out.capacity);
    for (auto _ : state) {
        std::memcpy(copy.get(), out.text.get(), out.capacity);
        benchmark::DoNotOptimize(copy.get());
        benchmark::ClobberMemory();
    }
}

BENCHMARK(Quorvane)->Name("Column/Quorvane")->Arg(1)->Arg(8)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(GlibcPeer)->Name("Column/GlibcPeer")->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Memcpy)->Name("Column/Memcpy")->UseRealTime()->Unit(benchmark::kMillisecond);

long PeakResidentKilobytes()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtol(line.c_str() + 6, nullptr, 10);
        }
    }
    return -1;
}

int PeakMemory(unsigned threads)
{
    const std::vector<double>& days = Days();
    const quorvane::CompiledPattern& pattern = Pattern();
    const quorvane::DayColumn values{days.data(), nullptr, days.size()};
    const quorvane::ColumnOptions options{quorvane::ValueRoute::formatDateTime, threads};
    const long before = PeakResidentKilobytes();
    std::unique_ptr<std::int64_t[]> offsets(new std::int64_t[kValues + 1]);
    std::unique_ptr<quorvane::ValueOutcome[]> outcomes(new quorvane::ValueOutcome[kValues]);
    const quorvane::ColumnFormatted measured =
        quorvane::FormatColumnUtf8(values, pattern, options, {nullptr, 0, offsets.get(), outcomes.get()});
    std::unique_ptr<char[]> text(new char[measured.units]);
    const quorvane::ColumnFormatted done = quorvane::FormatColumnUtf8(
        values, pattern, options, {text.get(), measured.units, offsets.get(), outcomes.get()});
    const long after = PeakResidentKilobytes();
    const double output = static_cast<double>(done.units) + (kValues + 1) * sizeof(std::int64_t) +
                          kValues * sizeof(quorvane::ValueOutcome);
    const double grown = static_cast<double>(after - before) * 1024.0;
    std::printf("  peak memory, %u thread(s): %.1f MB grown for %.1f MB of output: %.3fx   goal <= 1.2: %s\n",
                threads, grown / 1e6, output / 1e6, grown / output, grown / output <= 1.2 ? "met" : "MISSED");
    return done.fits ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--peak-memory") == 0) {
        return PeakMemory(static_cast<unsigned>(std::strtoul(argv[2], nullptr, 10)));
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
