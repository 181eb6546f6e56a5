/*
 * Copies a device context's pixels into memory and reads them there. capturePixels fills a Pixels
 * row by row; inkIn counts dark pixels through pixelAt, whose coordinates must lie within width
 * and height.
 */
#include "pixels.h"

Pixels capturePixels(HDC source, int32_t width, int32_t height)
{
    Pixels pixels = {width, height, {}};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height stores the top row first, so y * width + x finds a pixel.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC copy = CreateCompatibleDC(source);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, source, 0, 0, SRCCOPY);
    // GDI may still hold the BitBlt in its batch; the bits are valid to read only after the flush.
    GdiFlush();
    const uint32_t* first = static_cast<const uint32_t*>(bits);
    // Copied out now, since deleting the bitmap frees the memory behind bits.
    pixels.bgr.assign(first, first + static_cast<size_t>(width) * height);
    SelectObject(copy, old);
    DeleteDC(copy);
    DeleteObject(bitmap);
    return pixels;
}

COLORREF pixelAt(const Pixels& pixels, int32_t x, int32_t y)
{
    const uint32_t value = pixels.bgr[static_cast<size_t>(y) * pixels.width + x];
    // The bitmap keeps blue in the lowest byte and COLORREF keeps red there: 0x00FF0000 becomes
    // 0x000000FF.
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

int32_t inkIn(const Pixels& pixels, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    int32_t ink = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const COLORREF colour = pixelAt(pixels, x, y);
            // The 0x40 grey of the frame edges counts as ink too, so a searched box must stay off
            // them.
            if (GetRValue(colour) < 0x60 && GetGValue(colour) < 0x60 && GetBValue(colour) < 0x60)
                ++ink;
        }
    }
    return ink;
}
