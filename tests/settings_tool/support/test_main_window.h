// A main window like the program's, for tests that build the panel in their
// own process.
#pragma once

#include <windows.h>

#include "window_proc.h"

inline HWND createTestMainWindow()
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "MainWindow";
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, "MainWindow", "", WS_OVERLAPPED | WS_BORDER | WS_CLIPCHILDREN, 0, 0, 640, 370,
                           nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
}
