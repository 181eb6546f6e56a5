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
};

// The 20 lines of the canonical file, in their order. No key is the
// beginning of another, so a line matches at most one.
inline constexpr SettingsField settingsFields[] = {
    {"MEM:", threeDigits, "999", &WrapperSettings::textureMemoryMb},
    {"GL_EXT_paletted_texture:", flagDigit, "9", &WrapperSettings::palettedTexture},
    {"ZENTRIERT:", flagDigit, "9", &WrapperSettings::centered},
    {"VERSTELLBAR:", flagDigit, "9", &WrapperSettings::resizableWindow},
    // Read back with the first digit limited to "2": indices 0..29 survive.
    {"REFRESH:", twoDigits, "29", &WrapperSettings::refreshIndex},
    {"DESKTOPRES:", flagDigit, "9", &WrapperSettings::desktopResolution},
    {"FSAA:", sampleCount, "9", &WrapperSettings::fsaaIndex},
    {"MAUSGRENZEN:", flagDigit, "9", &WrapperSettings::confineMouse},
    {"GL_EXT_shared_texture_palette:", flagDigit, "9", &WrapperSettings::sharedTexturePalette},
    {"GL_EXT_packed_pixels:", flagDigit, "9", &WrapperSettings::packedPixels},
    {"WINDOWED:", flagDigit, "9", &WrapperSettings::windowed},
    {"DIRECTXVIDEOS:", flagDigit, "9", &WrapperSettings::directXVideos},
    {"TEXTURVIDEOS:", flagDigit, "9", &WrapperSettings::textureVideos},
    {"FESTESGAMMA:", flagDigit, "9", &WrapperSettings::fixedGamma},
    {"FPS:", plainDigit, "4", &WrapperSettings::infoCorner},
    // displayOrder indexes the six row layouts, so it may never leave 0..5.
    {"ANZEIGEFOLGE:", plainDigit, "5", &WrapperSettings::displayOrder},
    {"FRAMERATE:", flagDigit, "4", &WrapperSettings::showFramerate},
    {"UHRZEIT:", plainDigit, "9", &WrapperSettings::clockStyle},
    {"STATS:", flagDigit, "9", &WrapperSettings::showTextureSizes},
    {"SPRACHE:", plainDigit, "9", &WrapperSettings::language},
};

// Older names of "GL_EXT_paletted_texture:" that the reader still takes; a
// save writes the current name instead.
inline constexpr SettingsField olderSettingsKeys[] = {
    {"8BITTEXTURE:", flagDigit, "9", &WrapperSettings::palettedTexture},
    {"GL_EXT_palettized_textures:", flagDigit, "9", &WrapperSettings::palettedTexture},
};

constexpr size_t valueWidth(SettingsValueForm form)
{
    return form == threeDigits ? 3 : form == twoDigits ? 2 : 1;
}
