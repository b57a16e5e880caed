// Times whole processes, start to exit, against a peer program in the same run:
//
//   process_start_bench [--pairs N] [--warmup N] [--goal RATIO] PROGRAM PEER
//
// Runs PROGRAM and PEER alternately (PROGRAM, PEER, PROGRAM, PEER ...), N pairs (default 200),
// after a few unrecorded warm-up pairs. Each run is timed from just before posix_spawn to the
// return of waitpid on CLOCK_MONOTONIC, with standard output going to /dev/null, no arguments and
// an empty environment. Prints the median and quartiles
// of each program, and the median of the per-pair ratios PROGRAM / PEER, which is the figure that
// holds on a loaded machine: both runs of a pair meet nearly the same load. Any run that does not
// exit with status 0 ends the measurement with status 1. With --goal, says whether the median
// ratio is at most RATIO.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Options {
    int pairs = 200;
    int warmup = 10;
    double goal = 0;  // none
    const char* program = nullptr;
    const char* peer = nullptr;
};

bool ParseOptions(int argc, char** argv, Options& options)
{
    std::vector<const char*> programs;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--goal" && i + 1 < argc) {
            char* end = nullptr;
            options.goal = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(options.goal > 0)) {
                return false;
            }
        } else if ((argument == "--pairs" || argument == "--warmup") && i + 1 < argc) {
            char* end = nullptr;
            const long count = std::strtol(argv[++i], &end, 10);
            if (*end != '\0' || count < 0 || count > 1000000) {
                return false;
            }
            (argument == "--pairs" ? options.pairs : options.warmup) = static_cast<int>(count);
        } else {
            programs.push_back(argv[i]);
        }
    }
    if (programs.size() != 2 || options.pairs < 1) {
        return false;
    }
    options.program = programs[0];
    options.peer = programs[1];
    return true;
}

double Now()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// One run of `path`, in seconds; negative when it could not be started or did not exit with 0.
double TimeOneRun(const char* path, const posix_spawn_file_actions_t& actions)
{
    char* const arguments[] = {const_cast<char*>(path), nullptr};
    char* const environment[] = {nullptr};
    pid_t child = 0;
    const double start = Now();
    if (posix_spawn(&child, path, &actions, nullptr, arguments, environment) != 0) {
        return -1;
    }
    int status = 0;
    while (waitpid(child, &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    const double elapsed = Now() - start;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? elapsed : -1;
}

double Quantile(std::vector<double> values, double q)
{
    std::sort(values.begin(), values.end());
    const double position = q * static_cast<double>(values.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const std::size_t above = std::min(below + 1, values.size() - 1);
    return values[below] + (values[above] - values[below]) * (position - static_cast<double>(below));
}

std::string LoadAverage()
{
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

void PrintTimes(const char* label, const char* path, const std::vector<double>& times)
{
    std::printf("  %-8s %-44s median %7.1f us   quartiles %7.1f .. %7.1f us\n", label, path,
                Quantile(times, 0.5) * 1e6, Quantile(times, 0.25) * 1e6, Quantile(times, 0.75) * 1e6);
}

}  // namespace

int main(int argc, char** argv)
{
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: process_start_bench [--pairs N] [--warmup N] [--goal RATIO] PROGRAM PEER\n");
        return 2;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    const std::string loadBefore = LoadAverage();
    std::vector<double> program, peer, ratios;
    for (int i = 0; i < options.warmup + options.pairs; ++i) {
        const double a = TimeOneRun(options.program, actions);
        const double b = TimeOneRun(options.peer, actions);
        if (a < 0 || b < 0) {
            std::fprintf(stderr, "process_start_bench: %s did not run to a clean exit\n",
                         a < 0 ? options.program : options.peer);
            return 1;
        }
        if (i >= options.warmup) {
            program.push_back(a);
            peer.push_back(b);
            ratios.push_back(a / b);
        }
    }
    posix_spawn_file_actions_destroy(&actions);

    std::printf("start to exit, %d paired runs (program, peer, program, peer ...), load average %s -> %s\n",
                options.pairs, loadBefore.c_str(), LoadAverage().c_str());
    PrintTimes("program", options.program, program);
    PrintTimes("peer", options.peer, peer);
    std::printf(
        "  ratio program / peer: median of the pairs %.3f (quartiles %.3f .. %.3f), of the medians %.3f\n",
        Quantile(ratios, 0.5), Quantile(ratios, 0.25), Quantile(ratios, 0.75),
        Quantile(program, 0.5) / Quantile(peer, 0.5));
    if (options.goal > 0) {
        std::printf("  goal: median ratio <= %.2f: %s\n", options.goal,
                    Quantile(ratios, 0.5) <= options.goal ? "met" : "MISSED");
    }
    return 0;
}
