// Test build seam: opens installation files like the module does and
// appends each name to opened.log in the current folder first, so a test
// can tell which files the verification tried to open, and in what order.
#include "install_file.h"

#include <windows.h>

#include <share.h>
#include <cstring>

FILE* openInstallFile(const char* fileName)
{
    HANDLE log = CreateFileA("opened.log", FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (log != INVALID_HANDLE_VALUE) {
        DWORD written = 0;
        WriteFile(log, fileName, static_cast<DWORD>(strlen(fileName)), &written, nullptr);
        WriteFile(log, "\n", 1, &written, nullptr);
        CloseHandle(log);
    }
    return _fsopen(fileName, "rb", _SH_DENYNO);
}
