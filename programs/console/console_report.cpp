/*
 * Runs a report builder, converts its text to UTF-8 and writes it out, turning a failure at any of
 * these steps into one line on the error stream. All three steps share one try block, so the catch
 * clauses cover them alike.
 */
#include "programs/console/console_report.h"

#include <new>
#include <string>

#include <quorvane/platform/failure.h>
#include <quorvane/platform/internal/utf8.h>

namespace quorvane {

namespace {

void WriteLine(std::FILE* err, const char* text) noexcept
{
    std::fputs(text, err);
    std::fputc('\n', err);
}

void WriteFailure(std::FILE* err, const CException& failure) noexcept
{
    try {
        WriteLine(err, failure.Describe().c_str());
    } catch (...) {
        // Describe() may throw while building its string; from a noexcept function that would end
        // in std::terminate.
        WriteLine(err, "Out of memory.");  // the description itself found no memory
    }
}

}  // namespace

int PrintReport(ReportBuilder build, std::FILE* out, std::FILE* err) noexcept
{
    try {
        const std::string text = internal::ToUtf8(build().View());
        // fwrite may only fill the stream's buffer, so a full disk can first show up in fflush.
        if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) {
            WriteLine(err, "The report could not be written to standard output.");
            return 1;
        }
        return 0;
    } catch (const CException& failure) {
        WriteFailure(err, failure);
    } catch (const std::bad_alloc&) {
        WriteLine(err, "Out of memory.");
    } catch (...) {
        WriteLine(err, "An unexpected failure ended the program.");
    }
    return 1;
}

}  // namespace quorvane
