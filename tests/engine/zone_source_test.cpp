// Copying a system zone name into its 64-byte slot.
#include <gtest/gtest.h>

#include <string>

#include <quorvane/datetime/internal/zone_source.h>

namespace quorvane::testing {
namespace {

TEST(CopyZoneName, AbsentTooLongAndFittingNames)
{
    const std::string longest(63, 'x');
    const std::string tooLong(64, 'y');
    struct Row {
        const char* name;
        std::string expected;
    };
    const Row rows[] = {
        {nullptr, ""},  // an absent entry of the C library's table (no copy from null)
        {"", ""},      {"CET", "CET"}, {longest.c_str(), longest}, {tooLong.c_str(), ""},
    };
    for (const Row& row : rows) {
        internal::ZoneNameSlot slot;
        slot[0] = '?';
        slot[1] = '\0';
        internal::CopyZoneName(slot, row.name);
        EXPECT_EQ(std::string(slot), row.expected) << (row.name ? row.name : "(null)");
    }
}

}  // namespace
}  // namespace quorvane::testing
