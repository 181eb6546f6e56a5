// Setting a file's time of last change, as another program's save may leave
// it. Windows only.
#pragma once

#include <windows.h>

inline bool setLastWrite(const char* name, const FILETIME& lastWrite)
{
    HANDLE file = CreateFileA(name, FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool set = SetFileTime(file, nullptr, nullptr, &lastWrite);
    CloseHandle(file);
    return set;
}
