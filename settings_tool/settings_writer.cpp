#include "settings_writer.h"

#include "messages.h"
#include "panel.h"
#include "settings.h"
#include "settings_canonical.h"

namespace {

// All in the current folder, named with it: Wine's ReplaceFileA refuses a
// bare file name. The temporary file lies beside the settings file so that
// the final replacement stays on one volume. The old file passes through the
// backup name while it is replaced, so a replacement that stops half-way
// leaves it there to be put back.
const char settingsFileName[] = ".\\pixbridge.ini";
const char temporaryFileName[] = ".\\pixbridge.ini.tmp";
const char backupFileName[] = ".\\pixbridge.ini.replaced.tmp";

// A virus scanner or an indexer that looks at the fresh temporary file holds
// it open for a moment; the replacement is tried again for this long.
const DWORD busyRetryMs = 1000;
const DWORD busyPauseMs = 50;

// The values each line is written from; the record itself is not changed.
struct WrapperSettings gatherValues()
{
    struct WrapperSettings values = {};
    values.textureMemoryMb = WrapperSettings.textureMemoryMb;
    values.displayOrder = WrapperSettings.displayOrder;
    values.language = WrapperSettings.language;
    readFieldControls(&values);
    return values;
}

enum class SettingsFile { absent, replaceable, untouchable };

// An existing settings file that could not be created anew for writing
// without sharing stays as it is: a read-only, hidden or system file, or one
// that another program holds open. The last error then says why, as the
// platform says it when such a file is opened for writing.
SettingsFile settingsFileState()
{
    DWORD attributes = GetFileAttributesA(settingsFileName);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? SettingsFile::absent : SettingsFile::untouchable;
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                      FILE_ATTRIBUTE_DIRECTORY)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return SettingsFile::untouchable;
    }
    HANDLE probe = CreateFileA(settingsFileName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return SettingsFile::untouchable;
    CloseHandle(probe);
    return SettingsFile::replaceable;
}

// A write that takes fewer bytes than it was given reports a full disk.
int writeBytes(HANDLE file, const char* bytes, DWORD length)
{
    DWORD written = 0;
    if (!WriteFile(file, bytes, length, &written, nullptr))
        return 0;
    if (written == length)
        return 1;
    SetLastError(ERROR_DISK_FULL);
    return 0;
}

// Writes the whole canonical text, every byte of it, to the temporary file
// and flushes it to the disk; when anything fails the temporary file is
// removed again and the last error says why.
bool writeTemporaryFile(const char* text)
{
    HANDLE file = CreateFileA(temporaryFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    const bool written = writeBytes(file, text, canonicalTextSize) && FlushFileBuffers(file);
    DWORD error = written ? ERROR_SUCCESS : GetLastError();
    if (CloseHandle(file) && written)
        return true;
    if (written)
        error = GetLastError();
    DeleteFileA(temporaryFileName);
    SetLastError(error);
    return false;
}

bool fileExists(const char* name)
{
    return GetFileAttributesA(name) != INVALID_FILE_ATTRIBUTES;
}

bool isBusy(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_ACCESS_DENIED;
}

// Replaces the existing settings file with the temporary file; an existing
// file keeps its attributes, security and streams. True once the new content
// is in place. On failure the last error is that of the replacement.
//
// REPLACEFILE_WRITE_THROUGH is documented as unsupported, so it is not
// asked for: the temporary file was flushed before it was closed.
bool replaceSettingsFile()
{
    // The settings file is intact, so a backup left by an earlier save that
    // stopped half-way is of no more use.
    DeleteFileA(backupFileName);
    const DWORD start = GetTickCount();
    for (;;) {
        if (replaceFile(settingsFileName, temporaryFileName, backupFileName, 0, nullptr, nullptr)) {
            DeleteFileA(backupFileName);
            return true;
        }
        const DWORD error = GetLastError();
        if (isBusy(error) && GetTickCount() - start < busyRetryMs) {
            Sleep(busyPauseMs);
            continue;
        }
        // The new content is complete under the temporary name; the old file
        // is still in place or lies under the backup name.
        if (error == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
            MoveFileExA(temporaryFileName, settingsFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
            DeleteFileA(backupFileName);
            return true;
        }
        putBackBackup();
        SetLastError(error);
        return false;
    }
}

// Writes pixbridge.ini from text. True when the new content is in place;
// otherwise the old file is as it was and the last error says why.
bool writeSettingsFile(const char* text)
{
    const SettingsFile state = settingsFileState();
    if (state == SettingsFile::untouchable)
        return false;
    if (!writeTemporaryFile(text))
        return false;
    if (state == SettingsFile::replaceable)
        return replaceSettingsFile();
    if (MoveFileExA(temporaryFileName, settingsFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileA(backupFileName);
        return true;
    }
    // No settings file existed, so nothing is lost with the temporary file.
    const DWORD error = GetLastError();
    DeleteFileA(temporaryFileName);
    SetLastError(error);
    return false;
}

}  // namespace

BOOL(WINAPI* replaceFile)(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID) = ReplaceFileA;

// After a replacement that did not finish, or at start after one that was
// cut off, the old content goes back under the settings file's name if it
// lies under the backup name. The temporary and backup files go only once
// the settings file is there again; until then one of them may hold the only
// copy of the settings.
bool putBackBackup()
{
    if (!fileExists(settingsFileName) && !MoveFileExA(backupFileName, settingsFileName, MOVEFILE_WRITE_THROUGH)) {
        const DWORD error = GetLastError();
        if (fileExists(backupFileName)) {
            SetLastError(error);
            return false;
        }
    }
    if (!fileExists(settingsFileName))
        return true;
    DeleteFileA(temporaryFileName);
    DeleteFileA(backupFileName);
    return true;
}

// The new content goes to a temporary file first and then replaces the
// settings file in one step, so that a failed write (a full disk, a removed
// device) never leaves a shortened file behind. A save that fails says so:
// a player who believes the settings saved would lose them. A file that
// could not be read at start is replaced only when the player agrees: the
// panel shows the defaults, not what that file holds.
void saveSettings()
{
    if (settingsReadError != 0 && (fileExists(settingsFileName) || fileExists(backupFileName)) &&
        !playerAgreesToReplaceUnreadFile())
        return;
    char text[canonicalTextSize + 1];
    formatCanonicalText(gatherValues(), text);
    if (!writeSettingsFile(text)) {
        reportSaveFailure(GetLastError());
        return;
    }
    settingsReadError = 0;
}
