/*
 * Opens the named file for reading and makes its handle the process's standard input, turning a
 * refusal into a short reason.
 */
#include <windows.h>

#include <string>

#include "qvfmt/input_file.h"

namespace quorvane {

namespace {

std::string OpenFailure(DWORD error)
{
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME: return "no such file or directory";
    case ERROR_ACCESS_DENIED: return "permission denied";
    case ERROR_SHARING_VIOLATION: return "another program has it open";
    default: return "Windows error " + std::to_string(error);
    }
}

}  // namespace

bool OpenAsStandardInput(std::u16string_view path, std::string& failure)
{
    const std::wstring name(path.begin(), path.end());
    // CreateFileW stops at the first NUL, so a name that goes on after one would open the file
    // named by its first part.
    if (name.find(L'\0') != std::wstring::npos) {
        failure = OpenFailure(ERROR_INVALID_NAME);
        return false;
    }
    // Others may go on writing it, as a log is written while it is read.
    HANDLE file =
        CreateFileW(name.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        failure = OpenFailure(GetLastError());
        return false;
    }
    if (!SetStdHandle(STD_INPUT_HANDLE, file)) {
        // The error is read before CloseHandle, which may change it.
        failure = OpenFailure(GetLastError());
        CloseHandle(file);
        return false;
    }
    // The handle is left open on purpose: it is now standard input.
    return true;
}

}  // namespace quorvane
