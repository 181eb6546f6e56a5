// What a painted main window must show, checked on captured pixels; shared by
// the painting tests and the tests of the whole program.
#pragma once

#include <cstdint>

#include "pixels.h"

// Frame edges in dark grey and white at their places, the gaps between the
// groups and the background in the face colour. right and bottom are those
// of the client rectangle.
void expectFrames(const Pixels& pixels, int32_t right, int32_t bottom, COLORREF face);

// Caption text at each caption's place, the clock caption on the clock row
// of displayOrder, and the language's long or short texts where they differ.
void expectCaptions(const Pixels& pixels, int32_t language, int32_t displayOrder);
