// The message boxes the settings tool shows the player, owned by mainWindow,
// in the tool's language, in code page 1252 through the "A" functions.
#pragma once

#include <windows.h>

// The message box call (MessageBoxA); a test puts a recorder here.
extern int(WINAPI* showMessageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Tells the player that a save failed, which file and why, and what to do
// about it: close the program that holds the file, clear its read-only mark,
// or, when the folder refuses writes, run as administrator.
void reportSaveFailure(DWORD error);

// Asks before a save replaces a settings file that could not be read at
// start; true when the player agrees.
bool playerAgreesToReplaceUnreadFile();

// Asks before a save replaces a settings file that changed since the tool
// read it; true when the player agrees.
bool playerAgreesToReplaceChangedFile();

// After a save: when the game still reads a copy of the settings in the
// VirtualStore, tells the player to delete it now.
void adviseOnVirtualStoreCopy();

// What the player must know once the window is shown: what became of an
// interrupted save's copies, a settings file that could not be read, a copy
// of it in the VirtualStore that the game reads.
void showStartNotices();
