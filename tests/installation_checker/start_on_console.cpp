// Helper for the checker's tests under Wine: starts a console program on a
// console, as a player's double-click in Explorer or a command prompt does,
// and reports what came of it.
//
// Usage: start_on_console MODE, with two lines of UTF-8 on its input: the
// command line, and the folder to start in. MODE is one of
//   explorer-window  a console of the program's own, no handles given; the
//                    program is expected to hand over to a checker window,
//                    which is read (once it names its folder) and closed as
//                    its Close button does; the program's status is read
//                    once it has ended, as "start /wait" reads it;
//   explorer-table   the same start; the program is expected to show its
//                    table there, which is read;
//   hidden           a console of the program's own without a window
//                    (CREATE_NO_WINDOW), as a launcher may give, no handles;
//                    nothing is read, so that the program is alone on it; a
//                    window it may hand over to is closed as for
//                    explorer-window;
//   prompt           a console this helper makes and shares with the program,
//                    as a command prompt shares its own.
// Prints "window FOLDER" for a window that came up, with "console kept" when
// the program still held its console then, "status N" (the program's exit
// status; 124 when it was still running at the deadline), and "screen"
// followed by the console's text for a console that was read.
#include "test_files.h"
#include "test_windows.h"
#include "wide_text.h"

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace {

const DWORD deadlineMs = 60000;
const DWORD stillRunningStatus = 124;
const wchar_t windowClass[] = L"VordhavenCheckWindow";

HANDLE report;

void say(const std::string& text)
{
    DWORD written;
    WriteFile(report, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

// The text of the console this helper is attached to, one line per row,
// without the rows' trailing blanks.
std::string screenText()
{
    const HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                      nullptr, OPEN_EXISTING, 0, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return "";
    CONSOLE_SCREEN_BUFFER_INFO info;
    std::string text;
    if (GetConsoleScreenBufferInfo(output, &info)) {
        const int width = info.dwSize.X;
        std::wstring row(width, L' ');
        for (SHORT y = 0; y <= info.dwCursorPosition.Y; ++y) {
            DWORD read = 0;
            ReadConsoleOutputCharacterW(output, &row[0], width, COORD{0, y}, &read);
            std::wstring shown = row.substr(0, read);
            shown.erase(shown.find_last_not_of(L' ') + 1);
            text += utf8FromWide(shown) + "\n";
        }
    }
    CloseHandle(output);
    return text;
}

// Attaches to the program's console as soon as it has one.
bool attachTo(DWORD processId, HANDLE process)
{
    FreeConsole();
    const DWORD begin = GetTickCount();
    while (!AttachConsole(processId)) {
        if (WaitForSingleObject(process, 20) == WAIT_OBJECT_0 || GetTickCount() - begin > deadlineMs)
            return false;
    }
    return true;
}

// Waits until the table's count line is on the screen or the program ends.
void waitForTable(HANDLE process)
{
    const DWORD begin = GetTickCount();
    while (screenText().find(" files: ") == std::string::npos && GetTickCount() - begin < deadlineMs) {
        if (WaitForSingleObject(process, 50) == WAIT_OBJECT_0)
            return;
    }
}

// Enter on the console's input, for a program that waits for it.
void typeEnter()
{
    const HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                     nullptr, OPEN_EXISTING, 0, nullptr);
    if (input == INVALID_HANDLE_VALUE)
        return;
    INPUT_RECORD keys[2] = {};
    for (int i = 0; i < 2; ++i) {
        keys[i].EventType = KEY_EVENT;
        keys[i].Event.KeyEvent.bKeyDown = i == 0;
        keys[i].Event.KeyEvent.wRepeatCount = 1;
        keys[i].Event.KeyEvent.wVirtualKeyCode = VK_RETURN;
        keys[i].Event.KeyEvent.uChar.UnicodeChar = L'\r';
    }
    DWORD written;
    WriteConsoleInputW(input, keys, 2, &written);
    CloseHandle(input);
}

DWORD waitForExit(HANDLE process)
{
    DWORD status = stillRunningStatus;
    if (WaitForSingleObject(process, deadlineMs) == WAIT_OBJECT_0)
        GetExitCodeProcess(process, &status);
    else
        TerminateProcess(process, stillRunningStatus);
    return status;
}

std::string folderShown(HWND window)
{
    HWND edit = FindWindowExW(window, nullptr, L"Edit", nullptr);
    if (edit == nullptr)
        return "";
    // GetWindowText does not ask a control of another process for its text.
    wchar_t text[4096];
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(edit, WM_GETTEXT, 4096, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 5000, &length))
        return "";
    return utf8FromWide(text, static_cast<int>(length));
}

// The checker's window that shows folder: it exists before it has filled in
// its controls, so it counts only once it names the folder. Null at the
// deadline, or when process (where not null) ends first.
HWND waitForWindowShowing(const std::string& folder, HANDLE process)
{
    const DWORD begin = GetTickCount();
    do {
        for (HWND window = FindWindowW(windowClass, nullptr); window != nullptr;
             window = FindWindowExW(nullptr, window, windowClass, nullptr)) {
            if (IsWindowVisible(window) && folderShown(window) == folder)
                return window;
        }
        if (process == nullptr)
            Sleep(50);
    } while ((process == nullptr || WaitForSingleObject(process, 50) == WAIT_TIMEOUT)
             && GetTickCount() - begin < deadlineMs);
    return nullptr;
}

// The window lists the files only once its check has ended: closed before,
// it ends with 1 whatever the folder holds.
bool waitForCheckEnd(HWND window)
{
    const HWND list = FindWindowExW(window, nullptr, L"SysListView32", nullptr);
    const DWORD begin = GetTickCount();
    while (list != nullptr && GetTickCount() - begin < deadlineMs) {
        DWORD_PTR rows = 0;
        if (SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_ABORTIFHUNG, 5000, &rows) && rows > 0)
            return true;
        Sleep(20);
    }
    return false;
}

