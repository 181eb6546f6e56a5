/*
 * Holds the panel's texts and works out row positions, list entries and the length of the refresh
 * list. The row functions all decode one code per displayOrder through rowY, so the three movable
 * rows never share a place. The number texts are written into the caller's four-byte buffer.
 */
#include "panel_layout.h"

#include "tool_version.h"

const char* const titleTexts[2] = {
    "Glide3-zu-OpenGL - Initialisierung     (Version" TOOL_VERSION_NAME "(" TOOL_VERSION_STAGE "))",
    "Glide3-to-OpenGL - initialization     (version" TOOL_VERSION_NAME "(" TOOL_VERSION_STAGE "))",
};

namespace {

const char* const infoCornerGerman[] = {"keine", "links oben", "rechts oben", "links unten", "rechts unten"};
const char* const infoCornerEnglish[] = {"no", "upper left", "upper right", "lower left", "lower right"};
const char* const clockGerman[] = {"keine", "digitale", "kl. analoge", "gr. analoge"};
const char* const clockEnglish[] = {"no", "digital", "sm. analogue", "gr. analogue"};
const char* const fsaaGerman[] = {"kein", "2x", "4x", "6x", "8x"};
const char* const fsaaEnglish[] = {"no", "2x", "4x", "6x", "8x"};

// Row codes by displayOrder: bits 0-1 the texture-sizes row, bits 4-5 the
// clock row, bits 8-9 the framerate row.
const int32_t orderLayouts[6] = {0x123, 0x132, 0x321, 0x231, 0x312, 0x213};

// y of each row number; row 0 is chosen by no code.
const int32_t rowOffsets[4] = {0, 60, 85, 110};

// Order 2 has the code 0x321: shift 8 gives row 3 (y 110), shift 4 row 2 (85), shift 0 row 1 (60).
// displayOrder is not checked and must be 0 to 5.
int32_t rowY(int32_t displayOrder, int shift)
{
    return rowOffsets[(orderLayouts[displayOrder] >> shift) & 3];
}

}  // namespace

const ListTexts infoCornerTexts[2] = {{infoCornerGerman, 5}, {infoCornerEnglish, 5}};
const ListTexts clockTexts[2] = {{clockGerman, 4}, {clockEnglish, 4}};
const ListTexts fsaaTexts[2] = {{fsaaGerman, 5}, {fsaaEnglish, 5}};

int32_t framerateRowY(int32_t displayOrder)
{
    return rowY(displayOrder, 8);
}

int32_t clockRowY(int32_t displayOrder)
{
    return rowY(displayOrder, 4);
}

int32_t clockListY(int32_t displayOrder)
{
    return clockRowY(displayOrder) - 3;
}

int32_t textureSizesRowY(int32_t displayOrder)
{
    return rowY(displayOrder, 0);
}

void memoryListText(int32_t megabytes, char text[4])
{
    // 8 gives two blanks and "8", 64 one blank and "64", 108 "108".
    text[0] = megabytes <= 99 ? ' ' : static_cast<char>('0' + (megabytes / 100) % 10);
    text[1] = megabytes <= 9 ? ' ' : static_cast<char>('0' + (megabytes / 10) % 10);
    text[2] = static_cast<char>('0' + megabytes % 10);
    text[3] = '\0';
}

void refreshListText(int32_t k, char text[4])
{
    // k = 0 gives 60 Hz, k = 28 gives 200 Hz.
    const int32_t rate = 60 + 5 * k;
    text[0] = rate < 100 ? ' ' : static_cast<char>('0' + rate / 100);
    text[1] = static_cast<char>('0' + (rate % 100) / 10);
    text[2] = static_cast<char>('0' + rate % 10);
    text[3] = '\0';
}

int32_t refreshCountAfterMode(int32_t count, uint32_t frequency)
{
    if (frequency <= static_cast<uint32_t>(count))
        return count;
    // Below 51 Hz the list can offer no rate at all; "auto" alone is left.
    if (frequency < 51)
        return 0;
    // 72 and 75 Hz both give 4, so the list ends at 75; 240 Hz gives 37, cut to 29. The check
    // above keeps the unsigned subtraction from wrapping.
    const uint32_t rates = (frequency - 51) / 5;
    return rates > static_cast<uint32_t>(largestRefreshRateCount) ? largestRefreshRateCount
                                                                  : static_cast<int32_t>(rates);
}
