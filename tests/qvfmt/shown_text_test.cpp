// User text in qvfmt's messages, through the program: escaped so that a message is one line and
// shows what was given (the escaping itself is tested with the explorer, tests/explorer).
#include <gtest/gtest.h>

#include <string>

#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

// Each message is one line, and user text in it is escaped.
TEST(ShownText, MessagesQuoteUserTextEscaped)
{
    ProgramResult pattern = Qvfmt({"--tm", kSubstituteFields, "a\x1B[2J\nb\\%Q"});
    EXPECT_EQ(pattern.errors, "qvfmt: pattern 'a\\x1B[2J\\nb\\\\%Q': EINVAL: %Q is not a conversion\n");

    ProgramResult value = Qvfmt({"a\nb", "\xE2\x80\xAE%Y"});  // the zero path: U+202E is above U+00FF
    EXPECT_EQ(value.errors,
              "qvfmt: pattern '\\u202E%Y': EILSEQ: pattern character U+202E is outside the engine's range\n");
    EXPECT_EQ(value.output, "a\nb\n\n");  // the text itself is output as it is

    ProgramResult option = Qvfmt({"--days\r", "2", "%Y"});
    EXPECT_EQ(option.errors.substr(0, option.errors.find('\n') + 1), "qvfmt: unknown option '--days\\r'\n");
    ProgramResult number = Qvfmt({"--days", "2\t", "%Y"});
    EXPECT_NE(number.errors.find("qvfmt: bad value '2\\t' for --days"), std::string::npos) << number.errors;

    ProgramResult trace = Qvfmt({"--trace", "\t%"});
    EXPECT_EQ(trace.output.substr(0, trace.output.find('\n') + 1), "pattern          '\\t%'\n");
}

#ifndef _WIN32
TEST(ShownText, AnArgumentThatIsNotUtf8ShowsItsCharactersAndItsBadBytes)
{
    ProgramResult run = Qvfmt({"\xC3\xA9\n\xFF"});
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.errors.substr(0, run.errors.find('\n') + 1),
              "qvfmt: argument '\xC3\xA9\\n\\xFF' is not valid UTF-8\n");
}
#endif

}  // namespace
}  // namespace quorvane::testing
