// Starting a program from a test or a helper of the test run: with no
// standard handles at all, as Explorer starts one, or with the handles a
// test gives it (pipes, say). Windows only.
#pragma once

#include <windows.h>

#include <string>

struct StandardHandles {
    HANDLE input;
    HANDLE output;
    HANDLE error;
};

// Starts commandLine (the program first, quoted where it holds blanks) in
// folder (empty: this program's current folder) with the creation flags.
// handles null gives it no standard handles; otherwise it inherits those,
// and with them every inheritable handle of this program. False when it did
// not start.
bool startProcess(std::wstring commandLine, const std::wstring& folder, DWORD creationFlags,
                  const StandardHandles* handles, PROCESS_INFORMATION* process);

// text, in the given code page, as UTF-16.
std::wstring wideText(const std::string& text, UINT codePage);
