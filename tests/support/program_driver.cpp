/*
 * Runs a program in its own temporary folder and tracks its folder, process handles and window in
 * a DrivenProgram. makeProgramFolder comes first, since it clears the structure, then a start
 * function, and endProgram last to release everything. A start counts as done once the window is
 * visible, the thread has answered two messages and the focus has stopped moving. Waits poll
 * against the two timeout variables, which other code may change.
 */
#include "program_driver.h"
#include "process_start.h"
#include "test_folders.h"
#include "test_windows.h"

#include <cstring>

namespace {

// One round trip to the window's thread; false when it fails or gets no answer within
// answerTimeoutMs.
bool sendNull(HWND window)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, answerTimeoutMs, &result) != 0;
}

// The display may deliver its activation events a little after the window
// shows; wait until the program's focus has stayed put for a while.
bool waitForSteadyFocus(const DrivenProgram* program)
{
    const DWORD start = GetTickCount();
    HWND last = nullptr;
    DWORD since = start;
    while (GetTickCount() - start < programStartTimeoutMs) {
        HWND focus = programFocus(program);
        if (focus != last) {
            last = focus;
            // Each change of focus restarts the 300 ms: if it moves at 100 ms and again at 250 ms,
            // success comes no sooner than 550 ms. A null focus never counts as steady.
            since = GetTickCount();
        } else if (focus != nullptr && GetTickCount() - since >= 300) {
            return true;
        }
        Sleep(30);
    }
    return false;
}

}  // namespace

DWORD programStartTimeoutMs = 30000;
DWORD answerTimeoutMs = 10000;

std::string pathNextToTest(const char* name)
{
    return folderOfThisProgram() + "\\" + name;
}

bool makeProgramFolder(DrivenProgram* program, const std::string* ini)
{
    // Zeroed handles and folder let endProgram run after a failure at any later step. Handles of
    // an earlier program would be lost here, so end that one first.
    ZeroMemory(program, sizeof *program);
    const std::string folder = newTempFolder("pixbridge-test-");
    // The path has to leave room for its terminator, which the copy below includes: at most 259
    // characters in the 260-byte array.
    if (folder.empty() || folder.size() >= sizeof program->folder)
        return false;
    std::memcpy(program->folder, folder.c_str(), folder.size() + 1);
    if (ini == nullptr)
        return true;

    std::string path = std::string(program->folder) + "\\pixbridge.ini";
    HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // Empty ini bytes still leave an empty file behind, which differs from passing null, where no
    // file is created.
    const bool ok = ini->empty() ||
                    (WriteFile(file, ini->data(), static_cast<DWORD>(ini->size()), &written, nullptr) &&
                     written == ini->size());
    CloseHandle(file);
    return ok;
}

// Waits until the started program's window is visible and its loop waits.
bool waitForProgramWindow(DrivenProgram* program, const char* windowClass)
{
    // The result is ignored because the loop below decides by itself whether the program came up
    // or ended.
    WaitForInputIdle(program->process.hProcess, programStartTimeoutMs);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < programStartTimeoutMs) {
        if (!isRunning(program))
            return false;
        HWND window = findProcessWindow(program->process.dwProcessId, windowClass, false);
        // Visible comes last in start-up, just before the focus moves and the loop runs.
        if (window != nullptr && IsWindowVisible(window)) {
            // Set before settle, which sends its messages to program->window.
            program->window = window;
            return settle(program) && waitForSteadyFocus(program);
        }
        Sleep(20);
    }
    return false;
}

bool startProgram(DrivenProgram* program, int showCommand)
{
    std::string exe = pathNextToTest("pixbridgeinit.exe");
    std::string commandLine = "\"" + exe + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESHOWWINDOW;
    // Takes effect only through the STARTF_USESHOWWINDOW flag above.
    startup.wShowWindow = static_cast<WORD>(showCommand);
    if (!CreateProcessA(exe.c_str(), &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, program->folder,
                        &startup, &program->process))
        return false;
    return waitForProgramWindow(program, "MainWindow");
}

bool startProgramFile(DrivenProgram* program, const char* fileName, const std::string& arguments,
                      const char* windowClass)
{
    // The arguments in UTF-16, so that they may name what the ANSI code
    // page cannot.
    const std::wstring exe = wideText(pathNextToTest(fileName), CP_ACP);
    const std::wstring commandLine = L"\"" + exe + L"\"" + (arguments.empty() ? L"" : L" " + wideText(arguments, CP_UTF8));
    if (!startProcess(commandLine, wideText(program->folder, CP_ACP), 0, nullptr, &program->process))
        return false;
    return waitForProgramWindow(program, windowClass);
}

bool launchProgram(DrivenProgram* program, const std::string* ini, int showCommand)
{
    // A false result can leave a folder or a running program behind, so endProgram is needed in
    // that case too.
    return makeProgramFolder(program, ini) && startProgram(program, showCommand);
}

bool settle(const DrivenProgram* program)
{
    // A sent message is handled before posted ones, at the program's next
    // wait for a message; the second one is therefore handled only after
    // everything posted before the first.
    return sendNull(program->window) && sendNull(program->window);
}

bool isRunning(const DrivenProgram* program)
{
    // A zero timeout only polls: a process handle is signalled once the process has ended, so
    // WAIT_TIMEOUT means it still runs.
    return program->process.hProcess != nullptr && WaitForSingleObject(program->process.hProcess, 0) == WAIT_TIMEOUT;
}

HWND programFocus(const DrivenProgram* program)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    // Asks about the process's first thread, so the program's windows must belong to that thread
    // for a focus to be found.
    if (!GetGUIThreadInfo(program->process.dwThreadId, &info))
        return nullptr;
    return info.hwndFocus;
}

bool waitForExit(const DrivenProgram* program, DWORD timeoutMs, DWORD* exitCode)
{
    if (WaitForSingleObject(program->process.hProcess, timeoutMs) != WAIT_OBJECT_0)
        return false;
    return GetExitCodeProcess(program->process.hProcess, exitCode) != 0;
}

bool readProgramFile(const DrivenProgram* program, const char* name, std::string* bytes)
{
    std::string path = std::string(program->folder) + "\\" + name;
    // Sharing only reading makes the open fail while the program still has the file open for
    // writing.
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    // Cleared only after the file has opened, so a false result leaves the caller's bytes as they
    // were.
    bytes->clear();
    char buffer[4096];
    DWORD read = 0;
    while (ReadFile(file, buffer, sizeof buffer, &read, nullptr) && read > 0)
        bytes->append(buffer, read);
    CloseHandle(file);
    return true;
}

void endProgram(DrivenProgram* program)
{
    if (isRunning(program)) {
        TerminateProcess(program->process.hProcess, 99);
        // Termination finishes asynchronously, and the folder cannot be removed while it is the
        // living process's current directory.
        WaitForSingleObject(program->process.hProcess, answerTimeoutMs);
    }
    if (program->process.hProcess != nullptr)
        CloseHandle(program->process.hProcess);
    if (program->process.hThread != nullptr)
        CloseHandle(program->process.hThread);
    // Resetting the handles, window and folder makes a second call do nothing.
    program->process = PROCESS_INFORMATION{};
    program->window = nullptr;
    if (program->folder[0] != '\0')
        removeFolder(program->folder);
    program->folder[0] = '\0';
}
