#include <cerrno>
#include <ctime>

#include <quorvane/datetime/internal/zone_source.h>

namespace quorvane::internal {

// The C library's names, after it has read the system zone (TZ is absent or empty here).
bool ReadSystemZoneNames(ZoneNameSlot& standard, ZoneNameSlot& daylight)
{
    // tzset sets errno when it finds no zone file (and then falls back to UTC); a successful
    // format leaves errno as it found it.
    const int error = errno;
    tzset();
    errno = error;
    CopyZoneName(standard, tzname[0]);
    CopyZoneName(daylight, tzname[1]);
    return true;
}

}  // namespace quorvane::internal
