// Link-time stand-ins for the program-wide state that the start-up code
// owns, so that the window procedure and the writer can be tested without
// WinMain and its message loop, on windows that a test creates.
#include "main.h"

HWND mainWindow;
HFONT uiFont;
HBRUSH faceBrush;
int32_t refreshRateCount = 1;
int32_t quitRequested;
