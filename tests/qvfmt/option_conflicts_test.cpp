// qvfmt's options that exclude each other, in either order: bad usage (exit status 2), nothing on
// standard output, and a message that names both sides of the conflict, before the usage text.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

// One command line and the options its complaint has to mention. The two lists are independent:
// `--capacity 5 %Y` never passes `--tm`, yet its row expects `--tm` to be named.
struct Conflict {
    std::vector<std::string> arguments;
    std::vector<std::string> named;  // options the message must name
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// Conflict; without it a failing case would be printed as raw bytes.
void PrintTo(const Conflict& c, std::ostream* out)
{
    *out << "qvfmt";
    for (const std::string& argument : c.arguments)
        *out << " '" << argument << "'";
}

class OptionConflicts : public ::testing::TestWithParam<Conflict> {};

TEST_P(OptionConflicts, AreBadUsage)
{
    ProgramResult run = Qvfmt(GetParam().arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.output, "");
    // Only the first line is searched for the options, so one that appears merely in the usage
    // text further down cannot satisfy the loop.
    const std::string first = run.errors.substr(0, run.errors.find('\n'));
    // rfind from position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(first.rfind("qvfmt: ", 0), 0u) << run.errors;
    for (const std::string& option : GetParam().named) {
        EXPECT_NE(first.find(option), std::string::npos) << option << " in: " << first;
    }
    // The leading line feed requires the usage to begin a line of its own after the message.
    EXPECT_NE(run.errors.find("\nusage: qvfmt "), std::string::npos) << run.errors;
}

// Well formed and a real day, so the date itself gives no reason for refusal.
const std::string kDate = "1900-01-01 00:00:00";

// Where a pair is listed in both orders, as `--days` with `--date`, the same names are expected
// each time. Rows with `--batch` require only that name, whatever it is combined with.
INSTANTIATE_TEST_SUITE_P(
    Table, OptionConflicts,
    ::testing::Values(Conflict{{"--tm", kSubstituteFields, "--status", "valid", "%Y"}, {"--tm", "--status"}},
                      Conflict{{"--status", "null", "--tm", kSubstituteFields, "%Y"}, {"--tm", "--status"}},
                      Conflict{{"--tm", kSubstituteFields, "--days", "2", "%Y"}, {"--tm", "--days"}},
                      Conflict{{"--date", kDate, "--tm", kSubstituteFields, "%Y"}, {"--tm", "--date"}},
                      Conflict{{"--direct", "--tm", kSubstituteFields, "%Y"}, {"--tm", "--direct"}},
                      Conflict{{"--capacity", "5", "%Y"}, {"--capacity", "--tm"}},
                      Conflict{{"--days", "2", "--capacity", "5", "%Y"}, {"--capacity", "--tm"}},
                      Conflict{{"--days", "2", "--date", kDate, "%Y"}, {"--days", "--date"}},
                      Conflict{{"--date", kDate, "--days", "2", "%Y"}, {"--days", "--date"}},
                      Conflict{{"--batch", "--tm", kSubstituteFields}, {"--batch"}},
                      Conflict{{"--status", "valid", "--batch"}, {"--batch"}},
                      Conflict{{"--batch", "--capacity", "5"}, {"--batch"}},
                      Conflict{{"--trace", "--batch"}, {"--batch"}},
                      Conflict{{"--parse", "1900", "--tm", kSubstituteFields, "%Y"}, {"--parse", "--tm"}},
                      Conflict{{"--tm", kSubstituteFields, "--parse", "1900", "%Y"}, {"--parse", "--tm"}},
                      Conflict{{"--parse", "1900", "--days", "2", "%Y"}, {"--parse", "--days"}},
                      Conflict{{"--capacity", "5", "--parse", "1900", "%Y"}, {"--parse", "--capacity"}},
                      Conflict{{"--parse", "1900", "--batch"}, {"--batch"}}));

}  // namespace
}  // namespace quorvane::testing
