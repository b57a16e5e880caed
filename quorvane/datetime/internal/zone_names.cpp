#include <quorvane/datetime/internal/zone_names.h>

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>

#include <quorvane/datetime/internal/zone_source.h>

namespace quorvane::internal {

namespace {

ZoneNameSlot g_standardName = "PST";
ZoneNameSlot g_daylightName = "PDT";
std::atomic<bool> g_loaded{false};
std::atomic<SystemZoneSource> g_systemSource{&ReadSystemZoneNames};

// The time lock guards the load; the environment lock guards reading the environment and the
// system's zone information. The time lock is always taken first.
std::mutex g_timeLock;
std::mutex g_environmentLock;

void SetName(ZoneNameSlot& slot, const char* text, std::size_t length)
{
    std::memcpy(slot, text, length);
    slot[length] = '\0';
}

// Standard name: the first three characters. Then the offset is skipped (an optional '-', a run
// of '+' and digits, up to two ":digits" groups), and the daylight name is the next three
// characters, or empty when nothing follows.
void ParseTimeZoneVariable(const char* tz)
{
    std::size_t length = std::strlen(tz);
    std::size_t standardLength = length < 3 ? length : 3;
    SetName(g_standardName, tz, standardLength);

    const char* rest = tz + standardLength;
    auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (*rest == '-') {
        ++rest;
    }
    while (*rest == '+' || isDigit(*rest)) {
        ++rest;
    }
    for (int group = 0; group < 2 && *rest == ':'; ++group) {
        ++rest;
        while (isDigit(*rest)) {
            ++rest;
        }
    }
    std::size_t restLength = std::strlen(rest);
    SetName(g_daylightName, rest, restLength < 3 ? restLength : 3);
}

void LoadUnderLock()
{
    std::lock_guard<std::mutex> environment(g_environmentLock);
    const char* tz = std::getenv("TZ");
    if (tz != nullptr && *tz != '\0') {
        // Work on a private copy: the environment may change once the lock is gone.
        std::size_t size = std::strlen(tz) + 1;
        char* copy = static_cast<char*>(std::malloc(size));
        if (copy == nullptr) {
            return;
        }
        std::memcpy(copy, tz, size);
        ParseTimeZoneVariable(copy);
        std::free(copy);
        return;
    }
    ZoneNameSlot standard;
    ZoneNameSlot daylight;
    if (g_systemSource.load()(standard, daylight)) {
        std::memcpy(g_standardName, standard, kZoneNameSlot);
        std::memcpy(g_daylightName, daylight, kZoneNameSlot);
    }
}

}  // namespace

void CopyZoneName(ZoneNameSlot& slot, const char* name) noexcept
{
    // No copy at all from an absent name: memcpy from null is undefined even for no bytes.
    std::size_t length = name != nullptr ? std::strlen(name) : 0;
    if (length == 0 || length >= kZoneNameSlot) {
        slot[0] = '\0';
        return;
    }
    std::memcpy(slot, name, length + 1);
}

SystemZoneSource SetSystemZoneSource(SystemZoneSource source) noexcept
{
    return g_systemSource.exchange(source);
}

void LoadZoneNames()
{
    if (g_loaded.load(std::memory_order_acquire)) {
        return;
    }
    std::lock_guard<std::mutex> time(g_timeLock);
    if (g_loaded.load(std::memory_order_relaxed)) {
        return;
    }
    LoadUnderLock();
    g_loaded.store(true, std::memory_order_release);
}

const char* ZoneName(bool daylight) noexcept
{
    return daylight ? g_daylightName : g_standardName;
}

}  // namespace quorvane::internal
