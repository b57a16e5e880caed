// qvfmt --file's C++ peer, done with care: one day count a line on standard input read by
// std::from_chars, the time of day rounded to the nearest second exactly as the date conversion
// rounds it (a half second upwards), glibc's gmtime_r and strftime, the output in large writes.
//   file_filter_peer PATTERN < day-counts > texts
// A line that is not a day count gets an empty line. For day counts from 1900-01-01 on its texts
// are qvfmt --file's (bench/file_filter_throughput.py checks that they are, byte for byte).
#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

constexpr std::size_t kReadBytes = std::size_t{1} << 20;
constexpr std::size_t kWriteBytes = std::size_t{1} << 20;
constexpr std::int64_t kUnixEpochDay = 25569;  // 1970-01-01 as a day count

bool WriteAll(const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = write(STDOUT_FILENO, data, size);
        if (written < 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// The second of the day count, rounded to the nearest (half upwards), as Unix time: the whole part
// is the day, the fraction the time after its midnight, also before day 0. The fraction (exact,
// being a double's own bits) times 86400 = 675 * 2^7 needs at most 63 bits, which x86's long
// double holds exactly, so the rounding is decided exactly.
bool UnixSecond(double days, std::time_t& second)
{
    if (!std::isfinite(days) || std::fabs(days) > 3e6) {
        return false;
    }
    const double whole = std::trunc(days);
    const long double seconds = static_cast<long double>(std::fabs(days - whole)) * 86400.0L;
    long double rounded = std::floor(seconds);
    if (seconds - rounded >= 0.5L) {
        rounded += 1.0L;
    }
    second = (static_cast<std::int64_t>(whole) - kUnixEpochDay) * 86400 + static_cast<std::int64_t>(rounded);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fputs("usage: file_filter_peer PATTERN < day-counts > texts\n", stderr);
        return 2;
    }
    const char* pattern = argv[1];
    std::unique_ptr<char[]> input(new char[kReadBytes]);
    std::unique_ptr<char[]> output(new char[kWriteBytes + 512]);
    std::size_t used = 0;     // bytes of output waiting
    std::size_t pending = 0;  // bytes of an unfinished line at the start of input

    auto answer = [&](const char* begin, const char* end) {
        double days = 0;
        const auto [stop, error] = std::from_chars(begin, end, days);
        std::time_t second = 0;
        std::tm fields{};
        if (error == std::errc() && stop == end && UnixSecond(days, second) && gmtime_r(&second, &fields)) {
            used += std::strftime(output.get() + used, 256, pattern, &fields);
        }
        output[used++] = '\n';
        if (used >= kWriteBytes) {
            if (!WriteAll(output.get(), used)) {
                std::exit(1);
            }
            used = 0;
        }
    };

    for (;;) {
        ssize_t count = read(STDIN_FILENO, input.get() + pending, kReadBytes - pending);
        if (count < 0) {
            return 1;
        }
        if (count == 0) {
            break;
        }
        const char* at = input.get();
        const char* end = input.get() + pending + count;
        while (const char* newline =
                   static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at)))) {
            answer(at, newline);
            at = newline + 1;
        }
        pending = static_cast<std::size_t>(end - at);
        if (pending == kReadBytes) {
            return 1;  // a line longer than the buffer: no day count
        }
        std::memmove(input.get(), at, pending);
    }
    if (pending > 0) {
        answer(input.get(), input.get() + pending);
    }
    return WriteAll(output.get(), used) ? 0 : 1;
}