// The program still has a console: the one a double-click gave it would
// stay open beside the window.
bool keepsConsole(DWORD processId)
{
    FreeConsole();
    if (!AttachConsole(processId))
        return false;
    FreeConsole();
    return true;
}

// Closes the window as its Close button does and waits for its program.
void closeWindow(HWND window)
{
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_TERMINATE, FALSE, processId);
    PostMessageW(window, WM_COMMAND, IDCANCEL, 0);
    if (process != nullptr) {
        waitForExit(process);
        CloseHandle(process);
    }
}

}  // namespace

int main(int argc, char** argv)
{
    report = GetStdHandle(STD_OUTPUT_HANDLE);
    const std::string mode = argc > 1 ? argv[1] : "";
    const std::string request = readStandardInput();
    size_t start = 0;
    std::wstring commandLine = wideFromUtf8(nextLine(request, start));
    const std::string folder = nextLine(request, start);
    if (!SetCurrentDirectoryW(wideFromUtf8(folder).c_str())) {
        say("start_on_console: no folder " + folder + "\n");
        return 2;
    }

    const bool prompt = mode == "prompt";
    if (prompt) {
        FreeConsole();
        if (!AllocConsole()) {
            say("start_on_console: no console\n");
            return 2;
        }
    }
    STARTUPINFOW startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process;
    const DWORD console = prompt ? 0 : mode == "hidden" ? CREATE_NO_WINDOW : CREATE_NEW_CONSOLE;
    if (!CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, console, nullptr, nullptr, &startup,
                        &process)) {
        say("start_on_console: the program did not start\n");
        return 2;
    }
    CloseHandle(process.hThread);

    if (mode == "explorer-window" || mode == "hidden") {
        // A launcher's start is expected to show the table and end; a
        // double-click is expected to bring up a window, also after the
        // program ended.
        const HWND window = waitForWindowShowing(folder, mode == "hidden" ? process.hProcess : nullptr);
        if (window != nullptr) {
            say("window " + folderShown(window) + "\n");
            if (keepsConsole(process.dwProcessId))
                say("console kept\n");
            if (!waitForCheckEnd(window))
                say("the check did not end\n");
            closeWindow(window);
        } else if (mode == "explorer-window") {
            for (HWND other = FindWindowW(windowClass, nullptr); other != nullptr;
                 other = FindWindowExW(nullptr, other, windowClass, nullptr))
                say("another window " + folderShown(other) + (IsWindowVisible(other) ? "" : " (hidden)") + "\n");
        }
        say("status " + std::to_string(waitForExit(process.hProcess)) + "\n");
        return 0;
    }
    // Attached, this helper shares the console: the program no longer sees
    // it as its own, and shows the table either way.
    if (!prompt && !attachTo(process.dwProcessId, process.hProcess)) {
        say("status " + std::to_string(waitForExit(process.hProcess)) + "\nno console to read\n");
        return 0;
    }
    waitForTable(process.hProcess);
    const std::string screen = screenText();
    if (WaitForSingleObject(process.hProcess, 0) != WAIT_OBJECT_0)
        typeEnter();
    say("status " + std::to_string(waitForExit(process.hProcess)) + "\nscreen\n" + screen);
    return 0;
}
