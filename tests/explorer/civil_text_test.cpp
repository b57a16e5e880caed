// The date text "YYYY-MM-DD HH:MM:SS" both ways: as the trace and qvfmt's messages write six civil
// fields, and as --date reads them, wide fields and the edges of an int included.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "explorer/vocabulary/civil_text.h"

namespace quorvane::testing {
namespace {

TEST(CivilText, WritesEachFieldPaddedAndWhole)
{
    struct Case {
        CivilFields fields;
        std::string_view text;
    };
    const Case cases[] = {
        {{1899, 12, 30, 0, 0, 0}, "1899-12-30 00:00:00"},
        {{100, 1, 1, 9, 5, 7}, "0100-01-01 09:05:07"},
        {{0, 0, 0, 0, 0, 0}, "0000-00-00 00:00:00"},
        {{65536, 123, 4567, 100, 60, 99}, "65536-123-4567 100:60:99"},
        {{2147483647, 1, 1, 0, 0, 2147483647}, "2147483647-01-01 00:00:2147483647"},
        // A negative field as printf's "%04d" and "%02d" write it: the sign inside the width.
        {{-5, -1, -12, 0, 0, -2147483647 - 1}, "-005--1--12 00:00:-2147483648"},
    };
    for (const Case& c : cases) {
        std::string text = "date ";
        AppendCivilText(text, c.fields);
        EXPECT_EQ(text, "date " + std::string(c.text));
    }
}

TEST(CivilText, ReadsSixUnsignedFieldsWithTheirSeparators)
{
    struct Case {
        std::string_view text;
        CivilFields fields;
    };
    const Case cases[] = {
        {"2024-02-30 00:00:00", {2024, 2, 30, 0, 0, 0}},
        {"2-3-4 5:6:7", {2, 3, 4, 5, 6, 7}},
        {"0065536-0001-99999 24:60:61", {65536, 1, 99999, 24, 60, 61}},
        {"2147483647-2147483647-1 1:1:2147483647", {2147483647, 2147483647, 1, 1, 1, 2147483647}},
        // The date alone is midnight; ISO 8601's 'T' may stand for the space.
        {"2024-01-05", {2024, 1, 5, 0, 0, 0}},
        {"2024-01-05T07:05:09", {2024, 1, 5, 7, 5, 9}},
    };
    for (const Case& c : cases) {
        CivilFields fields{};
        EXPECT_TRUE(ReadCivilText(c.text, fields)) << c.text;
        EXPECT_EQ(fields, c.fields) << c.text;
    }
    const std::string_view refused[] = {
        "",
        "2024-01-01 ",
        "2024-01-01T",
        "2024-01-01t00:00:00",
        "2024-01-01 00:00",
        "2024-01-01T00:00",
        "2024-01-01 00:00:00 ",
        " 2024-01-01 00:00:00",
        "2024-01-01  00:00:00",
        "2024-01-01 T00:00:00",
        "2024-01",
        "2024/01/01 00:00:00",
        "2024-01-01 00-00-00",
        "+2024-01-01 00:00:00",
        "-2024-01-01 00:00:00",
        "2024--01-01 00:00:00",
        "2024-01-01 00:00:0x",
        "2024-01-01 00:00:00:00",
        "2147483648-01-01 00:00:00",
        "2024-01-01 00:00:99999999999",
    };
    for (std::string_view text : refused) {
        CivilFields fields{};
        EXPECT_FALSE(ReadCivilText(text, fields)) << text;
    }
}

}  // namespace
}  // namespace quorvane::testing
