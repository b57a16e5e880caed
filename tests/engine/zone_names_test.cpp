// The zone names behind %Z and %z. Each case runs in a process of its own, started by CTest with
// its own TZ (see CMakeLists.txt), since the names are loaded once per process.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include <quorvane/datetime/internal/zone_source.h>
#include <quorvane/platform/internal/utf8.h>
#include "tests/engine/engine_call.h"

namespace quorvane::testing {
namespace {

std::u16string Zone(int isdst, const char16_t* pattern = u"%Z")
{
    std::tm time = SubstituteRecord();
    time.tm_isdst = isdst;
    EngineCall call = CallEngine(pattern, &time);
    EXPECT_EQ(call.error, 0);
    return call.text;
}

std::u16string Expected(const char* variable)
{
    const char* value = std::getenv(variable);
    return value != nullptr ? *internal::FromUtf8(value) : u"";
}

void SetTimeZoneVariable(const char* value)
{
#ifdef _WIN32
    _putenv_s("TZ", value);
#else
    setenv("TZ", value, 1);
#endif
}

bool NoSystemZone(internal::ZoneNameSlot&, internal::ZoneNameSlot&)
{
    return false;
}

bool FixedSystemZone(internal::ZoneNameSlot& standard, internal::ZoneNameSlot& daylight)
{
    std::strcpy(standard, "Alpha Standard Time");
    std::strcpy(daylight, "");
    return true;
}

// TZ is set by the test's entry; QV_EXPECT_STANDARD and QV_EXPECT_DAYLIGHT say what it yields.
TEST(ZoneNames, FromTheVariable)
{
    internal::SetSystemZoneSource(&NoSystemZone);
    EXPECT_EQ(Zone(0), Expected("QV_EXPECT_STANDARD"));
    EXPECT_EQ(Zone(1), Expected("QV_EXPECT_DAYLIGHT"));
    EXPECT_EQ(Zone(-1), Expected("QV_EXPECT_DAYLIGHT"));
    EXPECT_EQ(Zone(0, u"%z|%#Z"), Expected("QV_EXPECT_STANDARD") + u"|" + Expected("QV_EXPECT_STANDARD"));
}

TEST(ZoneNames, FixedAfterTheFirstLoad)
{
    EXPECT_EQ(Zone(0), u"EST");
    SetTimeZoneVariable("JST-9");
    EXPECT_EQ(Zone(0), u"EST");
    EXPECT_EQ(Zone(1), u"EDT");
}

// TZ absent or empty, and the system has no zone information: the names stay as they started.
TEST(ZoneNames, InitialNamesWhenNothingLoads)
{
    internal::SetSystemZoneSource(&NoSystemZone);
    EXPECT_EQ(Zone(0), u"PST");
    EXPECT_EQ(Zone(7), u"PDT");
}

TEST(ZoneNames, FromTheSystemWhenTheVariableIsAbsent)
{
    internal::SetSystemZoneSource(&FixedSystemZone);
    EXPECT_EQ(Zone(0), u"Alpha Standard Time");
    EXPECT_EQ(Zone(1), u"");
}

// The platform's own source: whatever it reports is what %Z prints.
TEST(ZoneNames, ThePlatformSource)
{
    internal::ZoneNameSlot standard = "unset";
    internal::ZoneNameSlot daylight = "unset";
    ASSERT_TRUE(internal::ReadSystemZoneNames(standard, daylight));
    EXPECT_LT(std::strlen(standard), internal::kZoneNameSlot);
    std::u16string expectedStandard(standard, standard + std::strlen(standard));
    std::u16string expectedDaylight(daylight, daylight + std::strlen(daylight));
    EXPECT_EQ(Zone(0), expectedStandard);
    EXPECT_EQ(Zone(1), expectedDaylight);
    EXPECT_FALSE(expectedStandard.empty());
}

}  // namespace
}  // namespace quorvane::testing
