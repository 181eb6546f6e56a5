// Input to a program the driver started: focus, keys and button presses,
// each of which returns once the program has handled it. Windows only.
#pragma once

#include "program_driver.h"

#include <windows.h>

// Moves the program's keyboard focus to one of its windows (through shared
// input state, as a click would). Settles before it returns.
bool focusControl(const DrivenProgram* program, HWND control);

// Posts a key-down and key-up with the given virtual key and scan code to the
// program's focus window (or its main window when nothing has the focus), as
// WM_SYSKEYDOWN with the Alt bit when alt is set. Returns once the program
// has handled both (or has ended); false when it does not within 10 s.
bool postKey(const DrivenProgram* program, UINT virtualKey, UINT scanCode, bool alt);

// Types a key through the platform's keyboard input, with Shift held when
// shift is set, after bringing the program's window to the foreground. The
// key goes wherever the program's focus is. Typed input reaches the program
// through the system in its own time: the caller waits for what it changes.
bool typeKey(const DrivenProgram* program, WORD virtualKey, bool shift);

// Waits up to timeoutMs until control is enabled. False at the deadline or
// when the program ends first.
bool waitForEnabled(const DrivenProgram* program, HWND control, DWORD timeoutMs);

// Types key with modifier (VK_SHIFT, VK_CONTROL, VK_MENU; 0 for none) held,
// as typeKey does.
bool typeChord(const DrivenProgram* program, WORD modifier, WORD virtualKey);

// Waits up to 10 s until the program's focus is on expected; returns the
// focus window seen last.
HWND waitForFocus(const DrivenProgram* program, HWND expected);

// A button's click as its parent sees it: WM_COMMAND with BN_CLICKED and the
// button's handle, sent to the main window. Settles before it returns.
bool clickButton(const DrivenProgram* program, HWND button);

// A button pressed the way the platform does it (BM_CLICK): mouse down and up
// on the button itself. Settles before it returns.
bool pressButton(const DrivenProgram* program, HWND button);
