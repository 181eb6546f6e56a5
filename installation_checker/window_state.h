// The checker window's program-wide state, shared by the files of the
// window: the window and its controls, its fonts, scale and language, the
// folder it checks and the last check's results. Windows only.
#pragma once

#include "check.h"
#include "texts.h"
#include "window_layout.h"

#include <windows.h>

#include <string>

extern HWND checkerWindow;
extern HWND windowControls[windowControlCount];
extern HFONT uiFont;
extern HFONT summaryFont;
extern int windowDpi;
extern Language windowLanguage;
// Each column as wide as its widest text in either language, so that none
// is cut; the window is at least as wide as the list this needs.
extern int columnWidths[listColumnCount];
extern int listWidth;
// The button Enter presses: Close, or the folder choice when the folder
// checked is not the game folder.
extern int defaultButtonId;

extern std::wstring checkFolder;
extern bool checkRunning;
extern bool haveResults;
extern FileResult shownResults[installManifestSize];
// The file the line below the bar names while a check runs; -1 for none.
extern int readingIndex;
// What the program ends with: 0 when the last check found every file intact.
extern int lastStatus;
