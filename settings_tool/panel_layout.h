// Portable tables and texts of the control panel (no <windows.h>).
#pragma once

#include <cstdint>

#include "settings.h"

// The main window's title: [0] German, [1] English.
extern const char* const titleTexts[2];

// y of the three ordered rows for a displayOrder of 0..5. The clock list sits
// 3 pixels above its row so that its text lines up with the check boxes.
int32_t framerateRowY(int32_t displayOrder);
int32_t clockRowY(int32_t displayOrder);
int32_t clockListY(int32_t displayOrder);
int32_t textureSizesRowY(int32_t displayOrder);

// Entries of the lists whose texts are fixed, index 0 first.
struct ListTexts {
    const char* const* entries;
    int32_t count;
};
extern const ListTexts infoCornerTexts[2];  // [0] German, [1] English
extern const ListTexts clockTexts[2];
extern const ListTexts fsaaTexts[2];

// The memory list offers 8..108 MB (the most the file holds); entry i
// stands for smallestMemoryMb + i.
const int32_t smallestMemoryMb = 8;
const int32_t largestMemoryMb = mostMemoryMb;

// Three characters and a NUL: megabytes right-aligned, padded with blanks.
void memoryListText(int32_t megabytes, char text[4]);

// Three characters and a NUL for the refresh rate of list entry k + 1
// (60 + 5k Hz): hundreds as a blank below 100.
void refreshListText(int32_t k, char text[4]);

// Longest refresh list that the settings file can hold: it keeps the chosen
// index in two digits, which are read back with the first one limited to "2",
// so index 29 (200 Hz) is the last that comes back unchanged. A faster
// display is offered rates up to 200 Hz.
const int32_t largestRefreshRateCount = 29;

// The refresh rate count after an 800 x 600 display mode of the given
// frequency has been seen: the list then ends at the frequency rounded up to
// a multiple of 5, 200 Hz at most. Frequencies that do not exceed the count
// are passed over.
int32_t refreshCountAfterMode(int32_t count, uint32_t frequency);
