// qvfmt's batch mode in this process over streams in memory (fuzz/memory_streams.h), where standard
// input can be made to arrive a byte at a time: a long line read in a million pieces must cost
// time in proportion to its length. Searching the whole unfinished line again after every read
// would scan about 10^13 bytes here, minutes past the test's time limit; a linear scan takes a
// fraction of a second.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "fuzz/memory_streams.h"
#include "qvfmt/qvfmt.h"

namespace quorvane::testing {
namespace {

TEST(BatchPieces, ALongLineArrivingAByteAtATimeIsReadInLinearTime)
{
    constexpr std::size_t kLength = 4u << 20;
    const std::string ok = "{\"tm\":null,\"pattern\":\"ok\"}\n";
    std::string input =
        "{\"tm\":null,\"pattern\":\"" + std::string(kLength, 'a') + "\",\"capacity\":4194305}\n";
    input += ok;
    input += "{\"report\":true}" + std::string(kLength, ' ') + "\n";
    input += ok;
    fuzzing::ResetMemoryStreams(input, 1);
    const std::vector<std::u16string> arguments = {u"--batch"};
    EXPECT_EQ(RunQvfmt(arguments), 0);
    EXPECT_EQ(fuzzing::MemoryStandardError(), "");

    const std::string& output = fuzzing::MemoryStandardOutput();
    const std::string okReply = "{\"text\":\"ok\",\"result\":2,\"errno\":null,\"reports\":0}\n";
    const std::string longReply =
        "{\"text\":\"" + std::string(kLength, 'a') + "\",\"result\":4194304,\"errno\":null,\"reports\":0}\n";
    ASSERT_EQ(output.substr(0, longReply.size()), longReply);
    std::string rest = output.substr(longReply.size());
    ASSERT_TRUE(rest.starts_with(okReply)) << rest.substr(0, 200);
    rest.erase(0, okReply.size());
    EXPECT_TRUE(rest.starts_with("{\"text\":\"Format for ")) << rest.substr(0, 200);
    EXPECT_TRUE(rest.ends_with("\n" + okReply)) << rest.substr(0, 200);
}

}  // namespace
}  // namespace quorvane::testing
