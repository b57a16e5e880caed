/*
 * Serves the standard streams on POSIX with read, write and poll on the file descriptors; a call
 * broken off by a signal is repeated.
 */
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>

#include "cli/standard_streams.h"

namespace quorvane {

void PrepareStandardStreams()
{
    // With SIGPIPE ignored, a write to a closed pipe fails with EPIPE and WriteStandardStream
    // returns false.
    signal(SIGPIPE, SIG_IGN);
}

bool WriteStandardStream(OutputStream stream, const char* data, std::size_t size)
{
    int descriptor = stream == OutputStream::standardOutput ? STDOUT_FILENO : STDERR_FILENO;
    while (size > 0) {
        // write may take fewer bytes than asked, so the loop goes on with the rest.
        ssize_t written = write(descriptor, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::ptrdiff_t ReadStandardInput(char* data, std::size_t size)
{
    for (;;) {
        ssize_t count = read(STDIN_FILENO, data, size);
        if (count >= 0 || errno != EINTR) {
            return count < 0 ? -1 : count;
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
