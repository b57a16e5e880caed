// Runs a program with pipes on its three standard streams, for end-to-end tests of qvfmt. The
// arguments are UTF-8 (on Windows they become the wide command line); output is read as bytes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace quorvane::testing {

// The platform's side: a started process and the parent's ends of its pipes.
struct ProcessHandles {
    std::intptr_t process = -1;
    std::intptr_t input = -1;   // written by the parent
    std::intptr_t output = -1;  // read by the parent
    std::intptr_t errors = -1;  // read by the parent
};
// Where standard output goes: a pipe to the parent, or a file (a path in the platform's form).
struct OutputFile {
    std::string path;      // empty: a pipe
    bool writable = true;  // false: the file is opened for reading only, so writes fail
};
ProcessHandles StartProcess(const std::string& program, const std::vector<std::string>& arguments,
                            const OutputFile& output = {});
bool WritePipe(std::intptr_t pipe, const char* data, std::size_t size);
std::ptrdiff_t ReadPipe(std::intptr_t pipe, char* data, std::size_t size);  // 0 at the end
void ClosePipe(std::intptr_t& pipe);
int WaitProcess(std::intptr_t process);  // the exit status; 128 + signal for a killed process
bool ProcessEndsWithin(std::intptr_t process, int milliseconds);  // leaves the process to WaitProcess

// One running program. Standard error is collected in the background.
class CProgram {
public:
    CProgram(const std::string& program, const std::vector<std::string>& arguments,
             const OutputFile& output = {});
    ~CProgram();
    CProgram(const CProgram&) = delete;
    CProgram& operator=(const CProgram&) = delete;

    bool Write(std::string_view bytes);
    void CloseInput();
    // The reader of standard output goes away, as `| head` does.
    void CloseOutput();
    // True when the program ends within the time, its input still open.
    bool EndsWithin(int milliseconds);
    // One line of standard output without its line feed; false at the end of output.
    bool ReadLine(std::string& line);
    std::string ReadAll();
    // Closes the input, waits for the end and returns the exit status.
    int Wait();
    const std::string& Errors() const { return m_errors; }

private:
    ProcessHandles m_handles;
    std::string m_pending;
    std::string m_errors;
    std::thread m_errorReader;
    int m_status = -1;
    bool m_waited = false;
};

struct ProgramResult {
    std::string output;
    std::string errors;
    int status;
};

// Runs the program to its end with `input` on standard input.
ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         std::string_view input = {});

}  // namespace quorvane::testing
