/*
 * Holds the whole report to its exact text: the zero date under two patterns, one line for each.
 */
#include <gtest/gtest.h>

#include <quorvane/report/format_report.h>
#include "value_test_support.h"

namespace quorvane {
namespace {

TEST(FormatReport, ExactText)
{
    EXPECT_EQ(quorvane::testing::Utf8(BuildFormatReport()),
              "Format for '%m%d%y %H%M%S' = 123099 000000\n"
              "Format for '%m/%d/%Y %H:%M:%S' = 12/30/1899 00:00:00\n");
}

}  // namespace
}  // namespace quorvane
