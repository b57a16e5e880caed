/*
 * Implements the process and pipe calls of program_run.h with posix_spawn, waitpid and file
 * descriptors. StartProcess gives the child one end of each pipe and returns the parent's ends,
 * with -1 for a pipe that is absent or closed. ProcessEndsWithin only looks at the child, while
 * WaitProcess reaps it and so works once per process.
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

ProcessHandles StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                            const OutputFile& output)
{
    // A closed pipe must fail the test's write, not end the test.
    signal(SIGPIPE, SIG_IGN);
    int input[2], outputPipe[2], errors[2];
    // O_CLOEXEC keeps the original descriptors out of the child; the dup2 copies on 0, 1 and 2
    // stay open. A child holding the write end of its own input would never see that input end.
    if (pipe2(input, O_CLOEXEC) != 0 || pipe2(outputPipe, O_CLOEXEC) != 0 || pipe2(errors, O_CLOEXEC) != 0) {
        throw std::runtime_error("no pipes");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, input[0], STDIN_FILENO);
    if (output.path.empty()) {
        posix_spawn_file_actions_adddup2(&actions, outputPipe[1], STDOUT_FILENO);
    } else {
        // The file is opened in the child, in place of the pipe. Only the writable case creates or
        // empties it.
        posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.path.c_str(),
                                         output.writable ? O_WRONLY | O_CREAT | O_TRUNC : O_RDONLY, 0644);
    }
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
    // The parent drops the child's ends; while it held a write end, ReadPipe would never reach the
    // end of output.
    close(input[0]);
    close(outputPipe[1]);
    close(errors[1]);
    if (failed != 0) {
        throw std::runtime_error("cannot start " + program);
    }
    if (!output.path.empty()) {
        // With -1 here ReadPipe reports the end at once, so Wait does not block on output that
        // goes to a file.
        close(outputPipe[0]);
        outputPipe[0] = -1;
    }
    return {child, input[1], outputPipe[0], errors[0]};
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
        // A write may take only part of the bytes, so the loop goes on from where it stopped.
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
    // The -1 makes a second close harmless: Wait closes the output again after CloseOutput, when
    // the number may belong to another descriptor.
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
    // A child ended by SIGPIPE, signal 13, gives 128 + 13 = 141.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

bool ProcessEndsWithin(std::intptr_t process, int milliseconds)
{
    // Looks every 10 ms, and at least once even for 0. Only the sleeps are counted, so the real
    // limit is slightly longer.
    for (int waited = 0;; waited += 10) {
        // Zeroed for each look, because si_pid staying 0 is how WNOHANG shows that the child still
        // runs.
        siginfo_t info{};
        // WNOWAIT: the process stays to be reaped by WaitProcess.
        if (waitid(P_PID, static_cast<id_t>(process), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            info.si_pid != 0) {
            return true;
        }
        if (waited >= milliseconds) {
            return false;
        }
        usleep(10 * 1000);
    }
}

}  // namespace quorvane::testing
