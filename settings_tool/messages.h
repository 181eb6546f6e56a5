// The message boxes the settings tool shows the player, owned by mainWindow,
// in the tool's language, in code page 1252 through the "A" functions.
#pragma once

#include <windows.h>

#include <string>

// The message box call (MessageBoxA); a test puts a recorder here.
extern int(WINAPI* showMessageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// The full name of the settings file in the current folder; the bare name
// when it cannot be had.
std::string settingsFilePath();

// Tells the player that a save failed, which file and why, and what to do
// when the folder refuses writes.
void reportSaveFailure(DWORD error);

// Asks before a save replaces a settings file that could not be read at
// start; true when the player agrees.
bool playerAgreesToReplaceUnreadFile();

// What the player must know once the window is shown: a settings file that
// could not be read, a copy of it in the VirtualStore that the game reads.
void showStartNotices();
