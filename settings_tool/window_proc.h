// The window procedure of the class "MainWindow".
#pragma once

#include <windows.h>

#include <cstdint>

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The scan code in the key data of a key message (bits 16-23).
UINT keyScanCode(LPARAM keyData);

// True for the key data of Alt+F4: F4's scan code with the Alt bit set.
bool isAltF4(LPARAM keyData);

// The default handling that mainWindowProc passes messages on to:
// DefWindowProcA, or a test's recorder.
extern LRESULT(WINAPI* defaultWindowProc)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
