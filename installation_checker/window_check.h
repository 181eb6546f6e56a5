// The window's check of its folder: a thread that reads the files, its
// progress on the bar and the line below it, and the results when it ends.
// Windows only.
#pragma once

#include <windows.h>

// What the check's thread posts to the window: its progress, and its end.
const UINT progressMessage = WM_APP + 1;
const UINT checkDoneMessage = WM_APP + 2;
// The progress bar's range.
const int progressRange = 1000;

// Checks checkFolder, unless a check is under way.
void startCheck();
// The window's answers to the thread's messages.
void onProgressPosted();
void onCheckDone();

