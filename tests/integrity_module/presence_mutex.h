// Whether the module's named mutex exists right now, seen from any process.
#pragma once

#include <windows.h>

#include "presence_mutex_name.h"

inline bool mutexPresent()
{
    HANDLE mutex = OpenMutexA(SYNCHRONIZE, FALSE, presenceMutexName);
    if (mutex == nullptr)
        return false;
    CloseHandle(mutex);
    return true;
}
