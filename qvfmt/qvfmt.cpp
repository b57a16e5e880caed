/*
 * Runs one qvfmt command from its arguments to an exit status: 2 for a wrong command line, 1 for a
 * failure caught here, else what the mode returns. RunQvfmt guards RunWithOutputBlocks, which
 * prepares the streams, makes the two output blocks, parses the command line and hands the blocks
 * to the chosen mode. An exception caught there becomes a message, put after the output already
 * made.
 */
#include "qvfmt/qvfmt.h"

#include <exception>
#include <new>

#include <quorvane/platform/failure.h>
#include "explorer/calls/report_counter.h"
#include "quorvane_version.h"
#include "qvfmt/arguments.h"
#include "qvfmt/batch_mode.h"
#include "qvfmt/file_mode.h"
#include "qvfmt/parse_mode.h"
#include "qvfmt/standard_streams.h"
#include "qvfmt/text_mode.h"
#include "qvfmt/usage.h"

namespace quorvane {

// Writes straight to standard error, not through a block: main_posix.cpp calls it before any block
// exists.
int ReportUsageError(std::string_view message)
{
    std::string text = "qvfmt: ";
    text += message;
    text += '\n';
    text += UsageText();
    WriteStandardStream(OutputStream::standardError, text.data(), text.size());
    return 2;
}

namespace {

int RunWithOutputBlocks(const std::vector<std::u16string>& arguments);

}  // namespace

int RunQvfmt(const std::vector<std::u16string>& arguments)
{
    try {
        return RunWithOutputBlocks(arguments);
    } catch (const std::bad_alloc&) {
        // Not even the output blocks could be had.
        static constexpr std::string_view kMessage = "qvfmt: out of memory\n";
        WriteStandardStream(OutputStream::standardError, kMessage.data(), kMessage.size());
        return 1;
    }
}

namespace {

int RunWithOutputBlocks(const std::vector<std::u16string>& arguments)
{
    PrepareStandardStreams();
    InstallReportCounter();

    COutputBlock output(OutputStream::standardOutput);
    COutputBlock errors(OutputStream::standardError);
    int status = 0;
    // The blocks are made outside this try, so the handlers can still flush what a mode wrote
    // before it threw. bad_alloc is caught ahead of std::exception, its base.
    try {
        CommandLine command;
        std::string message;
        if (!ParseCommandLine(arguments, command, message)) {
            return ReportUsageError(message);
        }
        switch (command.mode) {
        case CommandLine::Mode::help: output.Append(HelpText()); break;
        case CommandLine::Mode::version: output.Append("qvfmt " QV_VERSION_TEXT "\n"); break;
        case CommandLine::Mode::batch: status = RunBatchMode(output, errors); break;
        case CommandLine::Mode::file: status = RunFileMode(command, output, errors); break;
        case CommandLine::Mode::engine: status = RunEngineMode(command, output, errors); break;
        case CommandLine::Mode::value: status = RunValueMode(command, output, errors); break;
        case CommandLine::Mode::parse: status = RunParseMode(command, output, errors); break;
        }
    } catch (const std::bad_alloc&) {
        output.Flush();
        errors.Append("qvfmt: out of memory\n");
        status = 1;
    } catch (const CException& failure) {
        output.Flush();
        errors.Append("qvfmt: " + failure.Describe() + "\n");
        status = 1;
    } catch (const std::exception& failure) {
        output.Flush();
        errors.Append(std::string("qvfmt: ") + failure.what() + "\n");
        status = 1;
    }
    // A mode may have succeeded while its output is still in the block, so a failed write here
    // turns status 0 into 1. This comes before errors.Flush() so that its message goes out too.
    if (!output.Flush()) {
        errors.Append("qvfmt: standard output cannot be written: " + output.FailureReason() + "\n");
        status = 1;
    }
    errors.Flush();
    return status;
}

}  // namespace

}  // namespace quorvane
