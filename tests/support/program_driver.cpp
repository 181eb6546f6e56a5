#include "program_driver.h"
#include "process_start.h"
#include "test_folders.h"
#include "test_windows.h"

#include <commctrl.h>

#include <cstdio>
#include <cstring>

namespace {


bool sendNull(HWND window)
{
    DWORD_PTR result = 0;
    return SendMessageTimeoutA(window, WM_NULL, 0, 0, SMTO_NORMAL, answerTimeoutMs, &result) != 0;
}

bool isRunning(const DrivenProgram* program)
{
    return program->process.hProcess != nullptr && WaitForSingleObject(program->process.hProcess, 0) == WAIT_TIMEOUT;
}

// After an action that may end the program: settled, or ended by it.
bool settleOrEnded(const DrivenProgram* program)
{
    return settle(program) || WaitForSingleObject(program->process.hProcess, answerTimeoutMs) == WAIT_OBJECT_0;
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
            since = GetTickCount();
        } else if (focus != nullptr && GetTickCount() - since >= 300) {
            return true;
        }
        Sleep(30);
    }
    return false;
}

// Returns once the program has handled every message posted to it so far,
// or has ended. A sent message is no marker here: the program answers sent
// messages before it takes posted ones. So a marker is posted after them:
// a new item data value for the first entry of one of its lists, which
// the program never uses, seen from here once the list has handled it.
bool postedHandled(const DrivenProgram* program)
{
    static LPARAM markerValue = 0x5e7100;
    HWND list = FindWindowExA(program->window, nullptr, "ComboBox", nullptr);
    if (list == nullptr)
        return settleOrEnded(program);
    const LPARAM marker = ++markerValue;
    if (!PostMessageA(list, CB_SETITEMDATA, 0, marker))
        return !isRunning(program);
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD_PTR value = 0;
        if (SendMessageTimeoutA(list, CB_GETITEMDATA, 0, 0, SMTO_NORMAL, answerTimeoutMs, &value) &&
            static_cast<LPARAM>(value) == marker)
            return true;
        if (!isRunning(program))
            return true;
        if (GetTickCount() - start >= answerTimeoutMs)
            return false;
        Sleep(5);
    }
}

void addKey(INPUT* inputs, UINT* count, WORD key, bool up)
{
    INPUT& input = inputs[(*count)++];
    input = INPUT{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
}

// Whole at any length: a copied report is longer than any fixed buffer.
std::string utf8(const WCHAR* text)
{
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return "";
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], size, nullptr, nullptr);
    bytes.resize(size - 1);
    return bytes;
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
    ZeroMemory(program, sizeof *program);
    const std::string folder = newTempFolder("pixbridge-test-");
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
    const bool ok = ini->empty() ||
                    (WriteFile(file, ini->data(), static_cast<DWORD>(ini->size()), &written, nullptr) &&
                     written == ini->size());
    CloseHandle(file);
    return ok;
}

// Waits until the started program's window is visible and its loop waits.
bool waitForProgramWindow(DrivenProgram* program, const char* windowClass)
{
    WaitForInputIdle(program->process.hProcess, programStartTimeoutMs);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < programStartTimeoutMs) {
        if (!isRunning(program))
            return false;
        HWND window = findProcessWindow(program->process.dwProcessId, windowClass, false);
        // Visible comes last in start-up, just before the focus moves and the loop runs.
        if (window != nullptr && IsWindowVisible(window)) {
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
    return makeProgramFolder(program, ini) && startProgram(program, showCommand);
}

bool settle(const DrivenProgram* program)
{
    // A sent message is handled before posted ones, at the program's next
    // wait for a message; the second one is therefore handled only after
    // everything posted before the first.
    return sendNull(program->window) && sendNull(program->window);
}

std::vector<ChildControl> listChildControls(HWND window)
{
    std::vector<ChildControl> controls;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        ChildControl control;
        control.handle = child;
        char className[64] = "";
        GetClassNameA(child, className, sizeof className);
        control.className = className;
        control.style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        control.extendedStyle = static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE));
        GetWindowRect(child, &control.rect);
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&control.rect), 2);
        control.text = windowText(child);
        controls.push_back(control);
    }
    return controls;
}

