/*
 * Opens the named file read-only and moves it onto descriptor 0, so that later reads of standard
 * input come from the file; a failure is turned into a phrase for the message.
 */
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include <quorvane/platform/internal/utf8.h>
#include "explorer/vocabulary/shown_text.h"
#include "qvfmt/input_file.h"

namespace quorvane {

namespace {

std::string OpenFailure(int error)
{
    switch (error) {
    case ENOENT: return "no such file or directory";
    case ENOTDIR: return "a part of its path is not a directory";
    case EACCES:
    case EPERM: return "permission denied";
    case ELOOP: return "too many symbolic links";
    case ENAMETOOLONG: return "the name is too long";
    default: return ShownBytes(std::strerror(error)) + " (errno " + std::to_string(error) + ")";
    }
}

}  // namespace

bool OpenAsStandardInput(std::u16string_view path, std::string& failure)
{
    // The command line came in as UTF-8 (main_posix.cpp), so the name goes back as the same bytes.
    const std::string name = internal::ToUtf8(path);
    // c_str() ends at the first NUL, so without this check "a\0b" would open the file "a".
    if (name.find('\0') != std::string::npos) {
        failure = OpenFailure(ENOENT);
        return false;
    }
    int descriptor;
    do {
        descriptor = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        failure = OpenFailure(errno);
        return false;
    }
    // With standard input closed, open may itself return 0; closing it then would lose the file
    // just opened.
    if (descriptor != STDIN_FILENO) {
        const bool moved = dup2(descriptor, STDIN_FILENO) == STDIN_FILENO;
        // Kept before close, which may overwrite errno.
        const int error = errno;
        close(descriptor);
        if (!moved) {
            failure = OpenFailure(error);
            return false;
        }
    }
    return true;
}

}  // namespace quorvane
