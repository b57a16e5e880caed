/*
 * Runs a program with its three standard streams on pipes, so that a test can feed it, read its
 * answers and take its exit code. StartProcess gives the child's id and the caller's pipe ends as
 * plain integers, which the other functions take. A closed pipe becomes -1, which ReadPipe answers
 * with 0 as at end of data.
 */
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>

#include "program_run.h"

extern char** environ;

namespace quorvane::testing {

ProcessHandles StartProcess(const std::string& program, const std::vector<std::string>& arguments)
{
    // A closed pipe must fail the test's write, not end the test.
    signal(SIGPIPE, SIG_IGN);
    int input[2], output[2], errors[2];
    // Close-on-exec keeps the caller's ends out of the child, which would otherwise hold its own
    // input open and never see it end. The copies that dup2 makes on 0, 1 and 2 lose the flag.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(output, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipes");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, output[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errors[1], STDERR_FILENO);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    pid_t child = 0;
    int failed = posix_spawn(&child, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // The child holds its own copies. If the parent kept output[1] open, reading output[0] would
    // never reach the end.
    close(input[0]);
    close(output[1]);
    close(errors[1]);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    return {child, input[1], output[0], errors[0]};
}

bool WritePipe(std::intptr_t pipe, const char* data, std::size_t size)
{
    while (size > 0) {
        ssize_t written = write(static_cast<int>(pipe), data, size);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

std::ptrdiff_t ReadPipe(std::intptr_t pipe, char* data, std::size_t size)
{
    if (pipe < 0) {
        return 0;
    }
    ssize_t count;
    do {
        count = read(static_cast<int>(pipe), data, size);
    } while (count < 0 && errno == EINTR);
    return count < 0 ? 0 : count;
}

void ClosePipe(std::intptr_t& pipe)
{
    if (pipe >= 0) {
        close(static_cast<int>(pipe));
        pipe = -1;
    }
}

int WaitProcess(std::intptr_t process)
{
    int status = 0;
    while (waitpid(static_cast<pid_t>(process), &status, 0) < 0) {
        if (errno != EINTR) {
            return -1;
        }
    }
    // Exit code 3 gives 3; death by signal 9 gives 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace quorvane::testing
