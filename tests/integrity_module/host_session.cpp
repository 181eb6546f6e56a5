/*
 * Starts module_host.exe in a given folder and sees it to its end, either in two steps with
 * startHost and finishHost or in one with runHost. runHost polls: it waits briefly for the end,
 * checks the deadline, then looks for a message box, which it records before closing. A debugged
 * host stands still at each debug event until it is continued, so both polling waits go through
 * waitForEnd, which pumps those events. Windows delivers them only to the thread that started the
 * process, so launch and loop must stay on one thread.
 */
#include "host_session.h"

#include "accepted_installation.h"

#include <gtest/gtest.h>
#include "test_folders.h"
#include "test_windows.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

namespace {

// Returns TRUE for every child, since FALSE would end the enumeration. Button texts are joined in
// the order found, each followed by a semicolon: a lone "OK" gives "OK;".
BOOL CALLBACK findParts(HWND child, LPARAM parameter)
{
    BoxLook& shown = *reinterpret_cast<BoxLook*>(parameter);
    if (!IsWindowVisible(child))
        return TRUE;
    char className[32] = {};
    GetClassNameA(child, className, sizeof className);
    const LONG style = GetWindowLongA(child, GWL_STYLE);
    if (strcmp(className, "Button") == 0) {
        char text[64] = {};
        GetWindowTextA(child, text, sizeof text);
        shown.buttons += std::string(text) + ";";
    } else if (strcmp(className, "Static") == 0 && (style & SS_TYPEMASK) == SS_ICON) {
        // An icon control counts only when it holds an image.
        shown.icon = shown.icon || SendMessageA(child, STM_GETICON, 0, 0) != 0;
    }
    return TRUE;
}

struct DisabledSearch {
    DWORD processId;
    HWND box;
    int disabled;
};

// Counts the host's visible top-level windows that take no input while the box is up; the box
// itself is left out.
BOOL CALLBACK countDisabled(HWND window, LPARAM parameter)
{
    DisabledSearch& search = *reinterpret_cast<DisabledSearch*>(parameter);
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == search.processId && window != search.box && IsWindowVisible(window) && !IsWindowEnabled(window))
        ++search.disabled;
    return TRUE;
}

ShownBox readBox(HWND box)
{
    ShownBox shown;
    char caption[256] = {};
    GetWindowTextA(box, caption, sizeof caption);
    shown.caption = caption;
    shown.text = messageBoxText(box);
    return shown;
}

BoxLook lookAt(HWND box, DWORD processId)
{
    BoxLook look;
    look.owned = GetWindow(box, GW_OWNER) != nullptr;
    EnumChildWindows(box, findParts, reinterpret_cast<LPARAM>(&look));
    DisabledSearch search = {processId, box, 0};
    EnumWindows(countDisabled, reinterpret_cast<LPARAM>(&search));
    look.disabledHostWindows = search.disabled;
    return look;
}

// Lets a debugged host run on; returns true once it has exited.
bool pumpDebugEvents(DWORD waitMs)
{
    DEBUG_EVENT event;
    while (WaitForDebugEvent(&event, waitMs)) {
        // Only the first event is waited for; the rest of the loop takes what is already queued,
        // so a busy host cannot hold the caller for waitMs per event.
        waitMs = 0;
        DWORD status = DBG_CONTINUE;
        switch (event.dwDebugEventCode) {
        case CREATE_PROCESS_DEBUG_EVENT:
            // The debugger owns the file handles that come with these events; left open, they
            // would keep the program and its DLLs in use.
            if (event.u.CreateProcessInfo.hFile != nullptr)
                CloseHandle(event.u.CreateProcessInfo.hFile);
            break;
        case LOAD_DLL_DEBUG_EVENT:
            if (event.u.LoadDll.hFile != nullptr)
                CloseHandle(event.u.LoadDll.hFile);
            break;
        case EXCEPTION_DEBUG_EVENT:
            // Windows raises a breakpoint when a debugged process starts, which is swallowed here.
            // Other exceptions go on to the host's own handlers, as without a debugger.
            if (event.u.Exception.ExceptionRecord.ExceptionCode != EXCEPTION_BREAKPOINT)
                status = DBG_EXCEPTION_NOT_HANDLED;
            break;
        }
        ContinueDebugEvent(event.dwProcessId, event.dwThreadId, status);
        if (event.dwDebugEventCode == EXIT_PROCESS_DEBUG_EVENT)
            return true;
    }
    return false;
}

bool waitForEnd(HANDLE process, bool debugged, DWORD waitMs)
{
    if (debugged && pumpDebugEvents(waitMs))
        return WaitForSingleObject(process, 10000) == WAIT_OBJECT_0;
    // For a debugged host the pump has already used up waitMs, so this only looks.
    return WaitForSingleObject(process, debugged ? 0 : waitMs) == WAIT_OBJECT_0;
}

