// The settings writer: pixbridge.ini written from the panel. Windows only.
#pragma once

#include <windows.h>

// The replacement of an existing settings file by the freshly written
// temporary file (ReplaceFileA); a test puts one here that fails the way the
// platform may.
extern BOOL(WINAPI* replaceFile)(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                                 LPVOID reserved);

// Writes pixbridge.ini in its canonical 20-line form from the panel's
// controls and three record fields. When the file cannot be written, the old
// one stays as it was and a message box owned by mainWindow says why. A file
// that could not be read at start, or that changed since the tool read it,
// is replaced only when the player agrees.
void saveSettings();
