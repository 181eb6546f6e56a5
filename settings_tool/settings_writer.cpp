#include "settings_writer.h"

#include <cstring>

#include "panel.h"
#include "settings.h"
#include "settings_canonical.h"

namespace {

// Both in the current folder, named with it: Wine's ReplaceFileA refuses a
// bare file name. The temporary file lies beside the settings file so that
// the final replacement stays on one volume.
const char settingsFileName[] = ".\\pixbridge.ini";
const char temporaryFileName[] = ".\\pixbridge.ini.tmp";

int32_t checkState(HWND box)
{
    return SendMessageA(box, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
}

int32_t selectedIndex(HWND list)
{
    return static_cast<int32_t>(SendMessageA(list, CB_GETCURSEL, 0, 0));
}

struct ControlSource {
    HWND* control;
    int32_t (*read)(HWND);
    int32_t WrapperSettings::*field;
};

// The lines written from the panel; the other three come from the record.
const ControlSource controlSources[] = {
    {&palettedTextureCheck, checkState, &WrapperSettings::palettedTexture},
    {&centeredCheck, checkState, &WrapperSettings::centered},
    {&resizableCheck, checkState, &WrapperSettings::resizableWindow},
    {&refreshCombo, selectedIndex, &WrapperSettings::refreshIndex},
    {&desktopResCheck, checkState, &WrapperSettings::desktopResolution},
    {&fsaaCombo, selectedIndex, &WrapperSettings::fsaaIndex},
    {&confineMouseCheck, checkState, &WrapperSettings::confineMouse},
    {&sharedPaletteCheck, checkState, &WrapperSettings::sharedTexturePalette},
    {&packedPixelsCheck, checkState, &WrapperSettings::packedPixels},
    {&windowedCheck, checkState, &WrapperSettings::windowed},
    {&directXVideosCheck, checkState, &WrapperSettings::directXVideos},
    {&textureVideosCheck, checkState, &WrapperSettings::textureVideos},
    {&fixedGammaCheck, checkState, &WrapperSettings::fixedGamma},
    {&infoCornerCombo, selectedIndex, &WrapperSettings::infoCorner},
    {&framerateCheck, checkState, &WrapperSettings::showFramerate},
    {&clockCombo, selectedIndex, &WrapperSettings::clockStyle},
    {&textureSizesCheck, checkState, &WrapperSettings::showTextureSizes},
};

// The values each line is written from; the record itself is not changed.
struct WrapperSettings gatherValues()
{
    struct WrapperSettings values = {};
    values.textureMemoryMb = WrapperSettings.textureMemoryMb;
    values.displayOrder = WrapperSettings.displayOrder;
    values.language = WrapperSettings.language;
    for (const ControlSource& source : controlSources)
        values.*source.field = source.read(*source.control);
    return values;
}

enum class SettingsFile { absent, replaceable, untouchable };

// An existing settings file that could not be created anew for writing
// without sharing stays as it is: a read-only, hidden or system file, or one
// that another program holds open.
SettingsFile settingsFileState()
{
    DWORD attributes = GetFileAttributesA(settingsFileName);
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return GetLastError() == ERROR_FILE_NOT_FOUND ? SettingsFile::absent : SettingsFile::untouchable;
    if (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                      FILE_ATTRIBUTE_DIRECTORY))
        return SettingsFile::untouchable;
    HANDLE probe = CreateFileA(settingsFileName, GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    if (probe == INVALID_HANDLE_VALUE)
        return SettingsFile::untouchable;
    CloseHandle(probe);
    return SettingsFile::replaceable;
}

int writeBytes(HANDLE file, const char* bytes, DWORD length)
{
    DWORD written = 0;
    return WriteFile(file, bytes, length, &written, nullptr) && written == length ? 1 : 0;
}

// Writes the whole canonical text, every byte of it, to the temporary file;
// when anything fails the temporary file is removed again.
bool writeTemporaryFile(const char* text)
{
    HANDLE file = CreateFileA(temporaryFileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    bool written = writeBytes(file, text, canonicalTextSize) && FlushFileBuffers(file);
    if (CloseHandle(file) && written)
        return true;
    DeleteFileA(temporaryFileName);
    return false;
}

}  // namespace

int writeText(HANDLE file, const char* text)
{
    if (file == nullptr || file == INVALID_HANDLE_VALUE || text == nullptr || text[0] == '\0')
        return 1;
    return writeBytes(file, text, static_cast<DWORD>(std::strlen(text)));
}

// The new content goes to a temporary file first and then replaces the
// settings file in one step, so that a failed write (a full disk, a removed
// device) never leaves a shortened file behind. Silent on every failure.
void saveSettings()
{
    char text[canonicalTextSize + 1];
    formatCanonicalText(gatherValues(), text);

    const SettingsFile state = settingsFileState();
    if (state == SettingsFile::untouchable)
        return;
    if (!writeTemporaryFile(text))
        return;
    // An existing file keeps its attributes, security and streams.
    const BOOL replaced = state == SettingsFile::replaceable
        ? ReplaceFileA(settingsFileName, temporaryFileName, nullptr, REPLACEFILE_WRITE_THROUGH, nullptr, nullptr)
        : MoveFileExA(temporaryFileName, settingsFileName, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!replaced)
        DeleteFileA(temporaryFileName);
}
