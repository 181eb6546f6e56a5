// Arbitrary bytes as pixbridge.ini: the reader must stay inside the data and
// leave every field in the range the panel and the writer rely on.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "settings.h"

namespace {

struct FieldRange {
    int32_t WrapperSettings::*field;
    int32_t lowest;
    int32_t highest;
};

const FieldRange fieldRanges[] = {
    {&WrapperSettings::textureMemoryMb, 2, 108},
    {&WrapperSettings::palettedTexture, 0, 9},
    {&WrapperSettings::centered, 0, 9},
    {&WrapperSettings::resizableWindow, 0, 9},
    {&WrapperSettings::refreshIndex, 0, 29},
    {&WrapperSettings::desktopResolution, 0, 9},
    {&WrapperSettings::fsaaIndex, 0, 4},
    {&WrapperSettings::confineMouse, 0, 9},
    {&WrapperSettings::sharedTexturePalette, 0, 9},
    {&WrapperSettings::packedPixels, 0, 9},
    {&WrapperSettings::windowed, 0, 9},
    {&WrapperSettings::directXVideos, 0, 9},
    {&WrapperSettings::textureVideos, 0, 9},
    {&WrapperSettings::fixedGamma, 0, 9},
    {&WrapperSettings::infoCorner, 0, 4},
    {&WrapperSettings::displayOrder, 0, 5},
    {&WrapperSettings::showFramerate, 0, 4},
    {&WrapperSettings::clockStyle, 0, 9},
    {&WrapperSettings::showTextureSizes, 0, 9},
    {&WrapperSettings::language, 0, 9},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    // An exact-size copy, so that any read past the data is caught; the reader
    // also rewrites value characters in place.
    unsigned char* data = static_cast<unsigned char*>(std::malloc(size ? size : 1));
    if (size)
        std::memcpy(data, bytes, size);

    struct WrapperSettings record = {};
    setDefaultSettings(&record);
    readSettingsData(data, size, &record);
    std::free(data);

    for (const FieldRange& range : fieldRanges) {
        const int32_t value = record.*range.field;
        if (value < range.lowest || value > range.highest)
            std::abort();
    }
    return 0;
}
