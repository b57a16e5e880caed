#include <emscripten/emscripten.h>

#include <quorvane/datetime/internal/zone_source.h>

namespace quorvane::internal {

namespace {

// The zone the JavaScript host runs in, by its short names in English, as a system's zone
// information gives them ("UTC", "EST" and "EDT"; "GMT+1" where the host knows no abbreviation).
// Standard time is the half of this year with the smaller offset east of UTC, daylight time the
// other (the same name where the offset does not change); a host that knows no zone (node with TZ
// empty) is taken as UTC, as the C library takes it. Writes each name with its terminator into the
// 64 bytes at `standard` and `daylight`, or leaves it empty when it does not fit or is not
// printable ASCII. Returns 0 when the host has no zone information.
// The bodies below are JavaScript, which clang-format would mangle.
// clang-format off
EM_JS(int, ReadHostZoneNames, (char* standard, char* daylight), {
  if (typeof Intl !== "object" || !Intl.DateTimeFormat) return 0;
  const known = Intl.DateTimeFormat().resolvedOptions().timeZone !== "Etc/Unknown";
  const format = new Intl.DateTimeFormat("en-US", known ? { timeZoneName: "short" } : { timeZoneName: "short", timeZone: "UTC" });
  const nameAt = (date) => {
    const part = format.formatToParts(date).find((piece) => piece.type === "timeZoneName");
    return part ? part.value : "";
  };
  const year = new Date().getFullYear();
  const january = new Date(year, 0, 1);
  const july = new Date(year, 6, 1);
  const northern = january.getTimezoneOffset() >= july.getTimezoneOffset();
  const put = (name, at) => {
    let length = name.length < 64 ? name.length : 0;
    for (let i = 0; i < length; ++i) {
      const code = name.charCodeAt(i);
      if (code < 0x20 || code > 0x7E) length = 0;
    }
    for (let i = 0; i < length; ++i) HEAPU8[at + i] = name.charCodeAt(i);
    HEAPU8[at + length] = 0;
  };
  put(nameAt(northern ? january : july), standard);
  put(nameAt(northern ? july : january), daylight);
  return 1;
});
// clang-format on

}  // namespace

// The host's names (TZ is absent or empty here).
bool ReadSystemZoneNames(ZoneNameSlot& standard, ZoneNameSlot& daylight)
{
    return ReadHostZoneNames(standard, daylight) != 0;
}

}  // namespace quorvane::internal
