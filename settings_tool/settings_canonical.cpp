#include "settings_canonical.h"

#include <cstdint>
#include <cstring>
#include <string>

namespace {

enum ValueForm {
    threeDigits,   // hundreds, tens, units
    flagDigit,     // "1" for on, else "0"
    twoDigits,     // quotient and remainder of a division by 10, as C++ truncates
    sampleCount,   // twice the list index
    plainDigit,    // the value itself
};

struct CanonicalLine {
    const char* key;
    ValueForm form;
    int32_t WrapperSettings::*field;
};

constexpr CanonicalLine canonicalLines[] = {
    {"MEM:", threeDigits, &WrapperSettings::textureMemoryMb},
    {"GL_EXT_paletted_texture:", flagDigit, &WrapperSettings::palettedTexture},
    {"ZENTRIERT:", flagDigit, &WrapperSettings::centered},
    {"VERSTELLBAR:", flagDigit, &WrapperSettings::resizableWindow},
    {"REFRESH:", twoDigits, &WrapperSettings::refreshIndex},
    {"DESKTOPRES:", flagDigit, &WrapperSettings::desktopResolution},
    {"FSAA:", sampleCount, &WrapperSettings::fsaaIndex},
    {"MAUSGRENZEN:", flagDigit, &WrapperSettings::confineMouse},
    {"GL_EXT_shared_texture_palette:", flagDigit, &WrapperSettings::sharedTexturePalette},
    {"GL_EXT_packed_pixels:", flagDigit, &WrapperSettings::packedPixels},
    {"WINDOWED:", flagDigit, &WrapperSettings::windowed},
    {"DIRECTXVIDEOS:", flagDigit, &WrapperSettings::directXVideos},
    {"TEXTURVIDEOS:", flagDigit, &WrapperSettings::textureVideos},
    {"FESTESGAMMA:", flagDigit, &WrapperSettings::fixedGamma},
    {"FPS:", plainDigit, &WrapperSettings::infoCorner},
    {"ANZEIGEFOLGE:", plainDigit, &WrapperSettings::displayOrder},
    {"FRAMERATE:", flagDigit, &WrapperSettings::showFramerate},
    {"UHRZEIT:", plainDigit, &WrapperSettings::clockStyle},
    {"STATS:", flagDigit, &WrapperSettings::showTextureSizes},
    {"SPRACHE:", plainDigit, &WrapperSettings::language},
};

constexpr size_t valueWidth(ValueForm form)
{
    return form == threeDigits ? 3 : form == twoDigits ? 2 : 1;
}

constexpr size_t textSize()
{
    size_t size = 0;
    for (const CanonicalLine& line : canonicalLines)
        size += std::char_traits<char>::length(line.key) + valueWidth(line.form) + 2;
    return size;
}

// The buffer of formatCanonicalText is sized by canonicalTextSize.
static_assert(textSize() == canonicalTextSize, "canonical lines and canonicalTextSize disagree");

// "0" plus the amount, as one byte; the arithmetic is widened so that no
// value, however odd, overflows (a selection of -1 gives "/").
char digitChar(int64_t amount)
{
    return static_cast<char>(static_cast<unsigned char>(static_cast<uint64_t>('0' + amount) & 0xFF));
}

char* putValue(char* out, ValueForm form, int64_t value)
{
    switch (form) {
    case threeDigits:
        *out++ = digitChar(value / 100);
        *out++ = digitChar((value % 100) / 10);
        *out++ = digitChar(value % 10);
        break;
    case flagDigit:
        *out++ = value != 0 ? '1' : '0';
        break;
    case twoDigits:
        *out++ = digitChar(value / 10);
        *out++ = digitChar(value % 10);
        break;
    case sampleCount:
        *out++ = digitChar(2 * value);
        break;
    case plainDigit:
        *out++ = digitChar(value);
        break;
    }
    return out;
}

}  // namespace

void formatCanonicalText(const struct WrapperSettings& values, char (&text)[canonicalTextSize + 1])
{
    char* out = text;
    for (const CanonicalLine& line : canonicalLines) {
        size_t keyLength = std::strlen(line.key);
        std::memcpy(out, line.key, keyLength);
        out = putValue(out + keyLength, line.form, values.*line.field);
        *out++ = '\r';
        *out++ = '\n';
    }
    *out = '\0';
}
