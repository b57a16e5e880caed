#include <windows.h>

#include "cli/standard_streams.h"

namespace quorvane {

void PrepareStandardStreams()
{
    // The handles are used directly: bytes pass untranslated, and a closed pipe is a failed write.
}

bool WriteStandardStream(OutputStream stream, const char* data, std::size_t size)
{
    HANDLE handle = GetStdHandle(stream == OutputStream::standardOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return false;
    }
    while (size > 0) {
        DWORD chunk = size > 0x10000000u ? 0x10000000u : static_cast<DWORD>(size);
        DWORD written = 0;
        if (!WriteFile(handle, data, chunk, &written, nullptr) || written == 0) {
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

std::ptrdiff_t ReadStandardInput(char* data, std::size_t size)
{
    HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return 0;
    }
    DWORD chunk = size > 0x10000000u ? 0x10000000u : static_cast<DWORD>(size);
    DWORD count = 0;
    if (!ReadFile(handle, data, chunk, &count, nullptr)) {
        // The writer closing its end of a pipe is the end of input.
        return GetLastError() == ERROR_BROKEN_PIPE ? 0 : -1;
    }
    return static_cast<std::ptrdiff_t>(count);
}

bool IsStandardInputReady()
{
    HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return true;
    }
    switch (GetFileType(handle)) {
    case FILE_TYPE_DISK:
        return true;
    case FILE_TYPE_PIPE: {
        DWORD available = 0;
        // A failed peek is a closed pipe: the read returns the end of input at once.
        if (!PeekNamedPipe(handle, nullptr, 0, nullptr, &available, nullptr)) {
            return true;
        }
        return available > 0;
    }
    default:
        // A console or a device may wait for a person: count it as having nothing ready.
        return false;
    }
}

}  // namespace quorvane
