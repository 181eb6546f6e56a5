/*
 * Holds a file open from a second process, so that a test meets the sharing conflicts another
 * program would cause. holdFile starts hold_file.exe with the names of two events and returns once
 * the helper has signalled the first. letGoOfFile signals the second, waits for the helper to end
 * and closes what FileHolder carried between the two calls.
 */
#include "file_holder.h"

#include "test_folders.h"

namespace {

// The process id keeps test programs that run at once apart, the counter the calls within one.
std::string uniqueEventName(const char* stem)
{
    static int counter;
    return std::string(stem) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

}  // namespace

bool holdFile(const std::string& path, const char* share, FileHolder* holder)
{
    const std::string readyName = uniqueEventName("pixbridge-ready-");
    const std::string releaseName = uniqueEventName("pixbridge-release-");
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
    *holder = {nullptr, CreateEventA(nullptr, TRUE, FALSE, releaseName.c_str())};
    std::string commandLine = "\"" + folderOfThisProgram() + "\\hold_file.exe\" \"" + path + "\" " + share + " " +
                              readyName + " " + releaseName;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    bool holding = false;
    if (ready != nullptr && holder->release != nullptr &&
        CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        CloseHandle(started.hThread);
        holder->process = started.hProcess;
        // Waiting on the process too ends the wait early when the helper exits unsignalled, such
        // as with code 3 when it cannot open the file.
        HANDLE either[2] = {ready, holder->process};
        holding = WaitForMultipleObjects(2, either, FALSE, 30000) == WAIT_OBJECT_0;
    }
    if (ready != nullptr)
        CloseHandle(ready);
    if (!holding)
        letGoOfFile(holder);
    return holding;
}

bool letGoOfFile(FileHolder* holder)
{
    bool ended = true;
    if (holder->release != nullptr)
        SetEvent(holder->release);
    if (holder->process != nullptr) {
        if (WaitForSingleObject(holder->process, 30000) != WAIT_OBJECT_0) {
            ended = false;
            TerminateProcess(holder->process, 99);
            // TerminateProcess returns before the process is gone; the file is free only after
            // this wait.
            WaitForSingleObject(holder->process, 10000);
        }
        CloseHandle(holder->process);
    }
    if (holder->release != nullptr)
        CloseHandle(holder->release);
    *holder = {nullptr, nullptr};
    return ended;
}
