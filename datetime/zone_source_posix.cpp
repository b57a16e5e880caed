#include <cstring>
#include <ctime>

#include "datetime/zone_source.h"

namespace quorvane {

namespace {

void CopyName(ZoneNameSlot& slot, const char* name)
{
    std::size_t length = name != nullptr ? std::strlen(name) : 0;
    if (length >= kZoneNameSlot) {
        length = 0;
    }
    std::memcpy(slot, name, length);
    slot[length] = '\0';
}

}  // namespace

// The C library's names, after it has read the system zone (TZ is absent or empty here).
bool ReadSystemZoneNames(ZoneNameSlot& standard, ZoneNameSlot& daylight)
{
    tzset();
    CopyName(standard, tzname[0]);
    CopyName(daylight, tzname[1]);
    return true;
}

}  // namespace quorvane
