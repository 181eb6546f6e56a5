// Program-wide state of the settings tool and its start-up steps.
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

void probeRefreshRates();
void cycleFocus();

// Runs until quitRequested is set: by WM_QUIT or Alt+F4. Tab key-downs step
// the focus instead of reaching a control.
void runMessageLoop();
