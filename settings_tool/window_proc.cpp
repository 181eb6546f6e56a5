#include "window_proc.h"

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_SYSKEYDOWN && (lParam & (1 << 29)) && ((lParam >> 16) & 0xFF) == 0x3E)
        PostQuitMessage(0);
    return DefWindowProcA(window, message, wParam, lParam);
}
