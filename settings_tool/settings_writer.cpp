#include "settings_writer.h"

#include "messages.h"
#include "panel.h"
#include "settings.h"
#include "settings_canonical.h"
#include "settings_file.h"

namespace {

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

// An existing settings file that could not be opened for writing without
// sharing stays as it is: a read-only or system file, or one that another
// program holds open. The last error then says why, as the platform says it
// when such a file is opened for writing.
SettingsFile settingsFileState(DWORD* attributes)
{
    *attributes = GetFileAttributesA(settingsFileName);
    if (*attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? SettingsFile::absent : SettingsFile::untouchable;
    if (*attributes & notReplacedAttributes) {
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
// removed again and the last error says why. A hidden settings file gets a
// hidden successor: not every replacement copies the attributes (Wine's
// does not).
bool writeTemporaryFile(const char* text, DWORD oldAttributes)
{
    const DWORD attributes = oldAttributes != INVALID_FILE_ATTRIBUTES && (oldAttributes & FILE_ATTRIBUTE_HIDDEN) != 0
                                 ? FILE_ATTRIBUTE_HIDDEN
                                 : FILE_ATTRIBUTE_NORMAL;
    HANDLE file = CreateFileA(temporaryFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, attributes, nullptr);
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

// After a replacement that did not finish, the old content goes back under
// the settings file's name if it lies under the backup name. The temporary
// and backup files go only once the settings file is there again; until then
// one of them may hold the only copy of the settings.
void undoReplacement()
{
    if (!fileExists(settingsFileName))
        MoveFileExA(backupFileName, settingsFileName, MOVEFILE_WRITE_THROUGH);
    if (!fileExists(settingsFileName))
        return;
    DeleteFileA(temporaryFileName);
    DeleteFileA(backupFileName);
}

// Replaces the existing settings file with the temporary file; an existing
// file keeps its attributes, security and streams. True once the new content
// is in place. On failure the last error is that of the replacement.
//
// REPLACEFILE_WRITE_THROUGH is documented as unsupported, so it is not
// asked for: the temporary file was flushed before it was closed.
bool replaceSettingsFile()
{
    // The replacement needs the backup name free. The start moved a copy
    // that an earlier save left there to a name of its own, or, where it
    // could not, named it to the player.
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
        undoReplacement();
        SetLastError(error);
        return false;
    }
}

// Writes pixbridge.ini from text. True when the new content is in place;
// otherwise the old file is as it was and the last error says why.
bool writeSettingsFile(const char* text)
{
    DWORD attributes;
    const SettingsFile state = settingsFileState(&attributes);
    if (state == SettingsFile::untouchable)
        return false;
    if (!writeTemporaryFile(text, attributes))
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

// The new content goes to a temporary file first and then replaces the
// settings file in one step, so that a failed write (a full disk, a removed
// device) never leaves a shortened file behind. A save that fails says so:
// a player who believes the settings saved would lose them. A file that
// could not be read at start is replaced only when the player agrees: the
// panel shows the defaults, not what that file holds. So is one that changed
// since the tool read it: a second window of the tool, or another program,
// saved settings there that this panel does not show.
void saveSettings()
{
    if (settingsReadError != 0) {
        const bool unreadCopy = fileExists(settingsFileName) || fileExists(backupFileName) ||
                                (interruptedSave.notPutBack != nullptr && fileExists(interruptedSave.notPutBack));
        if (unreadCopy && !playerAgreesToReplaceUnreadFile())
            return;
    } else if (settingsFileChanged() && !playerAgreesToReplaceChangedFile()) {
        return;
    }
    char text[canonicalTextSize + 1];
    formatCanonicalText(gatherValues(), text);
    if (!writeSettingsFile(text)) {
        reportSaveFailure(GetLastError());
        return;
    }
    settingsReadError = 0;
    noteSettingsFile();
    adviseOnVirtualStoreCopy();
}
