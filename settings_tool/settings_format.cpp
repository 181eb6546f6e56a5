#include "settings.h"

#include <cstring>

struct WrapperSettings WrapperSettings;

namespace {

// What a start without a settings file shows; language is never reset.
const struct WrapperSettings defaultSettings = {
    16, 1, 0, 0, 0, 0, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0,
};

struct SettingsKey {
    const char* key;
    int32_t WrapperSettings::*field;
    int32_t valueCount;
    const char* highest;  // the highest character allowed at each value place
    int32_t divisor;      // the value characters as a decimal number, divided by this
};

// Every key the reader knows. No key is the beginning of another, so a line
// matches at most one; the three keys of palettedTexture share its field.
const SettingsKey settingsKeys[] = {
    {"MEM:", &WrapperSettings::textureMemoryMb, 3, "999", 1},
    {"GL_EXT_paletted_texture:", &WrapperSettings::palettedTexture, 1, "9", 1},
    {"8BITTEXTURE:", &WrapperSettings::palettedTexture, 1, "9", 1},
    {"GL_EXT_palettized_textures:", &WrapperSettings::palettedTexture, 1, "9", 1},
    {"ZENTRIERT:", &WrapperSettings::centered, 1, "9", 1},
    {"VERSTELLBAR:", &WrapperSettings::resizableWindow, 1, "9", 1},
    {"REFRESH:", &WrapperSettings::refreshIndex, 2, "29", 1},
    {"DESKTOPRES:", &WrapperSettings::desktopResolution, 1, "9", 1},
    // The file holds the sample count 0, 2, 4, 6 or 8; the record the list index.
    {"FSAA:", &WrapperSettings::fsaaIndex, 1, "9", 2},
    {"MAUSGRENZEN:", &WrapperSettings::confineMouse, 1, "9", 1},
    {"GL_EXT_shared_texture_palette:", &WrapperSettings::sharedTexturePalette, 1, "9", 1},
    {"GL_EXT_packed_pixels:", &WrapperSettings::packedPixels, 1, "9", 1},
    {"WINDOWED:", &WrapperSettings::windowed, 1, "9", 1},
    {"DIRECTXVIDEOS:", &WrapperSettings::directXVideos, 1, "9", 1},
    {"TEXTURVIDEOS:", &WrapperSettings::textureVideos, 1, "9", 1},
    {"FESTESGAMMA:", &WrapperSettings::fixedGamma, 1, "9", 1},
    {"FPS:", &WrapperSettings::infoCorner, 1, "4", 1},
    // displayOrder indexes the six row layouts, so it may never leave 0..5.
    {"ANZEIGEFOLGE:", &WrapperSettings::displayOrder, 1, "5", 1},
    {"FRAMERATE:", &WrapperSettings::showFramerate, 1, "4", 1},
    {"UHRZEIT:", &WrapperSettings::clockStyle, 1, "9", 1},
    {"STATS:", &WrapperSettings::showTextureSizes, 1, "9", 1},
    {"SPRACHE:", &WrapperSettings::language, 1, "9", 1},
};

bool isLineBreak(unsigned char byte)
{
    return byte == '\r' || byte == '\n';
}

// Clamps the value characters in place and decodes them. A character that the
// end of the data cuts off counts as "0", as a line break in its place would.
int32_t takeValue(unsigned char* data, size_t size, size_t valueStart, const SettingsKey& key)
{
    int32_t value = 0;
    for (int32_t i = 0; i < key.valueCount; ++i) {
        const size_t place = valueStart + static_cast<size_t>(i);
        unsigned char digit = '0';
        if (place < size) {
            const unsigned char highest = static_cast<unsigned char>(key.highest[i]);
            if (data[place] < '0')
                data[place] = '0';
            else if (data[place] > highest)
                data[place] = highest;
            digit = data[place];
        }
        value = value * 10 + (digit - '0');
    }
    return value / key.divisor;
}

}  // namespace

int keyMatches(const unsigned char* data, const char* key)
{
    if (data == nullptr || key == nullptr)
        return 0;
    for (size_t i = 0; key[i] != '\0'; ++i) {
        if (data[i] != static_cast<unsigned char>(key[i]))
            return 0;
    }
    return 1;
}

void setDefaultSettings(struct WrapperSettings* record)
{
    const int32_t language = record->language;
    *record = defaultSettings;
    record->language = language;
}

void readSettingsData(unsigned char* data, size_t size, struct WrapperSettings* record)
{
    size_t position = 0;
    while (position < size) {
        const size_t lineStart = position;
        for (const SettingsKey& key : settingsKeys) {
            const size_t keyLength = std::strlen(key.key);
            // A key that the end of the data cuts off does not match.
            if (size - lineStart < keyLength || !keyMatches(data + lineStart, key.key))
                continue;
            record->*key.field = takeValue(data, size, lineStart + keyLength, key);
        }
        // The clamps above have turned a line break in a value place into "0",
        // so such a line runs on into the next one.
        while (position < size && !isLineBreak(data[position]))
            ++position;
        while (position < size && isLineBreak(data[position]))
            ++position;
    }

    if (record->textureMemoryMb > 108)
        record->textureMemoryMb = 108;
    if (record->textureMemoryMb < 2)
        record->textureMemoryMb = 2;
}
