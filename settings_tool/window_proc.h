// The window procedure of the class "MainWindow".
#pragma once

#include <windows.h>

#include <cstdint>

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The default handling that mainWindowProc passes messages on to:
// DefWindowProcA, or a test's recorder.
extern LRESULT(WINAPI* defaultWindowProc)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Paints the background, the four sunken frames and the eight captions of a
// client area of the given size into dc, in the language of the record.
void paintPanel(HDC dc, int32_t right, int32_t bottom);
