// Where the zone names come from when TZ is absent or empty: the system's own standard and
// daylight zone names.
#pragma once

#include <cstddef>

namespace quorvane::internal {

inline constexpr std::size_t kZoneNameSlot = 64;
using ZoneNameSlot = char[kZoneNameSlot];

// Fills both slots with terminated names of at most 63 bytes; a name that does not fit or cannot be
// represented becomes empty. Returns false, leaving the slots alone, when the system has no zone
// information.
using SystemZoneSource = bool (*)(ZoneNameSlot& standard, ZoneNameSlot& daylight);

// Copies a system name into a slot: empty when the name is absent or does not fit in 63 bytes.
void CopyZoneName(ZoneNameSlot& slot, const char* name) noexcept;

// The platform's source.
bool ReadSystemZoneNames(ZoneNameSlot& standard, ZoneNameSlot& daylight);

// Replaces the source the engine asks (tests make it fail); returns the previous one.
SystemZoneSource SetSystemZoneSource(SystemZoneSource source) noexcept;

}  // namespace quorvane::internal
