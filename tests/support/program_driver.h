// Drives a built program from outside, as a player would: starts
// bin/pixbridgeinit.exe (or another program next to the test) in a fresh
// folder, finds its window and controls, reads their states and sends them
// clicks and keys. Windows only.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

struct DrivenProgram {
    char folder[MAX_PATH];  // the program's working folder, without a trailing backslash
    PROCESS_INFORMATION process;
    HWND window;  // its top-level window of class "MainWindow" (or the one asked for)
};

struct ChildControl {
    HWND handle;
    std::string className;
    DWORD style;
    DWORD extendedStyle;
    RECT rect;  // in the client coordinates of the main window
    std::string text;
};

// Full path of a file that lies next to the running test program.
std::string pathNextToTest(const char* name);

// Creates a fresh, empty folder under the temporary folder. With ini not null,
// writes those bytes there as pixbridge.ini.
bool makeProgramFolder(DrivenProgram* program, const std::string* ini);

// How long startProgram waits for the program to come up: 30 s, more where
// the programs run under emulation.
extern DWORD programStartTimeoutMs;

// How long the driver waits for the program to answer one message: 10 s,
// more where the programs run under emulation on a busy host.
extern DWORD answerTimeoutMs;

// Starts pixbridgeinit.exe in program->folder with the given show command and
// waits (up to programStartTimeoutMs) until its main window is visible and its
// message loop waits for input. program->window is set on success.
bool startProgram(DrivenProgram* program, int showCommand);

// A program as Explorer starts it: the file next to the test, with the given
// arguments (UTF-8), in program->folder, without standard handles. Waits as
// startProgram does for its top-level window of class windowClass.
bool startProgramFile(DrivenProgram* program, const char* fileName, const std::string& arguments,
                      const char* windowClass);

// makeProgramFolder and startProgram in one.
bool launchProgram(DrivenProgram* program, const std::string* ini, int showCommand = SW_SHOWNORMAL);

// Returns once the program's thread has handled every message posted to it so
// far (two round trips of a sent WM_NULL). False when it does not answer.
bool settle(const DrivenProgram* program);

// The direct children of window in z-order, which is their creation order.
std::vector<ChildControl> listChildControls(HWND window);

std::string windowText(HWND window);
// The text as UTF-8, for controls whose texts lie outside the code page.
std::string windowTextUtf8(HWND window);

// The rows of a list view in report mode in another process, each with its
// first columnCount columns as UTF-8.
std::vector<std::vector<std::string>> listViewRows(const DrivenProgram* program, HWND list, int columnCount);

// The text on the clipboard as UTF-8; empty when it holds none.
std::string clipboardText();
// Empties the clipboard, so that a later copy is seen as new.
bool clearClipboard();

int checkState(HWND control);       // BM_GETCHECK
int listSelection(HWND control);    // CB_GETCURSEL, -1 for none
std::vector<std::string> listEntries(HWND control);

// The window that has the keyboard focus in the program's GUI thread, or null.
HWND programFocus(const DrivenProgram* program);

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

// Waits for the program to end; true with its exit code when it did in time.
bool waitForExit(const DrivenProgram* program, DWORD timeoutMs, DWORD* exitCode);

// Reads a file of the program's folder; false when it cannot be opened.
bool readProgramFile(const DrivenProgram* program, const char* name, std::string* bytes);

// Ends the program if it still runs, closes its handles and removes its folder.
void endProgram(DrivenProgram* program);
