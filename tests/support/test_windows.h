// Windows of another process as the tests find and read them. Windows only.
#pragma once

#include <windows.h>

#include <string>

// The first top-level window of the process whose class is windowClass, or
// null. With visibleOnly a hidden one does not count: a message box exists
// before it is set up (its template holds more buttons than it keeps).
HWND findProcessWindow(DWORD processId, const char* windowClass, bool visibleOnly);

// A message box shown by the process (dialog class "#32770"), or null.
HWND findMessageBox(DWORD processId);

// The message a message box shows, without its caption.
std::string messageBoxText(HWND box);

// Everything on the standard input, read until it ends.
std::string readStandardInput();
