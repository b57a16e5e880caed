// qvfmt --file in this process over streams in memory (fuzz/memory_streams.h) that hand out the
// input a byte at a time: a line far over the bound, read in millions of pieces, must cost time in
// proportion to its length, and the lines around it are answered as ever.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/memory_streams.h"
#include "qvfmt/qvfmt.h"

namespace quorvane::testing {
namespace {

TEST(FilePieces, ALongLineArrivingAByteAtATimeIsReadInLinearTime)
{
    constexpr std::size_t kLength = 16u << 20;
    const std::string input = "45292.75\n" + std::string(kLength, '1') + "\n2024-01-01 18:00:00\r\n2";
    fuzzing::ResetMemoryStreams(input, 1);
    const std::vector<std::u16string> arguments = {u"--file", u"-", u"%Y-%m-%d %H:%M"};
    EXPECT_EQ(RunQvfmt(arguments), 1);
    EXPECT_EQ(fuzzing::MemoryStandardOutput(), "2024-01-01 18:00\n\n2024-01-01 18:00\n1900-01-01 00:00\n");
    EXPECT_EQ(fuzzing::MemoryStandardError(),
              "qvfmt: line 2: the line is longer than the bound of 4096 bytes\n");
}

}  // namespace
}  // namespace quorvane::testing
