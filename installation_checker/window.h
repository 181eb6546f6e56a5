// The checker as a player meets it: a window that checks a folder, shows
// the files that need attention first with what to do about them, and
// copies a report. Windows only.
#pragma once

#include <string>

extern const wchar_t checkerWindowClass[];

// Opens the window over folder (UTF-8), checks it at once and runs until the window
// closes. Returns 0 when the last check found every file intact and 1
// otherwise, also when the window closes before a check has ended.
int runCheckerWindow(const std::string& folder);
