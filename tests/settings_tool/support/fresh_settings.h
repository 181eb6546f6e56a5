// The record as a start without pixbridge.ini leaves it (language 0), written
// out here rather than taken from the code under test.
#pragma once

#include "settings.h"

inline struct WrapperSettings freshSettings()
{
    struct WrapperSettings record = {};
    record.textureMemoryMb = 16;
    record.palettedTexture = 1;
    record.sharedTexturePalette = 1;
    record.packedPixels = 1;
    record.textureVideos = 1;
    record.showFramerate = 1;
    return record;
}
