/*
 * Drives one child process through the platform calls declared in program_run.h. A background
 * thread drains standard error from the start, while the caller writes input and reads output.
 * Output bytes read past a line feed stay in m_pending, which ReadLine and ReadAll use up first.
 * Wait ends the run once and remembers the status; read m_errors only after it, since the thread
 * appends without a lock.
 */
#include "program_run.h"

namespace quorvane::testing {

CProgram::CProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const OutputFile& output)
    : m_handles(StartProcess(program, arguments, output))
{
    m_errorReader = std::thread([this] {
        char block[4096];
        std::ptrdiff_t count;
        while ((count = ReadPipe(m_handles.errors, block, sizeof block)) > 0) {
            m_errors.append(block, static_cast<std::size_t>(count));
        }
    });
}

CProgram::~CProgram()
{
    // Joins the error reader: destroying a joinable std::thread would terminate the test program.
    Wait();
}

bool CProgram::Write(std::string_view bytes)
{
    return WritePipe(m_handles.input, bytes.data(), bytes.size());
}

void CProgram::CloseInput()
{
    ClosePipe(m_handles.input);
}

void CProgram::CloseOutput()
{
    ClosePipe(m_handles.output);
}

bool CProgram::EndsWithin(int milliseconds)
{
    // After Wait the process handle is spent, so the platform must not be asked again.
    return m_waited || ProcessEndsWithin(m_handles.process, milliseconds);
}

bool CProgram::ReadLine(std::string& line)
{
    for (;;) {
        std::size_t newline = m_pending.find('\n');
        if (newline != std::string::npos) {
            line = m_pending.substr(0, newline);
            m_pending.erase(0, newline + 1);
            return true;
        }
        char block[4096];
        std::ptrdiff_t count = ReadPipe(m_handles.output, block, sizeof block);
        // A last line without a line feed still counts: "ab" then the end gives "ab" and true, and
        // the next call false.
        if (count <= 0) {
            line = std::move(m_pending);
            m_pending.clear();
            return !line.empty();
        }
        m_pending.append(block, static_cast<std::size_t>(count));
    }
}

std::string CProgram::ReadAll()
{
    std::string text = std::move(m_pending);
    m_pending.clear();
    char block[65536];
    std::ptrdiff_t count;
    while ((count = ReadPipe(m_handles.output, block, sizeof block)) > 0) {
        text.append(block, static_cast<std::size_t>(count));
    }
    return text;
}

int CProgram::Wait()
{
    // The order prevents a deadlock: closed input lets the child finish reading, and drained
    // output keeps it from blocking on a full pipe. The reader is joined before its pipe is
    // closed.
    if (!m_waited) {
        CloseInput();
        ReadAll();
        m_status = WaitProcess(m_handles.process);
        if (m_errorReader.joinable()) {
            m_errorReader.join();
        }
        ClosePipe(m_handles.output);
        ClosePipe(m_handles.errors);
        m_waited = true;
    }
    return m_status;
}

ProgramResult RunProgram(const std::string& program, const std::vector<std::string>& arguments,
                         std::string_view input)
{
    CProgram run(program, arguments);
    // Writing on its own thread lets output be drained meanwhile; otherwise both sides could block
    // on full pipes.
    std::thread writer([&] {
        run.Write(input);
        run.CloseInput();
    });
    std::string output = run.ReadAll();
    writer.join();
    int status = run.Wait();
    return {std::move(output), run.Errors(), status};
}

}  // namespace quorvane::testing
