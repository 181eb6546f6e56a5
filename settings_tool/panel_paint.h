// Painting the panel: the background, the four sunken frames and the
// captions. Painting takes a device context, so a test paints into memory.
#pragma once

#include <windows.h>

#include <cstdint>

// Paints the background, the four sunken frames and the eight captions of a
// client area of the given size into dc, in the language of the record.
void paintPanel(HDC dc, int32_t right, int32_t bottom);
