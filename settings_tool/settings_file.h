// The settings file pixbridge.ini in the current folder, read at start:
// its names, what the start found, and the copies an interrupted save or
// Windows' VirtualStore left of it. Windows only.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

// All in the current folder, named with it: Wine's ReplaceFileA refuses a
// bare file name. The temporary file lies beside the settings file so that
// the final replacement stays on one volume; the old file passes through the
// backup name while it is replaced.
#define SETTINGS_FILE_NAME "pixbridge.ini"
inline constexpr char settingsFileName[] = ".\\" SETTINGS_FILE_NAME;
inline constexpr char temporaryFileName[] = ".\\" SETTINGS_FILE_NAME ".tmp";
inline constexpr char backupFileName[] = ".\\" SETTINGS_FILE_NAME ".replaced.tmp";

// A settings file with one of these attributes is not replaced: the player
// set them, and the reason is told. A hidden file is replaced as a visible
// one is and stays hidden.
constexpr DWORD notReplacedAttributes = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_SYSTEM | FILE_ATTRIBUTE_DIRECTORY;

// The full name of a file in the current folder; the name itself when it
// cannot be had.
std::string fullFileName(const char* name);

// Reads pixbridge.ini from the current directory into WrapperSettings,
// after setting the defaults. Opens it sharing reads and writes, so that
// another program reading it does not keep it from the tool. What an
// interrupted save left is sorted out first (interruptedSave). Without a
// settings file, the VirtualStore's copy of it is read, when there is one.
void loadSettings();

// The system's error code when an existing settings file could not be read
// at start (the defaults are shown instead), or unicodeSettingsFile; 0 when
// it was read or there was none. Until a save has replaced that file, a save
// asks the player first.
extern uint32_t settingsReadError;

// A settings file saved as UTF-16 text, which neither the tool nor the
// renderer wrapper reads (an application's own error code, bit 29 set).
constexpr uint32_t unicodeSettingsFile = 0x20000001;

// What the start did with the copies of the settings that a save cut off (a
// crash, a power cut) left under the temporary or the backup name. Nothing
// is deleted that may hold the player's settings: when the settings file is
// missing, the newest complete copy is put back under its name; every other
// copy is moved to a name that no save touches (or stays where it was).
struct InterruptedSave {
    const char* putBack;       // the name the settings were put back from, or null
    const char* notPutBack;    // the name of the only copy, which could not be put back, or null
    std::string kept[2];       // the full names of the other copies, "" for none
};
extern InterruptedSave interruptedSave;

// The full name of the settings file's copy in the user's VirtualStore,
// when there is such a file; "" otherwise.
std::string virtualStoreCopy();

// The full name of the VirtualStore copy that the start read because the
// folder had no settings file; "" when it did not.
extern std::string settingsCopyRead;

// Whether pixbridge.ini differs from the one the tool read at start or last
// saved: it appeared, or its size, time of last change or content differ.
// One that is gone, or that cannot be read now, is not called changed.
bool settingsFileChanged();

// Notes the settings file as it is now, after a save, so that a later save
// compares with what this one wrote.
void noteSettingsFile();
