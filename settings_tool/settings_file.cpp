#include "settings_file.h"

#include <shlobj.h>

#include <cstdlib>

#include "globals.h"
#include "settings.h"
#include "settings_canonical.h"
#include "virtual_store.h"

uint32_t settingsReadError;
InterruptedSave interruptedSave;
std::string settingsCopyRead;

namespace {

// What tells one version of the settings file from another.
struct FileVersion {
    bool present;
    ULONGLONG size;
    FILETIME lastWrite;
    uint64_t contentDigest;
};

// The settings file as the tool read or last saved it.
FileVersion settingsAsRead;

// FNV-1a: enough to see that the content changed, with size and time beside it.
uint64_t digestOf(const unsigned char* data, size_t size)
{
    uint64_t digest = 14695981039346656037ull;
    for (size_t i = 0; i < size; ++i)
        digest = (digest ^ data[i]) * 1099511628211ull;
    return digest;
}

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

// Opens the file name for reading, sharing reads and writes (the game, an
// editor or a virus scanner that has it open does not keep it from the
// tool), and reads it whole. *version, when given, tells this version of the
// file. False with the last error set when it cannot be opened or read.
bool readFile(const char* name, unsigned char** data, size_t* size, FileVersion* version)
{
    *data = nullptr;
    *size = 0;
    HANDLE file = CreateFileA(name, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION information = {};
    bool read = GetFileInformationByHandle(file, &information) && readWholeFile(file, data, size);
    const DWORD error = read ? ERROR_SUCCESS : GetLastError();
    CloseHandle(file);
    if (!read) {
        SetLastError(error != ERROR_SUCCESS ? error : ERROR_READ_FAULT);
        return false;
    }
    if (version != nullptr) {
        version->present = true;
        version->size = (static_cast<ULONGLONG>(information.nFileSizeHigh) << 32) | information.nFileSizeLow;
        version->lastWrite = information.ftLastWriteTime;
        version->contentDigest = digestOf(*data, *size);
    }
    return true;
}

// Reads the file name into WrapperSettings over the defaults. False with the
// last error set (unicodeSettingsFile for UTF-16 text) when the file cannot
// be opened or read; the defaults then stay.
bool readSettingsFrom(const char* name, FileVersion* version)
{
    unsigned char* data = nullptr;
    size_t size = 0;
    if (!readFile(name, &data, &size, version))
        return false;
    const bool unicode = isUtf16Text(data, size);
    if (!unicode)
        readSettingsData(data, size, &WrapperSettings);
    std::free(data);
    if (unicode)
        SetLastError(unicodeSettingsFile);
    return !unicode;
}

// No settings file: none at all, or a folder under its name (which a save
// then refuses with its own box).
bool isMissing(DWORD error)
{
    if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND)
        return true;
    const DWORD attributes = GetFileAttributesA(settingsFileName);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool isFile(const char* name, FILETIME* lastWrite)
{
    WIN32_FILE_ATTRIBUTE_DATA data;
    if (!GetFileAttributesExA(name, GetFileExInfoStandard, &data) ||
        (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return false;
    *lastWrite = data.ftLastWriteTime;
    return true;
}

// A temporary file holds the player's settings only when a save wrote it
// whole; one cut short is removed. One that cannot be read is left alone.
bool isCompleteTemporaryFile(FILETIME* lastWrite)
{
    if (!isFile(temporaryFileName, lastWrite))
        return false;
    unsigned char* data = nullptr;
    size_t size = 0;
    if (!readFile(temporaryFileName, &data, &size, nullptr))
        return false;
    const bool complete = isCanonicalText(data, size);
    std::free(data);
    if (!complete)
        DeleteFileA(temporaryFileName);
    return complete;
}

// Moves a copy that is not put back to a free name of its own, which no save
// writes or removes; where none can be had, it stays under its name.
std::string keepCopy(const char* name)
{
    for (int number = 1; number <= 99; ++number) {
        const std::string kept = ".\\pixbridge-kept-" + std::to_string(number) + ".ini";
        if (MoveFileExA(name, kept.c_str(), MOVEFILE_WRITE_THROUGH))
            return fullFileName(kept.c_str());
        if (GetLastError() != ERROR_ALREADY_EXISTS && GetLastError() != ERROR_FILE_EXISTS)
            break;
    }
    return fullFileName(name);
}

// Sorts out what a save that was cut off left, into interruptedSave. False,
// with the last error set, when the settings lie only under another name and
// could not be put back.
bool sortOutInterruptedSave()
{
    interruptedSave = {};
    const char* copies[2] = {nullptr, nullptr};
    FILETIME times[2];
    if (isFile(backupFileName, &times[0]))
        copies[0] = backupFileName;
    if (isCompleteTemporaryFile(&times[1]))
        copies[1] = temporaryFileName;
    if (copies[0] == nullptr && copies[1] == nullptr)
        return true;

    // A file, or a folder, in the settings file's place stays: the renderer
    // wrapper reads it, and the player may have put it there.
    DWORD error = ERROR_SUCCESS;
    if (GetFileAttributesA(settingsFileName) == INVALID_FILE_ATTRIBUTES) {
        const bool temporaryIsNewest =
            copies[0] == nullptr || (copies[1] != nullptr && CompareFileTime(&times[1], &times[0]) >= 0);
        const int newest = temporaryIsNewest ? 1 : 0;
        if (MoveFileExA(copies[newest], settingsFileName, MOVEFILE_WRITE_THROUGH)) {
            interruptedSave.putBack = copies[newest];
        } else {
            error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_ACCESS_DENIED;
            interruptedSave.notPutBack = copies[newest];
        }
        copies[newest] = nullptr;
    }
    for (int i = 0; i < 2; ++i) {
        if (copies[i] != nullptr)
            interruptedSave.kept[i] = keepCopy(copies[i]);
    }
    SetLastError(error);
    return error == ERROR_SUCCESS;
}

// The user's local application data folder, from the shell; "" when it has
// none.
std::string localAppDataFolder()
{
    char folder[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return "";
    return folder;
}

bool sameVersion(const FileVersion& a, const FileVersion& b)
{
    return a.size == b.size && CompareFileTime(&a.lastWrite, &b.lastWrite) == 0 &&
           a.contentDigest == b.contentDigest;
}

}  // namespace

std::string fullFileName(const char* name)
{
    char path[MAX_PATH];
    const DWORD length = GetFullPathNameA(name, MAX_PATH, path, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return name;
    return std::string(path, length);
}

std::string virtualStoreCopy()
{
    const std::string copy = virtualStoreCopyPath(localAppDataFolder(), fullFileName(settingsFileName));
    FILETIME lastWrite;
    return !copy.empty() && isFile(copy.c_str(), &lastWrite) ? copy : std::string();
}

void loadSettings()
{
    setDefaultSettings(&WrapperSettings);
    settingsReadError = 0;
    settingsCopyRead.clear();
    settingsAsRead = {};
    if (!sortOutInterruptedSave()) {
        settingsReadError = GetLastError();
        return;
    }
    if (readSettingsFrom(settingsFileName, &settingsAsRead))
        return;
    const DWORD error = GetLastError();
    settingsAsRead = {};
    if (!isMissing(error)) {
        settingsReadError = error != 0 ? error : ERROR_READ_FAULT;
        setDefaultSettings(&WrapperSettings);
        return;
    }
    // Windows keeps the settings of a game under Program Files in the
    // VirtualStore when the folder refused an earlier write; that copy is
    // what the game read, so the player starts from it.
    const std::string copy = virtualStoreCopy();
    if (!copy.empty() && readSettingsFrom(copy.c_str(), nullptr))
        settingsCopyRead = copy;
    else
        setDefaultSettings(&WrapperSettings);
}

bool settingsFileChanged()
{
    unsigned char* data = nullptr;
    size_t size = 0;
    FileVersion now = {};
    const bool read = readFile(settingsFileName, &data, &size, &now);
    std::free(data);
    if (!read)
        return false;
    return !settingsAsRead.present || !sameVersion(now, settingsAsRead);
}

void noteSettingsFile()
{
    unsigned char* data = nullptr;
    size_t size = 0;
    settingsAsRead = {};
    readFile(settingsFileName, &data, &size, &settingsAsRead);
    std::free(data);
}
