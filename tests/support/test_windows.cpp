/*
 * Finds another process's top-level windows by class, reads a message box's text and collects
 * standard input. findProcessWindow hands a WindowSearch on its own stack to matchWindow, which
 * works because EnumWindows returns only after the last callback.
 */
#include "test_windows.h"

#include <cstring>

namespace {

struct WindowSearch {
    DWORD processId;
    const char* windowClass;
    bool visibleOnly;
    HWND found;
};

BOOL CALLBACK matchWindow(HWND window, LPARAM parameter)
{
    WindowSearch* search = reinterpret_cast<WindowSearch*>(parameter);
    DWORD processId = 0;
    GetWindowThreadProcessId(window, &processId);
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    if (processId == search->processId && std::strcmp(className, search->windowClass) == 0
        && (!search->visibleOnly || IsWindowVisible(window))) {
        search->found = window;
        // Ends the enumeration, so the first match stays in found; without a match it remains
        // null.
        return FALSE;
    }
    return TRUE;
}

// The static control that holds a message box's text.
const int messageTextId = 0xFFFF;

}  // namespace

HWND findProcessWindow(DWORD processId, const char* windowClass, bool visibleOnly)
{
    WindowSearch search = {processId, windowClass, visibleOnly, nullptr};
    EnumWindows(matchWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND findMessageBox(DWORD processId)
{
    return findProcessWindow(processId, "#32770", true);
}

std::string messageBoxText(HWND box)
{
    char text[1024] = "";
    // Text beyond 1023 characters is cut off.
    GetDlgItemTextA(box, messageTextId, text, sizeof text);
    return text;
}

std::string readStandardInput()
{
    std::string text;
    char buffer[4096];
    DWORD count;
    // A file ends with a successful read of zero bytes, a closed pipe with a failed read; both
    // stop the loop.
    while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &count, nullptr) && count > 0)
        text.append(buffer, count);
    return text;
}
