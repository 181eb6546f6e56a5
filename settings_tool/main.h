// The settings tool's start-up steps and its message loop.
#pragma once

void probeRefreshRates();
void cycleFocus();

// Runs until quitRequested is set: by WM_QUIT or Alt+F4. Tab key-downs step
// the focus instead of reaching a control.
void runMessageLoop();
