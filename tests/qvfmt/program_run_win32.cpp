/*
 * Implements the process and pipe calls of program_run.h with Win32 handles kept as integers,
 * where -1 means no pipe. StartProcess makes inheritable pipes, swaps the output pipe for a file
 * when a path is given, and joins the quoted arguments into the one command line that
 * CreateProcessW takes. The process handle it returns stays open until WaitProcess closes it, so
 * ProcessEndsWithin must come before that.
 */
#include <windows.h>

#include <stdexcept>

#include <quorvane/platform/internal/utf8.h>
#include "program_run.h"

namespace quorvane::testing {

namespace {

HANDLE AsHandle(std::intptr_t value)
{
    return reinterpret_cast<HANDLE>(value);
}

// One argument quoted so that the child's CommandLineToArgvW gives it back unchanged.
void AppendQuoted(std::u16string& line, const std::u16string& argument)
{
    // Backslashes alone need no quoting, since they are special only before a quote. An empty
    // argument does need quotes, or it would vanish from the line.
    if (!argument.empty() && argument.find_first_of(u" \t\n\v\"") == std::u16string::npos) {
        line += argument;
        return;
    }
    line += u'"';
    std::size_t backslashes = 0;
    for (char16_t unit : argument) {
        if (unit == u'\\') {
            ++backslashes;
            continue;
        }
        // Before a quote, n backslashes become 2n + 1: the pairs give back n and the odd one makes
        // the quote literal. So one backslash and a quote are written as three backslashes and a
        // quote. Before other characters the backslashes stay as they are.
        line.append(unit == u'"' ? 2 * backslashes + 1 : backslashes, u'\\');
        backslashes = 0;
        line += unit;
    }
    // Trailing backslashes are doubled, so that the closing quote still ends the argument: one
    // becomes two.
    line.append(2 * backslashes, u'\\');
    line += u'"';
}

std::u16string Wide(const std::string& text)
{
    auto wide = internal::FromUtf8(text);
    if (!wide) {
        throw std::runtime_error("an argument is not UTF-8");
    }
    return *wide;
}

}  // namespace

ProcessHandles StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                            const OutputFile& outputFile)
{
    // TRUE makes the handles inheritable, which the child's ends need to reach it through
    // CreateProcessW.
    SECURITY_ATTRIBUTES inherit{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE input[2], output[2], errors[2];  // read end, write end
    if (!CreatePipe(&input[0], &input[1], &inherit, 0) || !CreatePipe(&output[0], &output[1], &inherit, 0) ||
        !CreatePipe(&errors[0], &errors[1], &inherit, 0)) {
        throw std::runtime_error("no pipes");
    }
    // The parent's ends stay in the parent.
    SetHandleInformation(input[1], HANDLE_FLAG_INHERIT, 0);
    // If the child inherited the read end of its own output, CloseOutput would not leave it
    // without a reader.
    SetHandleInformation(output[0], HANDLE_FLAG_INHERIT, 0);
    SetHandleInformation(errors[0], HANDLE_FLAG_INHERIT, 0);

    if (!outputFile.path.empty()) {
        CloseHandle(output[0]);
        CloseHandle(output[1]);
        output[0] = INVALID_HANDLE_VALUE;
        std::u16string path = Wide(outputFile.path);
        // Opened here in the parent and passed on by inheritance. CREATE_ALWAYS empties an
        // existing file; OPEN_EXISTING keeps its content and fails if there is none.
        output[1] = CreateFileW(
            reinterpret_cast<const wchar_t*>(path.c_str()),
            outputFile.writable ? GENERIC_WRITE : GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherit,
            outputFile.writable ? CREATE_ALWAYS : OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output[1] == INVALID_HANDLE_VALUE) {
            throw std::runtime_error("cannot open " + outputFile.path);
        }
    }

    std::u16string line;
    AppendQuoted(line, Wide(program));
    for (const std::string& argument : arguments) {
        line += u' ';
        AppendQuoted(line, Wide(argument));
    }
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input[0];
    startup.hStdOutput = output[1];
    startup.hStdError = errors[1];
    PROCESS_INFORMATION started{};
    // With no application name, the program is taken from the first item of the line. The buffer
    // must be writable, as CreateProcessW may change it.
    BOOL created = CreateProcessW(nullptr, reinterpret_cast<wchar_t*>(line.data()), nullptr, nullptr, TRUE, 0,
                                  nullptr, nullptr, &startup, &started);
    // The parent's copies of the child's ends must go, or ReadPipe would wait forever after the
    // child has ended.
    CloseHandle(input[0]);
    CloseHandle(output[1]);
    CloseHandle(errors[1]);
    if (!created) {
        throw std::runtime_error("cannot start " + program);
    }
    CloseHandle(started.hThread);
    std::intptr_t outputEnd =
        output[0] == INVALID_HANDLE_VALUE ? -1 : reinterpret_cast<std::intptr_t>(output[0]);
    return {reinterpret_cast<std::intptr_t>(started.hProcess), reinterpret_cast<std::intptr_t>(input[1]),
            outputEnd, reinterpret_cast<std::intptr_t>(errors[0])};
}

bool WritePipe(std::intptr_t pipe, const char* data, std::size_t size)
{
    while (size > 0) {
        DWORD written = 0;
        // WriteFile counts in a DWORD, so large data goes in pieces: 100000 bytes are offered as
        // 65536 and then 34464.
        DWORD chunk = size > 65536 ? 65536 : static_cast<DWORD>(size);
        if (!WriteFile(AsHandle(pipe), data, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

std::ptrdiff_t ReadPipe(std::intptr_t pipe, char* data, std::size_t size)
{
    if (pipe == -1) {
        return 0;
    }
    DWORD count = 0;
    // ReadFile fails once the write end is closed and the pipe is empty, so a failure is taken as
    // the end of output.
    if (!ReadFile(AsHandle(pipe), data, static_cast<DWORD>(size), &count, nullptr)) {
        return 0;
    }
    return static_cast<std::ptrdiff_t>(count);
}

void ClosePipe(std::intptr_t& pipe)
{
    if (pipe != -1) {
        CloseHandle(AsHandle(pipe));
        pipe = -1;
    }
}

int WaitProcess(std::intptr_t process)
{
    WaitForSingleObject(AsHandle(process), INFINITE);
    DWORD status = 0;
    GetExitCodeProcess(AsHandle(process), &status);
    // Closing the handle makes this a call for once per process; CProgram keeps to that with
    // m_waited.
    CloseHandle(AsHandle(process));
    return static_cast<int>(status);
}

bool ProcessEndsWithin(std::intptr_t process, int milliseconds)
{
    return WaitForSingleObject(AsHandle(process), static_cast<DWORD>(milliseconds)) == WAIT_OBJECT_0;
}

}  // namespace quorvane::testing
