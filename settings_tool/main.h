// Program-wide state of the settings tool and its start-up steps.
#pragma once

#include <windows.h>

#include <cstdint>

extern HWND mainWindow;
extern HFONT uiFont;
extern HBRUSH faceBrush;
extern int32_t refreshRateCount;
extern int32_t quitRequested;

void probeRefreshRates();
void cycleFocus();
