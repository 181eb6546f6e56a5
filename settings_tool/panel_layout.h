// Portable tables and texts of the control panel (no <windows.h>).
#pragma once

#include <cstdint>

// Row codes by displayOrder: bits 0-1 the texture-sizes row, bits 4-5 the
// clock row, bits 8-9 the framerate row.
extern const int32_t orderLayouts[6];

// y of each row number; row 0 is chosen by no code.
extern const int32_t rowOffsets[4];
