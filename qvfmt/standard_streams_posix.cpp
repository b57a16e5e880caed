#include <poll.h>
#include <signal.h>  // NOLINT(modernize-deprecated-headers): POSIX's sigset_t and sigprocmask
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "explorer/vocabulary/shown_text.h"
#include "qvfmt/standard_streams.h"

namespace quorvane {

namespace {

// The reader has gone: end as a filter does, by SIGPIPE. Its disposition and mask are put back to
// the defaults first, since a parent may hand both on changed.
[[noreturn]] void EndForClosedReader()
{
    signal(SIGPIPE, SIG_DFL);
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    sigprocmask(SIG_UNBLOCK, &pipeSignal, nullptr);
    raise(SIGPIPE);
    _exit(128 + SIGPIPE);
}

std::string WriteFailure(int error)
{
    switch (error) {
    case ENOSPC: return "no space left on the device";
    case EDQUOT: return "the disk quota is exceeded";
    case EFBIG: return "the file is too large";
    case EBADF: return "it is not open for writing";
    case EACCES:
    case EPERM: return "permission denied";
    case EIO: return "an input/output error";
    default: return "errno " + std::to_string(error);
    }
}

std::string ReadFailure(int error)
{
    switch (error) {
    case EISDIR: return "it is a directory";
    case EBADF: return "it is not open for reading";
    case EACCES:
    case EPERM: return "permission denied";
    case EIO: return "an input/output error";
    default:
        // The C library's words, shown as messages show any outside text.
        return ShownBytes(std::strerror(error)) + " (errno " + std::to_string(error) + ")";
    }
}

}  // namespace

void PrepareStandardStreams()
{
    // Writes to a closed pipe then fail with EPIPE, which WriteStandardStream turns into the end.
    signal(SIGPIPE, SIG_IGN);
}

bool WriteStandardStream(OutputStream stream, const char* data, std::size_t size, std::string* failure)
{
    int descriptor = stream == OutputStream::standardOutput ? STDOUT_FILENO : STDERR_FILENO;
    while (size > 0) {
        ssize_t written = write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EPIPE) {
                EndForClosedReader();
            }
            if (failure != nullptr) {
                *failure = WriteFailure(errno);
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::ptrdiff_t ReadStandardInput(char* data, std::size_t size, std::string* failure)
{
    for (;;) {
        ssize_t count = read(STDIN_FILENO, data, size);
        if (count >= 0) {
            return count;
        }
        if (errno != EINTR) {
            if (failure != nullptr) {
                *failure = ReadFailure(errno);
            }
            return -1;
        }
    }
}

bool IsStandardInputReady()
{
    pollfd input{STDIN_FILENO, POLLIN, 0};
    int ready;
    do {
        ready = poll(&input, 1, 0);
    } while (ready < 0 && errno == EINTR);
    // An error here means that a read would fail at once, which is no wait either.
    return ready != 0;
}

}  // namespace quorvane
