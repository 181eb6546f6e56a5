/*
 * Presets the replaceable calls to the real Win32 functions; the rate count starts at one, before
 * any mode is probed.
 */
#include "globals.h"

HWND mainWindow;
HFONT uiFont;
HBRUSH faceBrush;
int32_t refreshRateCount = 1;
int32_t quitRequested;

BOOL(WINAPI* enumDisplayModes)(LPCSTR, DWORD, DEVMODEA*) = EnumDisplaySettingsA;
BOOL(WINAPI* readFileChunk)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED) = ReadFile;
