#include "dll_search.h"

#ifdef _WIN32

#include <windows.h>

#ifndef LOAD_LIBRARY_SEARCH_SYSTEM32
#define LOAD_LIBRARY_SEARCH_SYSTEM32 0x00000800
#endif

void loadDllsFromSystemFolderOnly()
{
    typedef BOOL(WINAPI * SetDefaultDllDirectoriesCall)(DWORD);
    const HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
    if (kernel == nullptr)
        return;
    const SetDefaultDllDirectoriesCall setDirectories = reinterpret_cast<SetDefaultDllDirectoriesCall>(
        reinterpret_cast<void*>(GetProcAddress(kernel, "SetDefaultDllDirectories")));
    if (setDirectories != nullptr)
        setDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32);
}

#else

// The checker's console program for Linux loads no library by a name that a
// folder could stand in for.
void loadDllsFromSystemFolderOnly()
{
}

#endif
