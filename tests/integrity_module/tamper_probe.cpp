// A DLL that does nothing; the protection test build lists its name as a
// tampering module.
#include <windows.h>

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID)
{
    return TRUE;
}
