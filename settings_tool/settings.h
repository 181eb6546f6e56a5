// The settings record and the settings file pixbridge.ini. The record and
// the format are portable and unit-tested natively; loadSettings,
// putBackBackup and saveSettings are the Win32 side (settings_file.cpp,
// settings_writer.cpp), tested under Wine. The header needs no <windows.h>.
#pragma once

#include <cstddef>
#include <cstdint>

// One field per key of pixbridge.ini, in the order of the file's lines.
struct WrapperSettings {
    int32_t textureMemoryMb;
    int32_t palettedTexture;
    int32_t centered;
    int32_t resizableWindow;
    int32_t refreshIndex;
    int32_t desktopResolution;
    int32_t fsaaIndex;
    int32_t confineMouse;
    int32_t sharedTexturePalette;
    int32_t packedPixels;
    int32_t windowed;
    int32_t directXVideos;
    int32_t textureVideos;
    int32_t fixedGamma;
    int32_t infoCorner;
    int32_t displayOrder;
    int32_t showFramerate;
    int32_t clockStyle;
    int32_t showTextureSizes;
    int32_t language;
};

// The tool's one record; zero at process start.
extern struct WrapperSettings WrapperSettings;

// 1 when the bytes at data begin with every character of key, else 0;
// 0 when either pointer is null.
int keyMatches(const unsigned char* data, const char* key);

// textureMemoryMb after reading a file lies in fewestMemoryMb..mostMemoryMb;
// the panel offers from 8 MB on and narrows it when it fills its controls.
constexpr int32_t fewestMemoryMb = 2;
constexpr int32_t mostMemoryMb = 108;

// Sets every field but language to the value it has when no file is read.
void setDefaultSettings(struct WrapperSettings* record);

// Reads the bytes of a settings file into record over its current values and
// then narrows textureMemoryMb to fewestMemoryMb..mostMemoryMb. Value characters out of their range
// are rewritten in data itself, which is what decides where a line ends.
// Touches nothing outside data[0..size).
void readSettingsData(unsigned char* data, size_t size, struct WrapperSettings* record);

// Reads pixbridge.ini from the current directory into WrapperSettings,
// after setting the defaults. Opens it sharing reads and writes, so that
// another program reading it does not keep it from the tool. A settings file
// that an interrupted save left only under its backup name is put back first;
// when it cannot be, it counts as a file that could not be read.
void loadSettings();

// The system's error code when an existing pixbridge.ini could not be read
// at start (the defaults are shown instead); 0 when it was read or there was
// none. Until a save has replaced that file, a save asks the player first.
extern uint32_t settingsReadError;

// When pixbridge.ini is missing and the backup of an interrupted save lies
// beside it, moves the backup back; once pixbridge.ini is there, removes
// what a save left beside it. One copy of the settings always remains.
// False, with the last error set, when the settings lie only under the
// backup name and could not be moved back.
bool putBackBackup();

// Writes pixbridge.ini in its canonical 20-line form from the panel's
// controls and three record fields. When the file cannot be written, the old
// one stays as it was and a message box owned by mainWindow says why.
void saveSettings();
