// Where qvfmt's output goes: a reader that goes away ends the program at once and quietly; a full
// device or an output not open for writing is said; a file gets the UTF-8 bytes.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "qvfmt_run.h"

namespace quorvane::testing {
namespace {

// The status that a shell reports for a filter that SIGPIPE ended; qvfmt.exe exits with it too.
constexpr int kClosedReaderStatus = 128 + 13;
constexpr int kPromptly = 20000;  // milliseconds; a program that waits for its input takes forever

TEST(ClosedReader, EndsTheBatchAtOnceAndQuietly)
{
    CProgram run(QVFMT_PROGRAM, {"--batch"});
    const std::string request = "{\"days\": 2, \"pattern\": \"%Y\"}\n";
    ASSERT_TRUE(run.Write(request));
    std::string line;
    ASSERT_TRUE(run.ReadLine(line));
    EXPECT_EQ(line.substr(0, 15), "{\"text\":\"1900\",") << line;
    run.CloseOutput();
    // The next reply finds no reader; standard input stays open.
    run.Write(request);
    EXPECT_TRUE(run.EndsWithin(kPromptly));
    EXPECT_EQ(run.Wait(), kClosedReaderStatus);
    EXPECT_EQ(run.Errors(), "");
}

TEST(ClosedReader, EndsTheValueModeQuietly)
{
    // Far more than a pipe holds: about 240 characters for each of 600 patterns.
    std::vector<std::string> patterns(600, "%c%c%c%c%c%c%c%c%c%c");
    CProgram run(QVFMT_PROGRAM, patterns);
    run.CloseOutput();
    EXPECT_TRUE(run.EndsWithin(kPromptly));
    EXPECT_EQ(run.Wait(), kClosedReaderStatus);
    EXPECT_EQ(run.Errors(), "");
}

std::string TempPath(const char* name)
{
    return ::testing::TempDir() + name;
}

std::string FileText(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

TEST(OutputFile, GetsUtf8Bytes)
{
    const std::string path = TempPath("qvfmt_output.txt");
    CProgram run(QVFMT_PROGRAM, {"--days", "2", "\xC3\xA9t\xC3\xA9 %Y"}, {path});
    EXPECT_EQ(run.Wait(), 0);
    EXPECT_EQ(run.Errors(), "");
    EXPECT_EQ(FileText(path), "\xC3\xA9t\xC3\xA9 1900\n");
}

TEST(OutputFile, FullDeviceIsSaid)
{
#ifdef _WIN32
    const std::string full = "Z:\\dev\\full";  // Wine's view of the host's /dev/full
#else
    const std::string full = "/dev/full";
#endif
    for (const std::vector<std::string>& arguments :
         {std::vector<std::string>{"%Y"}, std::vector<std::string>{"--batch"}}) {
        CProgram run(QVFMT_PROGRAM, arguments, {full});
        run.Write("{\"days\": 2, \"pattern\": \"%Y\"}\n");
        EXPECT_EQ(run.Wait(), 1) << arguments[0];
        EXPECT_EQ(run.Errors(), "qvfmt: standard output cannot be written: no space left on the device\n")
            << arguments[0];
    }
}

TEST(OutputFile, NotOpenForWritingIsSaid)
{
    const std::string path = TempPath("qvfmt_read_only.txt");
    std::ofstream(path, std::ios::binary) << "kept\n";
    CProgram run(QVFMT_PROGRAM, {"%Y"}, {path, false});
    EXPECT_EQ(run.Wait(), 1);
#ifdef _WIN32
    EXPECT_EQ(run.Errors(), "qvfmt: standard output cannot be written: permission denied\n");
#else
    EXPECT_EQ(run.Errors(), "qvfmt: standard output cannot be written: it is not open for writing\n");
#endif
    EXPECT_EQ(FileText(path), "kept\n");
}

}  // namespace
}  // namespace quorvane::testing
