// Reading back what was painted: a 32-bit top-down copy of a DC's pixels or
// of the screen, and a picture file of it for a person to look at.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

struct Pixels {
    int32_t width;
    int32_t height;
    std::vector<uint32_t> bgr;  // 0x00RRGGBB per pixel, rows from the top
};

// Copies width x height pixels from (0, 0) of source.
Pixels capturePixels(HDC source, int32_t width, int32_t height);

// The pixels of an area of the screen, in screen coordinates.
Pixels captureScreen(const RECT& area);

// Writes the pixels as a 24-bit BMP file; false when it cannot be written.
bool writeBmp(const Pixels& pixels, const char* path);

// The colour at (x, y) as a COLORREF.
COLORREF pixelAt(const Pixels& pixels, int32_t x, int32_t y);

// Pixels in [left, right) x [top, bottom) dark enough to be text.
int32_t inkIn(const Pixels& pixels, int32_t left, int32_t top, int32_t right, int32_t bottom);
