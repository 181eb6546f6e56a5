// The platform calls of the settings writer that tests replace
// (saveSettings itself is in settings.h).
#pragma once

#include <windows.h>

// The replacement of an existing settings file by the freshly written
// temporary file (ReplaceFileA); a test puts one here that fails the way the
// platform may.
extern BOOL(WINAPI* replaceFile)(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                                 LPVOID reserved);
