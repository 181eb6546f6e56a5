#include <windows.h>

#include <cstdlib>

#include "globals.h"
#include "settings.h"

uint32_t settingsReadError;

namespace {

// Reads the whole open file into *data (null for an empty file; to be freed
// by the caller) and *size. False with the last error set when it cannot be
// held or read; a read that fails part-way counts as unreadable, so a cut
// line is never taken for a value. A file that shrinks while it is read
// gives only the bytes that were there.
bool readWholeFile(HANDLE file, unsigned char** data, size_t* size)
{
    *data = nullptr;
    *size = 0;
    LARGE_INTEGER fileSize;
    if (!GetFileSizeEx(file, &fileSize))
        return false;
    if (fileSize.QuadPart <= 0)
        return true;
    // A file that does not fit this process's address space cannot be a
    // settings file; it leaves the defaults like an unreadable one.
    if (static_cast<unsigned long long>(fileSize.QuadPart) > SIZE_MAX / 2) {
        SetLastError(ERROR_FILE_TOO_LARGE);
        return false;
    }
    const size_t wanted = static_cast<size_t>(fileSize.QuadPart);
    unsigned char* bytes = static_cast<unsigned char*>(std::malloc(wanted));
    if (bytes == nullptr) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return false;
    }

    size_t got = 0;
    while (got < wanted) {
        const size_t left = wanted - got;
        const DWORD chunk = left > 0x10000000 ? 0x10000000 : static_cast<DWORD>(left);
        DWORD read = 0;
        if (!readFileChunk(file, bytes + got, chunk, &read, nullptr)) {
            const DWORD error = GetLastError();
            std::free(bytes);
            SetLastError(error);
            return false;
        }
        if (read == 0)
            break;
        got += read;
    }
    *data = bytes;
    *size = got;
    return true;
}

// No settings file: none at all, or a folder under its name (which a save
// then refuses with its own box).
bool isMissing(DWORD error)
{
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return true;
    const DWORD attributes = GetFileAttributesA("pixbridge.ini");
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

}  // namespace

void loadSettings()
{
    setDefaultSettings(&WrapperSettings);
    settingsReadError = 0;
    if (!putBackBackup()) {
        settingsReadError = GetLastError() != 0 ? GetLastError() : ERROR_ACCESS_DENIED;
        return;
    }

    // Read and write sharing: the game, an editor or a virus scanner that
    // has the file open does not keep it from the tool.
    HANDLE file = CreateFileA("pixbridge.ini", GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        const DWORD error = GetLastError();
        if (!isMissing(error))
            settingsReadError = error;
        return;
    }

    unsigned char* data = nullptr;
    size_t size = 0;
    if (!readWholeFile(file, &data, &size))
        settingsReadError = GetLastError() != 0 ? GetLastError() : ERROR_READ_FAULT;
    CloseHandle(file);

    readSettingsData(data, size, &WrapperSettings);
    std::free(data);
}
