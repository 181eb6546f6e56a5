// Program-wide state of the settings tool, and the system calls that a test
// replaces. Every Win32 file of the tool reads these; only main.cpp's start-up
// and message loop set the state.
#pragma once

#include <windows.h>

#include <cstdint>

extern HWND mainWindow;
extern HFONT uiFont;
extern HBRUSH faceBrush;
extern int32_t refreshRateCount;
extern int32_t quitRequested;

// The display-mode enumeration that probeRefreshRates asks; a test puts its
// own list of modes here.
extern BOOL(WINAPI* enumDisplayModes)(LPCSTR device, DWORD modeIndex, DEVMODEA* mode);

// The read that loadSettings makes for each chunk of the settings file; a
// test puts a failing one here.
extern BOOL(WINAPI* readFileChunk)(HANDLE file, LPVOID buffer, DWORD wanted, LPDWORD read, LPOVERLAPPED overlapped);
