/*
 * Copies pixels out of a device context into ordinary memory through a temporary 32-bit bitmap,
 * then answers questions about that copy or saves it as a BMP. Both capture functions go through
 * copyPixels and differ only in the device context and origin they pass. The readers index bgr as
 * y * width + x without a bounds check, so callers must keep coordinates inside the picture.
 */
#include "pixels.h"

#include <cstdio>

namespace {

Pixels copyPixels(HDC source, int32_t left, int32_t top, int32_t width, int32_t height)
{
    Pixels pixels = {width, height, {}};
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // The negative height puts the top row first in memory, which the y * width + x lookups rely
    // on.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    HDC copy = CreateCompatibleDC(source);
    HGDIOBJ old = SelectObject(copy, bitmap);
    BitBlt(copy, 0, 0, width, height, source, left, top, SRCCOPY);
    // GDI may batch drawing calls, so the blit has to be flushed before bits is read directly.
    GdiFlush();
    const uint32_t* first = static_cast<const uint32_t*>(bits);
    pixels.bgr.assign(first, first + static_cast<size_t>(width) * height);
    // bits belongs to the bitmap, so the pixels are copied out before this clean-up; the bitmap
    // must also leave the DC before it is deleted.
    SelectObject(copy, old);
    DeleteDC(copy);
    DeleteObject(bitmap);
    return pixels;
}

}  // namespace

Pixels capturePixels(HDC source, int32_t width, int32_t height)
{
    return copyPixels(source, 0, 0, width, height);
}

Pixels captureScreen(const RECT& area)
{
    HDC screen = GetDC(nullptr);
    Pixels pixels = copyPixels(screen, area.left, area.top, area.right - area.left, area.bottom - area.top);
    ReleaseDC(nullptr, screen);
    return pixels;
}

bool writeBmp(const Pixels& pixels, const char* path)
{
    if (pixels.width <= 0 || pixels.height <= 0)
        return false;
    BITMAPINFOHEADER info = {};
    info.biSize = sizeof info;
    info.biWidth = pixels.width;
    info.biHeight = pixels.height;  // rows from the bottom
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    // BMP rows are padded to a multiple of four bytes: a width of 5 gives 15 + 3 = 18, masked down
    // to 16.
    const size_t rowBytes = (static_cast<size_t>(pixels.width) * 3 + 3) & ~static_cast<size_t>(3);
    std::vector<BYTE> rows(rowBytes * pixels.height);
    for (int32_t y = 0; y < pixels.height; ++y) {
        BYTE* row = &rows[rowBytes * (pixels.height - 1 - y)];
        for (int32_t x = 0; x < pixels.width; ++x) {
            const uint32_t value = pixels.bgr[static_cast<size_t>(y) * pixels.width + x];
            row[3 * x] = static_cast<BYTE>(value & 0xFF);
            row[3 * x + 1] = static_cast<BYTE>((value >> 8) & 0xFF);
            row[3 * x + 2] = static_cast<BYTE>((value >> 16) & 0xFF);
        }
    }
    BITMAPFILEHEADER header = {};
    header.bfType = 0x4D42;  // "BM"
    header.bfOffBits = sizeof header + sizeof info;
    header.bfSize = header.bfOffBits + static_cast<DWORD>(rows.size());
    FILE* file = std::fopen(path, "wb");
    if (file == nullptr)
        return false;
    const bool written = std::fwrite(&header, sizeof header, 1, file) == 1 &&
                         std::fwrite(&info, sizeof info, 1, file) == 1 &&
                         std::fwrite(rows.data(), 1, rows.size(), file) == rows.size();
    // fclose comes first so that the file is closed even after a failed write, and a failing final
    // flush counts too.
    return std::fclose(file) == 0 && written;
}

COLORREF pixelAt(const Pixels& pixels, int32_t x, int32_t y)
{
    const uint32_t value = pixels.bgr[static_cast<size_t>(y) * pixels.width + x];
    // COLORREF keeps red in its lowest byte, where bgr keeps blue, so the two trade places.
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

int32_t inkIn(const Pixels& pixels, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    int32_t ink = 0;
    for (int32_t y = top; y < bottom; ++y) {
        for (int32_t x = left; x < right; ++x) {
            const COLORREF colour = pixelAt(pixels, x, y);
            if (GetRValue(colour) < 0x60 && GetGValue(colour) < 0x60 && GetBValue(colour) < 0x60)
                ++ink;
        }
    }
    return ink;
}
