// The process-wide zone names behind %Z and %z: "PST" and "PDT" until the first load, then fixed
// for the life of the process.
#pragma once

namespace quorvane::internal {

// Loads the names once per process, from TZ or, when TZ is absent or empty, from the system.
void LoadZoneNames();

// The standard-time name, or the daylight-time name when `daylight` is set.
const char* ZoneName(bool daylight) noexcept;

}  // namespace quorvane::internal
