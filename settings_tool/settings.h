// The settings record and the settings file pixbridge.ini.
// Nothing here needs <windows.h>: the format is portable and unit-tested natively.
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

// Reads pixbridge.ini from the current directory into WrapperSettings,
// after setting the defaults. Silent on any problem with the file.
void loadSettings();

// Writes pixbridge.ini in its canonical 20-line form from the panel's
// controls and three record fields. Silent when the file cannot be written.
void saveSettings();