std::string windowText(HWND window)
{
    char text[512] = "";
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                        answerTimeoutMs, &length);
    return std::string(text, length < sizeof text ? length : sizeof text - 1);
}

std::string windowTextUtf8(HWND window)
{
    WCHAR text[1024] = L"";
    DWORD_PTR length = 0;
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text),
                        SMTO_NORMAL, answerTimeoutMs, &length);
    return utf8(text);
}

// The list's messages carry pointers, which the system does not carry into
// another process: the item and its text buffer live in the program's memory.
std::vector<std::vector<std::string>> listViewRows(const DrivenProgram* program, HWND list, int columnCount)
{
    std::vector<std::vector<std::string>> rows;
    const int textLength = 512;
    const SIZE_T bytes = sizeof(LVITEMW) + textLength * sizeof(WCHAR);
    HANDLE process = program->process.hProcess;
    char* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE));
    if (remote == nullptr)
        return rows;
    WCHAR* remoteText = reinterpret_cast<WCHAR*>(remote + sizeof(LVITEMW));
    DWORD_PTR count = 0;
    SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, answerTimeoutMs, &count);
    for (DWORD_PTR row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < columnCount; ++column) {
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(row);
            item.iSubItem = column;
            item.pszText = remoteText;
            item.cchTextMax = textLength;
            WCHAR text[textLength] = L"";
            DWORD_PTR length = 0;
            SIZE_T moved = 0;
            if (WriteProcessMemory(process, remote, &item, sizeof item, &moved) &&
                SendMessageTimeoutW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote), SMTO_NORMAL,
                                    answerTimeoutMs, &length))
                ReadProcessMemory(process, remoteText, text, sizeof text - sizeof text[0], &moved);
            cells.push_back(utf8(text));
        }
        rows.push_back(cells);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return rows;
}

std::string clipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data != nullptr) {
        const WCHAR* wide = static_cast<const WCHAR*>(GlobalLock(data));
        if (wide != nullptr)
            text = utf8(wide);
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

bool clearClipboard()
{
    if (!OpenClipboard(nullptr))
        return false;
    const bool emptied = EmptyClipboard() != 0;
    CloseClipboard();
    return emptied;
}

int checkState(HWND control)
{
    return static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
}

int listSelection(HWND control)
{
    return static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
}

// Asked in UTF-16 and turned back into the program's code page: Wine cuts
// the last character off an ANSI entry that crosses a process boundary.
std::vector<std::string> listEntries(HWND control)
{
    std::vector<std::string> entries;
    const LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        WCHAR wide[256] = L"";
        const LRESULT length = SendMessageW(control, CB_GETLBTEXTLEN, i, 0);
        if (length < 0 || length >= static_cast<LRESULT>(sizeof wide / sizeof wide[0])) {
            entries.push_back("<unreadable>");
            continue;
        }
        SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
        char text[512] = "";
        WideCharToMultiByte(1252, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        entries.push_back(text);
    }
    return entries;
}

HWND programFocus(const DrivenProgram* program)
{
    GUITHREADINFO info = {};
    info.cbSize = sizeof info;
    if (!GetGUIThreadInfo(program->process.dwThreadId, &info))
        return nullptr;
    return info.hwndFocus;
}

bool focusControl(const DrivenProgram* program, HWND control)
{
    const DWORD ownThread = GetCurrentThreadId();
    if (!AttachThreadInput(ownThread, program->process.dwThreadId, TRUE))
        return false;
    SetFocus(control);
    AttachThreadInput(ownThread, program->process.dwThreadId, FALSE);
    return settle(program);
}

bool postKey(const DrivenProgram* program, UINT virtualKey, UINT scanCode, bool alt)
{
    HWND target = programFocus(program);
    if (target == nullptr)
        target = program->window;
    const LPARAM down = 1 | (static_cast<LPARAM>(scanCode) << 16) | (alt ? static_cast<LPARAM>(1) << 29 : 0);
    const LPARAM up = down | (static_cast<LPARAM>(3) << 30);
    const UINT downMessage = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT upMessage = alt ? WM_SYSKEYUP : WM_KEYUP;
    if (!PostMessageA(target, downMessage, virtualKey, down))
        return false;
    // The program may end on the key-down; a key-up it never reads does no harm.
    PostMessageA(target, upMessage, virtualKey, up);
    return postedHandled(program);
}

bool typeKey(const DrivenProgram* program, WORD virtualKey, bool shift)
{
    return typeChord(program, shift ? VK_SHIFT : 0, virtualKey);
}

bool typeChord(const DrivenProgram* program, WORD modifier, WORD virtualKey)
{
    SetForegroundWindow(program->window);
    if (!settle(program))
        return false;
    INPUT inputs[4];
    UINT count = 0;
    if (modifier != 0)
        addKey(inputs, &count, modifier, false);
    addKey(inputs, &count, virtualKey, false);
    addKey(inputs, &count, virtualKey, true);
    if (modifier != 0)
        addKey(inputs, &count, modifier, true);
    return SendInput(count, inputs, sizeof(INPUT)) == count;
}

HWND waitForFocus(const DrivenProgram* program, HWND expected)
{
    const DWORD start = GetTickCount();
    HWND focus = programFocus(program);
    while (focus != expected && GetTickCount() - start < answerTimeoutMs) {
        Sleep(5);
        focus = programFocus(program);
    }
    return focus;
}

bool clickButton(const DrivenProgram* program, HWND button)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(program->window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button),
                             SMTO_NORMAL, answerTimeoutMs, &result))
        return false;
    return settleOrEnded(program);
}

