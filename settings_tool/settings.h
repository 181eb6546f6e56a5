// The settings record and the reading of the settings file's bytes.
// Portable: no <windows.h>, unit-tested natively. The file itself is read in
// settings_file.h and written in settings_writer.h.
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

// The texts of the tool stand in pairs, [0] German and [1] English:
// language 0 selects German, any other value English.
inline int languageIndex(int32_t language)
{
    return language == 0 ? 0 : 1;
}

// True when the data begins with the byte-order mark of UTF-16 text (FF FE
// or FE FF), as an editor saves "Unicode": the reader finds no key in it.
bool isUtf16Text(const unsigned char* data, size_t size);
