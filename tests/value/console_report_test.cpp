// The Linux front end: the report as UTF-8 on the output stream, failures in plain words on the
// error stream with a non-zero status.
#include <gtest/gtest.h>

#include <cstdio>
#include <stdexcept>
#include <string>

#include <quorvane/platform/failure.h>
#include "programs/console/console_report.h"

namespace quorvane {
namespace {

// A temporary stream whose contents can be read back.
class CapturedStream {
public:
    // tmpfile gives null when no file can be made; Print checks File() before Text() is called.
    CapturedStream() : m_file(std::tmpfile()) {}
    ~CapturedStream()
    {
        // fclose must not be given null; closing also deletes the temporary file.
        if (m_file != nullptr) {
            std::fclose(m_file);
        }
    }
    // A copy would close the same stream twice.
    CapturedStream(const CapturedStream&) = delete;
    CapturedStream& operator=(const CapturedStream&) = delete;

    std::FILE* File() const { return m_file; }
    // Needs a stream that is not null. Reads from the first byte, wherever writing stopped, and
    // leaves the position at the end.
    std::string Text() const
    {
        std::fflush(m_file);
        std::rewind(m_file);
        std::string text;
        // c is an int so that a byte 0xFF, read as 255, is not taken for EOF.
        for (int c = std::fgetc(m_file); c != EOF; c = std::fgetc(m_file)) {
            text.push_back(static_cast<char>(c));
        }
        return text;
    }

private:
    std::FILE* m_file;
};

struct Printed {
    int status;
    std::string out;
    std::string err;
};

// Runs PrintReport on two fresh streams and reads both back before they close. Without a temporary
// file it records a test failure and returns status 0 with empty texts.
Printed Print(ReportBuilder build)
{
    CapturedStream out;
    CapturedStream err;
    if (out.File() == nullptr || err.File() == nullptr) {
        ADD_FAILURE() << "no temporary file";
        return {};
    }
    const int status = PrintReport(build, out.File(), err.File());
    return {status, out.Text(), err.Text()};
}

TEST(ConsoleReport, PrintsTheReportAsUtf8)
{
    // Two, three and four byte sequences: U+1F600 is the surrogate pair D83D DE00 in UTF-16 and
    // must come out as the one sequence F0 9F 98 80.
    const Printed printed = Print([] { return CWideText(u"Z\u00FCrich \u20AC \U0001F600\n"); });
    EXPECT_EQ(printed.status, 0);
    EXPECT_EQ(printed.out, "Z\xC3\xBCrich \xE2\x82\xAC \xF0\x9F\x98\x80\n");
    EXPECT_EQ(printed.err, "");
}

TEST(ConsoleReport, FailuresInPlainWords)
{
    struct Case {
        ReportBuilder build;
        const char* message;
    };
    // The return type is spelled out because a body that only throws would deduce void and not fit
    // ReportBuilder.
    const Case cases[] = {
        {[]() -> CWideText { RaiseStatus(kStatusOutOfMemory); }, "Out of memory.\n"},
        {[]() -> CWideText { RaiseStatus(kStatusInvalidArg); },
         "The operation failed with status 0x80070057.\n"},
        {[]() -> CWideText { RaiseStatus(kStatusFail); }, "The operation failed with status 0x80004005.\n"},
        {[]() -> CWideText { throw std::bad_alloc(); }, "Out of memory.\n"},
        {[]() -> CWideText { throw std::runtime_error("boom"); },
         "An unexpected failure ended the program.\n"},
    };
    for (const Case& c : cases) {
        const Printed printed = Print(c.build);
        EXPECT_NE(printed.status, 0);
        EXPECT_EQ(printed.out, "");
        EXPECT_EQ(printed.err, c.message);
    }
}

TEST(ConsoleReport, AnOutputThatCannotBeWrittenIsAFailure)
{
    CapturedStream err;
    // A valid stream opened for reading only, so that writing the report fails although building
    // it succeeds.
    std::FILE* readOnly = std::fopen("/dev/null", "r");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_NE(PrintReport([] { return CWideText(u"text\n"); }, readOnly, err.File()), 0);
    std::fclose(readOnly);
    EXPECT_EQ(err.Text(), "The report could not be written to standard output.\n");
}

}  // namespace
}  // namespace quorvane
