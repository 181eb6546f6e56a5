/*
 * Holds a file open from a second process that is steered through two pipes. holdFile starts
 * hold_file.exe and waits until it writes "held" to its output. FileHolder then keeps the write
 * end of the helper's input, and letGoOfFile closes it as the request to end, then waits for the
 * process.
 */
#include "file_holder.h"

#include "process_start.h"
#include "test_folders.h"

namespace {

const DWORD holderDeadlineMs = 30000;

// Waits until the holder says "held" on its output, or ends, or the deadline
// passes; the wait is on the holder's process between looks at the pipe.
bool waitUntilHeld(HANDLE output, HANDLE process)
{
    std::string said;
    const DWORD start = GetTickCount();
    // The unsigned difference stays right when GetTickCount wraps round to 0.
    while (GetTickCount() - start < holderDeadlineMs) {
        DWORD available = 0;
        // ReadFile would block on an empty pipe and miss the deadline, so the pipe is looked at
        // first. The look fails once the helper's end is closed and nothing is left to read.
        if (!PeekNamedPipe(output, nullptr, 0, nullptr, &available, nullptr))
            return false;
        if (available > 0) {
            char buffer[64];
            DWORD count = 0;
            if (!ReadFile(output, buffer, sizeof buffer, &count, nullptr))
                return false;
            // Collected over several reads, because "held" may arrive in pieces, such as "he" and
            // then "ld".
            said.append(buffer, count);
            if (said.find("held") != std::string::npos)
                return true;
            continue;
        }
        if (WaitForSingleObject(process, 20) == WAIT_OBJECT_0)
            return false;
    }
    return false;
}

}  // namespace

bool holdFile(const std::string& path, const char* share, FileHolder* holder)
{
    *holder = {nullptr, nullptr};
    SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
    HANDLE childInput = nullptr;
    HANDLE output = nullptr;
    HANDLE childOutput = nullptr;
    if (!CreatePipe(&childInput, &holder->input, &inherited, 0))
        return false;
    // If the helper inherited this write end, its input would stay open after letGoOfFile closes
    // ours, and it would never see the end of its input.
    SetHandleInformation(holder->input, HANDLE_FLAG_INHERIT, 0);
    if (!CreatePipe(&output, &childOutput, &inherited, 0)) {
        CloseHandle(childInput);
        letGoOfFile(holder);
        return false;
    }
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);

    const std::string commandLine = "\"" + folderOfThisProgram() + "\\hold_file.exe\" \"" + path + "\" " + share;
    const StandardHandles handles = {childInput, childOutput, GetStdHandle(STD_ERROR_HANDLE)};
    PROCESS_INFORMATION started = {};
    const bool running = startProcess(wideText(commandLine, CP_ACP), L"", 0, &handles, &started);
    // The helper has its own copies by now. Keeping childOutput open here would hide from
    // PeekNamedPipe that the helper has gone.
    CloseHandle(childInput);
    CloseHandle(childOutput);
    bool holding = false;
    if (running) {
        CloseHandle(started.hThread);
        holder->process = started.hProcess;
        holding = waitUntilHeld(output, holder->process);
    }
    CloseHandle(output);
    if (!holding)
        letGoOfFile(holder);
    return holding;
}

// Returns false only when the helper had to be terminated. A holder with two null members is fine
// and gives true, so a second call does no harm.
bool letGoOfFile(FileHolder* holder)
{
    bool ended = true;
    if (holder->input != nullptr)
        CloseHandle(holder->input);
    if (holder->process != nullptr) {
        if (WaitForSingleObject(holder->process, holderDeadlineMs) != WAIT_OBJECT_0) {
            ended = false;
            TerminateProcess(holder->process, 99);
            WaitForSingleObject(holder->process, 10000);
        }
        CloseHandle(holder->process);
    }
    *holder = {nullptr, nullptr};
    return ended;
}
