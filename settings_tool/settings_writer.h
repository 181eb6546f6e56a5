// The settings writer's Win32 helpers (saveSettings itself is in settings.h).
#pragma once

#include <windows.h>

// Writes the bytes of text, without its terminator, to the open file.
// Returns 1 when every byte was written or there was nothing to write
// (null file, null or empty text), 0 when the write failed.
int writeText(HANDLE file, const char* text);

// The replacement of an existing settings file by the freshly written
// temporary file (ReplaceFileA); a test puts one here that fails the way the
// platform may.
extern BOOL(WINAPI* replaceFile)(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                                 LPVOID reserved);

// The message box that tells the player a save failed (MessageBoxA); a test
// puts a recorder here.
extern int(WINAPI* showMessageBox)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);
