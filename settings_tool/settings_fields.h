// The keys of pixbridge.ini: for each record field, its key, how its value is
// written and how far the reader lets each value character go. The reader
// and the canonical writer both work from this one table. Portable.
#pragma once

#include <cstddef>
#include <cstdint>

#include "settings.h"

enum SettingsValueForm {
    threeDigits,  // hundreds, tens, units
    flagDigit,    // "1" for on, else "0"
    twoDigits,    // quotient and remainder of a division by 10, as C++ truncates
    sampleCount,  // twice the list index; read back halved
    plainDigit,   // the value itself
};

struct SettingsField {
    const char* key;
    SettingsValueForm form;
    const char* highest;  // the highest character the reader allows at each value place
    int32_t WrapperSettings::*field;
    int32_t defaultValue;  // what a start without a settings file shows
};

// The 20 lines of the canonical file, in their order. No key is the
// beginning of another, so a line matches at most one. The language is never
// set to its default: a start without a file keeps the current one.
inline constexpr SettingsField settingsFields[] = {
    {"MEM:", threeDigits, "999", &WrapperSettings::textureMemoryMb, 16},
    {"GL_EXT_paletted_texture:", flagDigit, "9", &WrapperSettings::palettedTexture, 1},
    {"ZENTRIERT:", flagDigit, "9", &WrapperSettings::centered, 0},
    {"VERSTELLBAR:", flagDigit, "9", &WrapperSettings::resizableWindow, 0},
    // Read back with the first digit limited to "2": indices 0..29 survive.
    {"REFRESH:", twoDigits, "29", &WrapperSettings::refreshIndex, 0},
    {"DESKTOPRES:", flagDigit, "9", &WrapperSettings::desktopResolution, 0},
    {"FSAA:", sampleCount, "9", &WrapperSettings::fsaaIndex, 0},
    {"MAUSGRENZEN:", flagDigit, "9", &WrapperSettings::confineMouse, 0},
    {"GL_EXT_shared_texture_palette:", flagDigit, "9", &WrapperSettings::sharedTexturePalette, 1},
    {"GL_EXT_packed_pixels:", flagDigit, "9", &WrapperSettings::packedPixels, 1},
    {"WINDOWED:", flagDigit, "9", &WrapperSettings::windowed, 0},
    {"DIRECTXVIDEOS:", flagDigit, "9", &WrapperSettings::directXVideos, 0},
    {"TEXTURVIDEOS:", flagDigit, "9", &WrapperSettings::textureVideos, 1},
    {"FESTESGAMMA:", flagDigit, "9", &WrapperSettings::fixedGamma, 0},
    {"FPS:", plainDigit, "4", &WrapperSettings::infoCorner, 0},
    // displayOrder indexes the six row layouts, so it may never leave 0..5.
    {"ANZEIGEFOLGE:", plainDigit, "5", &WrapperSettings::displayOrder, 0},
    {"FRAMERATE:", flagDigit, "4", &WrapperSettings::showFramerate, 1},
    {"UHRZEIT:", plainDigit, "9", &WrapperSettings::clockStyle, 0},
    {"STATS:", flagDigit, "9", &WrapperSettings::showTextureSizes, 0},
    {"SPRACHE:", plainDigit, "9", &WrapperSettings::language, 0},
};

// Older names of "GL_EXT_paletted_texture:" that the reader still takes; a
// save writes the current name instead.
inline constexpr SettingsField olderSettingsKeys[] = {
    {"8BITTEXTURE:", flagDigit, "9", &WrapperSettings::palettedTexture, 1},
    {"GL_EXT_palettized_textures:", flagDigit, "9", &WrapperSettings::palettedTexture, 1},
};

constexpr size_t valueWidth(SettingsValueForm form)
{
    return form == threeDigits ? 3 : form == twoDigits ? 2 : 1;
}
