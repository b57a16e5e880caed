#include "bench/column_glibc_peer.h"

#include <cmath>
#include <ctime>

namespace quorvane::bench {

namespace {

constexpr long long kSecondsPerDay = 86400;
constexpr long long kUnixDayOfDayZero = -25569;  // 1899-12-30

// Seconds since 1970 of an OLE day count: the whole part is the day, the fraction's magnitude the
// time of day. The fraction times 86400 is exact in the x87 long double (53 + 10 bits of
// mantissa), so the nearest second is decided on the exact product.
bool UnixSeconds(double days, long long& seconds)
{
    if (!(days > -657435.0 && days < 2958466.0)) {
        return false;
    }
    const double day = std::trunc(days);
    const long double scaled = static_cast<long double>(std::fabs(days - day)) * 86400.0L;
    const long double whole = std::floor(scaled);
    const long long second = static_cast<long long>(whole) + (scaled - whole >= 0.5L ? 1 : 0);
    seconds = (static_cast<long long>(day) + kUnixDayOfDayZero) * kSecondsPerDay + second;
    return true;
}

}  // namespace

std::size_t FormatDaysByGlibc(const double* days, std::size_t count, const char* pattern, char* text,
                              std::int64_t* offsets)
{
    std::size_t used = 0;
    offsets[0] = 0;
    for (std::size_t i = 0; i < count; ++i) {
        long long seconds = 0;
        std::tm fields{};
        if (UnixSeconds(days[i], seconds)) {
            const auto moment = static_cast<std::time_t>(seconds);
            if (gmtime_r(&moment, &fields) != nullptr) {
                used += std::strftime(text + used, 256, pattern, &fields);
            }
        }
        offsets[i + 1] = static_cast<std::int64_t>(used);
    }
    return used;
}

}  // namespace quorvane::bench
