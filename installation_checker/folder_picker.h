// The dialog that picks the folder to check: the file dialog as a folder
// picker where Windows has it (Vista on), else the older folder dialog.
// Both have a box to type or paste a path into. Windows only.
#pragma once

#include <windows.h>

#include <string>

enum class Picked { folder, cancelled, tooLong };

// Opens the dialog over owner at the folder start. On Picked::folder, folder
// holds the path; Picked::tooLong is a folder whose path the older dialog
// cannot hand back (MAX_PATH characters or more).
Picked pickFolder(HWND owner, const std::wstring& start, const std::wstring& title, std::wstring* folder);