// On failure all handles in the result are null, which callers test for.
PROCESS_INFORMATION launch(const std::string& folder, const std::string& arguments, DWORD flags)
{
    std::string commandLine = "\"" + binFile("module_host.exe") + "\" " + arguments;
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, flags, nullptr, folder.c_str(),
            &startup, &process))
        return PROCESS_INFORMATION{};
    return process;
}

}

std::string binFile(const char* name)
{
    return folderOfThisProgram() + "\\" + name;
}

std::string newInstallationCopy()
{
    const std::string folder = newTempFolder("vh_");
    if (folder.empty())
        return "";
    if (!copyFiles(acceptedInstallation, folder)) {
        removeFolder(folder);
        return "";
    }
    return folder;
}

// A missing file gives no lines. A line over 511 characters is split: one of 600 comes back as 511
// and 89.
std::vector<std::string> readLines(const std::string& path)
{
    std::vector<std::string> lines;
    FILE* file = fopen(path.c_str(), "rb");
    if (file == nullptr)
        return lines;
    char line[512];
    while (fgets(line, sizeof line, file) != nullptr) {
        line[strcspn(line, "\r\n")] = '\0';
        lines.emplace_back(line);
    }
    fclose(file);
    return lines;
}

void* startHost(const std::string& folder, const std::string& arguments)
{
    PROCESS_INFORMATION process = launch(folder, arguments, 0);
    if (process.hThread != nullptr)
        CloseHandle(process.hThread);
    return process.hProcess;
}

// Takes over the handle from startHost and closes it, so it must not be used afterwards. False
// means that the host had to be ended.
bool finishHost(void* process, unsigned long waitMs)
{
    const bool ended = WaitForSingleObject(process, waitMs) == WAIT_OBJECT_0;
    if (!ended) {
        TerminateProcess(process, 99);
        WaitForSingleObject(process, 10000);
    }
    CloseHandle(process);
    return ended;
}

HostRun runHost(const std::string& folder, const std::string& arguments, HostOptions options)
{
    HostRun run;
    // The report lies beside the folder, not in it. Both files are deleted first, lest an earlier
    // run's lines be read as this one's.
    const std::string reportPath = folder + ".report";
    DeleteFileA(reportPath.c_str());
    DeleteFileA((folder + "\\opened.log").c_str());

    PROCESS_INFORMATION process
        = launch(folder, "\"" + reportPath + "\" " + arguments, options.underDebugger ? DEBUG_ONLY_THIS_PROCESS : 0);
    if (process.hProcess == nullptr) {
        // Said here, so that a host that never ran is not taken for one that hung.
        const DWORD error = GetLastError();
        ADD_FAILURE() << "module_host.exe could not be started in " << folder << " (error " << error << ")";
        return run;
    }

    const DWORD deadline = GetTickCount() + options.deadlineMs;
    DWORD lastBoxClosed = 0;
    for (;;) {
        if (waitForEnd(process.hProcess, options.underDebugger, 20)) {
            run.ended = true;
            break;
        }
        // The signed difference survives the tick count's wrap: from 0xFFFFFF00, 1000 ms give the
        // deadline 744; at 0xFFFFFF10 the difference is -984, at 745 it is 1.
        if (static_cast<LONG>(GetTickCount() - deadline) > 0) {
            TerminateProcess(process.hProcess, 99);
            WaitForSingleObject(process.hProcess, 10000);
            break;
        }
        const HWND box = findMessageBox(process.dwProcessId);
        if (box == nullptr)
            continue;
        run.boxes.push_back(readBox(box));
        run.looks.push_back(lookAt(box, process.dwProcessId));
        // Posted rather than sent, so that this thread does not block on a host that may need it
        // to continue a debug event.
        PostMessageA(box, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
        // The next box may reuse the handle, so this one must be gone first.
        for (int i = 0; i < 500 && IsWindow(box); ++i) {
            // Also paces the loop, which gives the box about 5 seconds to go. If the host ends
            // here, the outer loop finds its handle still signalled.
            if (waitForEnd(process.hProcess, options.underDebugger, 10))
                break;
        }
        lastBoxClosed = GetTickCount();
    }
    if (run.ended && lastBoxClosed != 0)
        run.msFromLastBoxToEnd = GetTickCount() - lastBoxClosed;
    DWORD code = 0;
    GetExitCodeProcess(process.hProcess, &code);
    run.exitCode = code;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    run.report = readLines(reportPath);
    run.opened = readLines(folder + "\\opened.log");
    DeleteFileA(reportPath.c_str());
    return run;
}
