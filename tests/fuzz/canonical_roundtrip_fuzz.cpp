// Any record the panel can hold, written in the canonical form and read back,
// gives the same record.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "settings.h"
#include "settings_canonical.h"

namespace {

enum FieldKind { flag, memory, refresh, fsaa, corner, order, clock, language };

struct FieldSpan {
    int32_t WrapperSettings::*field;
    FieldKind kind;
};

// What the writer can be handed: check states 0 or 1, list selections inside
// their lists (refresh indices that read back, 0..29), record fields as the
// panel leaves them.
const struct { int32_t lowest, highest; } kindRanges[] = {
    {0, 1}, {8, 108}, {0, 29}, {0, 4}, {0, 4}, {0, 5}, {0, 3}, {0, 9},
};

const FieldSpan fieldSpans[] = {
    {&WrapperSettings::textureMemoryMb, memory},
    {&WrapperSettings::palettedTexture, flag},
    {&WrapperSettings::centered, flag},
    {&WrapperSettings::resizableWindow, flag},
    {&WrapperSettings::refreshIndex, refresh},
    {&WrapperSettings::desktopResolution, flag},
    {&WrapperSettings::fsaaIndex, fsaa},
    {&WrapperSettings::confineMouse, flag},
    {&WrapperSettings::sharedTexturePalette, flag},
    {&WrapperSettings::packedPixels, flag},
    {&WrapperSettings::windowed, flag},
    {&WrapperSettings::directXVideos, flag},
    {&WrapperSettings::textureVideos, flag},
    {&WrapperSettings::fixedGamma, flag},
    {&WrapperSettings::infoCorner, corner},
    {&WrapperSettings::displayOrder, order},
    {&WrapperSettings::showFramerate, flag},
    {&WrapperSettings::clockStyle, clock},
    {&WrapperSettings::showTextureSizes, flag},
    {&WrapperSettings::language, language},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    struct WrapperSettings written = {};
    size_t next = 0;
    for (const FieldSpan& span : fieldSpans) {
        const int32_t lowest = kindRanges[span.kind].lowest;
        const int32_t width = kindRanges[span.kind].highest - lowest + 1;
        const uint8_t byte = next < size ? bytes[next++] : 0;
        written.*span.field = lowest + byte % width;
    }

    char text[canonicalTextSize + 1];
    formatCanonicalText(written, text);

    struct WrapperSettings read = {};
    read.language = 5;  // the reader must set it from the file, not keep it
    setDefaultSettings(&read);
    readSettingsData(reinterpret_cast<unsigned char*>(text), canonicalTextSize, &read);

    if (std::memcmp(&read, &written, sizeof read) != 0)
        std::abort();
    return 0;
}
