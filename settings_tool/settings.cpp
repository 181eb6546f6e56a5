#include <windows.h>

#include <cstdlib>

#include "main.h"
#include "settings.h"

BOOL(WINAPI* readFileChunk)(HANDLE, LPVOID, DWORD, LPDWORD, LPOVERLAPPED) = ReadFile;

namespace {

// Reads the whole open file. Returns a buffer of *size bytes to be freed by
// the caller, or null when it cannot be held or read; a read that fails
// part-way counts as unreadable, so a cut line is never taken for a value.
// A file that shrinks while it is read gives only the bytes that were there.
unsigned char* readWholeFile(HANDLE file, size_t* size)
{
    LARGE_INTEGER fileSize;
    if (!GetFileSizeEx(file, &fileSize) || fileSize.QuadPart <= 0)
        return nullptr;
    // A file that does not fit this process's address space cannot be a
    // settings file; it leaves the defaults like an unreadable one.
    if (static_cast<unsigned long long>(fileSize.QuadPart) > SIZE_MAX / 2)
        return nullptr;
    const size_t wanted = static_cast<size_t>(fileSize.QuadPart);
    unsigned char* data = static_cast<unsigned char*>(std::malloc(wanted));
    if (data == nullptr)
        return nullptr;

    size_t got = 0;
    while (got < wanted) {
        const size_t left = wanted - got;
        const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
        DWORD read = 0;
        if (!readFileChunk(file, data + got, chunk, &read, nullptr)) {
            std::free(data);
            return nullptr;
        }
        if (read == 0)
            break;
        got += read;
    }
    *size = got;
    return data;
}

}  // namespace

void loadSettings()
{
    setDefaultSettings(&WrapperSettings);

    // No sharing: while another process has the file open, the defaults stay.
    HANDLE file = CreateFileA("pixbridge.ini", GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;

    size_t size = 0;
    unsigned char* data = readWholeFile(file, &size);
    CloseHandle(file);

    readSettingsData(data, data == nullptr ? 0 : size, &WrapperSettings);
    std::free(data);
}
