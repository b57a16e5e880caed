#include <windows.h>

#include <quorvane/datetime/internal/zone_source.h>

namespace quorvane::internal {

namespace {

// The name in the ANSI code page, or empty when it does not fit in 63 bytes with its terminator
// or needs the substitute character.
void ConvertName(ZoneNameSlot& slot, const WCHAR* name)
{
    BOOL usedDefault = FALSE;
    int written = WideCharToMultiByte(CP_ACP, 0, name, -1, slot, static_cast<int>(kZoneNameSlot - 1), nullptr,
                                      &usedDefault);
    if (written == 0 || usedDefault) {
        slot[0] = '\0';
    }
}

}  // namespace

bool ReadSystemZoneNames(ZoneNameSlot& standard, ZoneNameSlot& daylight)
{
    TIME_ZONE_INFORMATION info;
    if (GetTimeZoneInformation(&info) == TIME_ZONE_ID_INVALID) {
        return false;
    }
    ConvertName(standard, info.StandardName);
    ConvertName(daylight, info.DaylightName);
    return true;
}

}  // namespace quorvane::internal
