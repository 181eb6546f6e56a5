// The sizes of the window and its controls: the fonts at the display's
// scale, the list's columns measured in them, the controls' places after
// each resize, and the least size of the window. Windows only.
#pragma once

#include "window_layout.h"

#include <windows.h>

// The children are left out of the window's own painting: its background,
// erased after a resize, would otherwise cover the moved buttons.
const DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
const DWORD windowExtendedStyle = WS_EX_CONTROLPARENT;

// The dots per inch of the screen, 96 where it tells none.
int screenDpi();

// The message font of the user's settings at a scale; bold for the summary.
// The caller deletes it.
HFONT createWindowFont(int dpi, bool bold);

// The window's fonts at its scale, and the list's columns measured in them.
void createFonts();

// The window's first size: more than the least, so that the advice has room.
SIZE startingWindowSize();

// Places the controls in the client area; the last column of the list takes
// the room it has beyond its needs.
void layoutControls();

// The least size the window may be given.
void limitSize(MINMAXINFO* limits);

// For the tests that check that no text is cut: the list's column widths and
// every control's place in the least client area at that scale.
void leastWindowLayout(int dpi, int columnWidths[listColumnCount], ControlRect rects[windowControlCount]);
