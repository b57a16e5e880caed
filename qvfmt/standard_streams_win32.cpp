#include <windows.h>

#include <iterator>
#include <string>

#include <quorvane/platform/internal/utf16.h>
#include "explorer/vocabulary/shown_text.h"
#include "qvfmt/standard_streams.h"

namespace quorvane {

namespace {

// What a shell reports for a filter that SIGPIPE ended.
constexpr UINT kClosedReaderStatus = 128 + 13;

std::string WriteFailure(DWORD error)
{
    switch (error) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL: return "no space left on the device";
    case ERROR_FILE_TOO_LARGE: return "the file is too large";
    case ERROR_INVALID_HANDLE: return "it is not open for writing";
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT: return "permission denied";
    default: return "Windows error " + std::to_string(error);
    }
}

std::string ReadFailure(DWORD error)
{
    switch (error) {
    case ERROR_INVALID_HANDLE: return "it is not open for reading";
    case ERROR_ACCESS_DENIED: return "permission denied";
    default: break;
    }
    // The system's words for the error, shown as messages show any outside text.
    std::string text = "Windows error " + std::to_string(error);
    wchar_t* words = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
        error, 0, reinterpret_cast<wchar_t*>(&words), 0, nullptr);
    if (length > 0 && words != nullptr) {
        std::u16string_view view(reinterpret_cast<const char16_t*>(words), length);
        while (!view.empty() &&
               (view.back() == u'\r' || view.back() == u'\n' || view.back() == u' ' || view.back() == u'.')) {
            view.remove_suffix(1);
        }
        if (!view.empty()) {
            text = ShownText(view) + " (" + text + ")";
        }
    }
    if (words != nullptr) {
        LocalFree(words);
    }
    return text;
}

bool IsConsole(HANDLE handle)
{
    DWORD mode = 0;
    return GetFileType(handle) == FILE_TYPE_CHAR && GetConsoleMode(handle, &mode);
}

// A console shows bytes through its output code page; as wide text it shows every character.
bool WriteConsoleText(HANDLE handle, const char* data, std::size_t size)
{
    constexpr std::size_t kPieceBytes = 16 * 1024;
    std::u16string wide;
    while (size > 0) {
        // A piece ends before a continuation byte, so that it holds whole characters.
        std::size_t piece = size;
        if (piece > kPieceBytes) {
            piece = kPieceBytes;
            while (piece > 1 && (static_cast<unsigned char>(data[piece]) & 0xC0) == 0x80) {
                --piece;
            }
        }
        int length = static_cast<int>(piece);
        wide.resize(piece);  // never more code units than bytes
        int units =
            MultiByteToWideChar(CP_UTF8, 0, data, length, reinterpret_cast<wchar_t*>(wide.data()), length);
        if (units <= 0) {
            return false;
        }
        const char16_t* text = wide.data();
        while (units > 0) {
            DWORD written = 0;
            if (!WriteConsoleW(handle, text, static_cast<DWORD>(units), &written, nullptr) || written == 0) {
                return false;
            }
            text += written;
            units -= static_cast<int>(written);
        }
        data += piece;
        size -= piece;
    }
    return true;
}

bool WriteBytes(HANDLE handle, const char* data, std::size_t size)
{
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

}  // namespace

void PrepareStandardStreams()
{
    // The handles are used directly: bytes pass untranslated, and a closed pipe is a failed write.
}

bool WriteStandardStream(OutputStream stream, const char* data, std::size_t size, std::string* failure)
{
    HANDLE handle =
        GetStdHandle(stream == OutputStream::standardOutput ? STD_OUTPUT_HANDLE : STD_ERROR_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        if (failure != nullptr) {
            *failure = WriteFailure(ERROR_INVALID_HANDLE);
        }
        return false;
    }
    if (size == 0) {
        return true;
    }
    SetLastError(ERROR_SUCCESS);
    if (IsConsole(handle) ? WriteConsoleText(handle, data, size) : WriteBytes(handle, data, size)) {
        return true;
    }
    DWORD error = GetLastError();
    if (error == ERROR_NO_DATA || error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED) {
        ExitProcess(kClosedReaderStatus);
    }
    if (failure != nullptr) {
        *failure = WriteFailure(error);
    }
    return false;
}

namespace {

// Console input as UTF-8. The console gives wide text (bytes from ReadFile would be in its input
// code page); it is converted here and handed out as the caller asks. A line that begins with
// Ctrl+Z (U+001A) is the end of input, as the console's own programs take it.
class CConsoleReader {
public:
    std::ptrdiff_t Read(HANDLE handle, char* data, std::size_t size)
    {
        while (m_pending.empty() && !m_ended) {
            if (!Fill(handle)) {
                return -1;
            }
        }
        std::size_t count = size < m_pending.size() ? size : m_pending.size();
        m_pending.copy(data, count);
        m_pending.erase(0, count);
        return static_cast<std::ptrdiff_t>(count);
    }

private:
    bool Fill(HANDLE handle)
    {
        char16_t units[4096];
        units[0] = m_highSurrogate;
        std::size_t start = m_highSurrogate != 0 ? 1 : 0;
        DWORD read = 0;
        if (!ReadConsoleW(handle, units + start, static_cast<DWORD>(std::size(units) - start), &read,
                          nullptr)) {
            return false;
        }
        if (read == 0) {
            m_ended = true;
            return true;
        }
        if (m_lineStart && units[start] == u'\x1A') {
            m_ended = true;
            return true;
        }
        std::size_t length = start + read;
        m_lineStart = units[length - 1] == u'\n';
        // A pair split between two reads is joined on the next one.
        m_highSurrogate = 0;
        if (internal::IsHighSurrogate(units[length - 1])) {
            m_highSurrogate = units[--length];
        }
        if (length == 0) {
            return true;
        }
        const wchar_t* wide = reinterpret_cast<const wchar_t*>(units);
        int bytes =
            WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), nullptr, 0, nullptr, nullptr);
        if (bytes <= 0) {
            return false;
        }
        m_pending.resize(static_cast<std::size_t>(bytes));
        WideCharToMultiByte(CP_UTF8, 0, wide, static_cast<int>(length), m_pending.data(), bytes, nullptr,
                            nullptr);
        return true;
    }

    std::string m_pending;
    char16_t m_highSurrogate = 0;
    bool m_lineStart = true;
    bool m_ended = false;
};

}  // namespace

std::ptrdiff_t ReadStandardInput(char* data, std::size_t size, std::string* failure)
{
    HANDLE handle = GetStdHandle(STD_INPUT_HANDLE);
    if (handle == nullptr || handle == INVALID_HANDLE_VALUE) {
        return 0;
    }
    if (IsConsole(handle)) {
        static CConsoleReader console;
        std::ptrdiff_t count = console.Read(handle, data, size);
        if (count < 0 && failure != nullptr) {
            *failure = ReadFailure(GetLastError());
        }
        return count;
    }
    DWORD chunk = size > 0x10000000u ? 0x10000000u : static_cast<DWORD>(size);
    DWORD count = 0;
    if (!ReadFile(handle, data, chunk, &count, nullptr)) {
        DWORD error = GetLastError();
        // The writer closing its end of a pipe is the end of input.
        if (error == ERROR_BROKEN_PIPE) {
            return 0;
        }
        if (failure != nullptr) {
            *failure = ReadFailure(error);
        }
        return -1;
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
    case FILE_TYPE_DISK: return true;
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
