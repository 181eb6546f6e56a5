// The checker as a player meets it: a window that checks a folder, shows
// the files that need attention first with what to do about them, and
// copies a report. Windows only.
#pragma once

#include "advice.h"
#include "window_layout.h"

#include <windows.h>

#include <string>
#include <vector>

extern const wchar_t checkerWindowClass[];

// Opens the window over folder (UTF-8), checks it at once and runs until the window
// closes. Returns 0 when the last check found every file intact and 1
// otherwise, also when the window closes before a check has ended.
int runCheckerWindow(const std::string& folder);

// What the window is drawn with, for the tests that check that no text is
// cut: the window's font at a scale (bold for the summary; the caller
// deletes it), the list's column widths and every control's place in the
// least client area at that scale, and the texts of the window's own that a
// control can show in a language (for the list, its columns' titles in
// order; the summary, the states and the advice come from advice.h).
HFONT createWindowFont(int dpi, bool bold);
void leastWindowLayout(int dpi, int columnWidths[listColumnCount], ControlRect rects[windowControlCount]);
std::vector<std::string> ownTexts(WindowControl control, Language language);
