#include <ctime>

#include "datetime/engine/zone_source.h"

namespace quorvane {

// The C library's names, after it has read the system zone (TZ is absent or empty here).
bool ReadSystemZoneNames(ZoneNameSlot& standard, ZoneNameSlot& daylight)
{
    tzset();
    CopyZoneName(standard, tzname[0]);
    CopyZoneName(daylight, tzname[1]);
    return true;
}

}  // namespace quorvane
