// The canonical text of pixbridge.ini, formed from the values the writer
// gathers. Portable: no <windows.h>, unit-tested natively.
#pragma once

#include <cstddef>

#include "settings.h"

// Every canonical line has a fixed number of value characters, so the text
// always has this many bytes, whatever the values.
constexpr size_t canonicalTextSize = 297;

// values holds what each line is written from: flags as 0 or 1, list fields
// as selection indices (-1 for a list without a selection), and
// textureMemoryMb, displayOrder and language as the record has them.
// text receives the 20 lines and a terminating NUL.
void formatCanonicalText(const struct WrapperSettings& values, char (&text)[canonicalTextSize + 1]);

// True when text is a whole canonical file: the 20 keys in their order, each
// with its number of value characters (whatever they are) and CR LF. A save
// writes exactly that, so a temporary file that is not is one cut short.
bool isCanonicalText(const unsigned char* text, size_t size);
