// Drives a built program from outside, as a player would: starts
// bin/pixbridgeinit.exe (or another program next to the test) in a fresh
// folder, waits for its window, and ends it. Reading its controls, sending it
// input and answering its boxes are in program_controls.h, program_input.h
// and program_boxes.h. Windows only.
#pragma once

#include <windows.h>

#include <string>

struct DrivenProgram {
    char folder[MAX_PATH];  // the program's working folder, without a trailing backslash
    PROCESS_INFORMATION process;
    HWND window;  // its top-level window of class "MainWindow" (or the one asked for)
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

// True while the program has not ended.
bool isRunning(const DrivenProgram* program);

// The window that has the keyboard focus in the program's GUI thread, or null.
HWND programFocus(const DrivenProgram* program);

// Waits for the program to end; true with its exit code when it did in time.
bool waitForExit(const DrivenProgram* program, DWORD timeoutMs, DWORD* exitCode);

// Reads a file of the program's folder; false when it cannot be opened.
bool readProgramFile(const DrivenProgram* program, const char* name, std::string* bytes);

// Ends the program if it still runs, closes its handles and removes its folder.
void endProgram(DrivenProgram* program);