bool pressButton(const DrivenProgram* program, HWND button)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, answerTimeoutMs, &result))
        return false;
    return settleOrEnded(program);
}

bool waitForEnabled(const DrivenProgram* program, HWND control, DWORD timeoutMs)
{
    // Another process's control sends no signal that Wine passes on when it
    // is enabled, so look again at short steps; waiting on the process itself
    // ends the wait at once when the program dies instead.
    const DWORD lookAgainMs = 20;
    const DWORD start = GetTickCount();
    while (!IsWindowEnabled(control)) {
        const DWORD waited = GetTickCount() - start;
        if (waited >= timeoutMs)
            return false;
        const DWORD step = timeoutMs - waited < lookAgainMs ? timeoutMs - waited : lookAgainMs;
        if (WaitForSingleObject(program->process.hProcess, step) != WAIT_TIMEOUT)
            return false;
    }
    return true;
}

bool waitForMessageBox(const DrivenProgram* program, ShownMessageBox* box)
{
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < answerTimeoutMs) {
        const HWND found = findMessageBox(program->process.dwProcessId);
        if (found != nullptr) {
            box->window = found;
            box->owner = GetWindow(found, GW_OWNER);
            box->caption = windowText(found);
            box->text = messageBoxText(found);
            return true;
        }
        if (!isRunning(program))
            return false;
        Sleep(20);
    }
    return false;
}

bool closeMessageBox(HWND box)
{
    return answerMessageBox(box, IDOK);
}

bool answerMessageBox(HWND box, int button)
{
    return PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(button), 0) && waitUntilGone(box, answerTimeoutMs);
}

bool waitUntilGone(HWND window, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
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
    HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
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
        WaitForSingleObject(program->process.hProcess, answerTimeoutMs);
    }
    if (program->process.hProcess != nullptr)
        CloseHandle(program->process.hProcess);
    if (program->process.hThread != nullptr)
        CloseHandle(program->process.hThread);
    program->process = PROCESS_INFORMATION{};
    program->window = nullptr;
    if (program->folder[0] != '\0')
        removeFolder(program->folder);
    program->folder[0] = '\0';
}
