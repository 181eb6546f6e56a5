// The message boxes of a program the driver started: found, read, answered.
// Windows only.
#pragma once

#include "program_driver.h"

#include <windows.h>

#include <string>

// A message box the program shows (dialog class "#32770").
struct ShownMessageBox {
    HWND window;
    HWND owner;
    std::string caption;
    std::string text;
};

// Waits up to 10 s for a visible message box of the program and reads it;
// false when none came.
bool waitForMessageBox(const DrivenProgram* program, ShownMessageBox* box);

// Answers a message box with the given button (IDOK, IDYES, IDNO) and waits
// up to 10 s until it is gone.
bool answerMessageBox(HWND box, int button);

// Waits up to timeoutMs for a window to be destroyed; false if it is still there.
bool waitUntilGone(HWND window, DWORD timeoutMs);

// Answers a message box with OK and waits up to 10 s until it is gone.
bool closeMessageBox(HWND box);
