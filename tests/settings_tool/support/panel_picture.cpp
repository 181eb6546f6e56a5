/*
 * Checks a captured main window by sampling it, not against a reference image. expectFrames looks
 * at single pixels on the frame edges and in the gaps; expectCaptions counts dark pixels where
 * each caption starts, which shows that text is there but not what it says. The checks use EXPECT,
 * so one wrong place does not hide the next. Positions are client coordinates and must lie inside
 * the picture, because pixelAt indexes with them directly.
 */
#include "panel_picture.h"

#include <gtest/gtest.h>

#include "control_order.h"

namespace {

const COLORREF darkGrey = RGB(0x40, 0x40, 0x40);
const COLORREF white = RGB(0xFF, 0xFF, 0xFF);

// Used for "the face colour" below.
const COLORREF faceMarker = 0xFF000000;

// A coordinate from the start (0) or, with fromEnd, from right or bottom.
struct Coordinate {
    int32_t offset;
    bool fromEnd;
};

struct ExpectedPixel {
    const char* what;
    Coordinate x;
    Coordinate y;
    COLORREF colour;
};

// Beside the frames' edges: where the groups meet, and inside them.
const ExpectedPixel expectedPixels[] = {
    {"strip top-right corner", {-1, true}, {-40, true}, white},
    {"gap between the left groups", {200, false}, {136, false}, faceMarker},
    {"gap between the left groups, second row", {200, false}, {137, false}, faceMarker},
    {"gap left of the initialization group", {298, false}, {100, false}, faceMarker},
    {"gap left of the initialization group, second column", {299, false}, {100, false}, faceMarker},
    {"gap above the strip", {200, false}, {-42, true}, faceMarker},
    {"gap above the strip, second row", {600, false}, {-41, true}, faceMarker},
    {"background inside the screen-infos group", {290, false}, {130, false}, faceMarker},
    {"background inside the initialization group", {-5, true}, {5, false}, faceMarker},
};

// With an end of 634, {-5, true} gives 629 and {5, false} stays 5.
int32_t at(Coordinate coordinate, int32_t end)
{
    return coordinate.fromEnd ? end + coordinate.offset : coordinate.offset;
}

// The byte counts are the lengths of the caption in each language, from which expectCaptions
// estimates its width.
struct CaptionPlace {
    const char* what;
    int32_t x;
    int32_t y;  // 0 for the clock caption, which follows the clock row
    int32_t germanBytes;
    int32_t englishBytes;
};

const CaptionPlace captionPlaces[] = {
    {"screen-infos title", 5, 5, 18, 16},
    {"initialization title", 305, 5, 16, 15},
    {"extras title", 5, 145, 7, 7},
    {"corner caption", 120, 35, 14, 6},
    {"clock caption", 140, 0, 3, 5},
    {"memory caption", 360, 35, 18, 17},
    {"multisampling caption", 65, 265, 18, 18},
    {"refresh caption", 360, 245, 33, 23},
};

// Stretches only the German text covers: where its caption is much longer.
struct GermanOnly {
    const char* what;
    int32_t left;
    int32_t top;
    int32_t right;
};

const GermanOnly germanOnlyStretches[] = {
    {"end of \"Infos anzeigen\"", 180, 35, 205},
    {"end of \"Hz maximale Bildwiederholfrequenz\"", 535, 245, 575},
};

const int32_t textHeight = 16;
const int32_t averageCharWidth = 7;

}  // namespace

void expectFrames(const Pixels& pixels, int32_t right, int32_t bottom, COLORREF face)
{
    // Sunken: dark grey at the top and left edges, white at the right and
    // bottom ones, each looked at halfway along.
    for (const FramedArea& area : framedAreas) {
        const int32_t left = frameCoordinate(area.left, right);
        const int32_t top = frameCoordinate(area.top, bottom);
        const int32_t frameRight = frameCoordinate(area.right, right);
        const int32_t frameBottom = frameCoordinate(area.bottom, bottom);
        // Halfway along an edge keeps clear of the corners, where edges of different colours meet.
        // With right at 634, the initialization group runs from 300 to 633 and is looked at in
        // column 466.
        const int32_t middleX = (left + frameRight) / 2;
        const int32_t middleY = (top + frameBottom) / 2;
        EXPECT_EQ(darkGrey, pixelAt(pixels, middleX, top)) << area.what << " top edge at " << middleX << "," << top;
        EXPECT_EQ(darkGrey, pixelAt(pixels, left, middleY)) << area.what << " left edge at " << left << "," << middleY;
        EXPECT_EQ(white, pixelAt(pixels, frameRight, middleY))
            << area.what << " right edge at " << frameRight << "," << middleY;
        EXPECT_EQ(white, pixelAt(pixels, middleX, frameBottom))
            << area.what << " bottom edge at " << middleX << "," << frameBottom;
    }
    for (const ExpectedPixel& expected : expectedPixels) {
        const int32_t x = at(expected.x, right);
        const int32_t y = at(expected.y, bottom);
        // RGB leaves the top byte zero, so faceMarker cannot be mistaken for a real colour; the
        // caller's face colour replaces it here.
        const COLORREF colour = expected.colour == faceMarker ? face : expected.colour;
        EXPECT_EQ(colour, pixelAt(pixels, x, y)) << expected.what << " at " << x << "," << y;
    }
}

void expectCaptions(const Pixels& pixels, int32_t language, int32_t displayOrder)
{
    const bool german = language == 0;
    for (const CaptionPlace& place : captionPlaces) {
        // The clock caption moves with its row: display order 0 puts it at 85, order 4 at 60.
        const int32_t y = place.y != 0 ? place.y : rowTop(displayOrder, clockRow);
        // The German screen-infos title has 18 bytes, so 18 * 7 / 2 = 63 columns are searched,
        // from 5 up to but not including 68.
        const int32_t bytes = german ? place.germanBytes : place.englishBytes;
        // Half the expected width is enough to tell text from an empty face.
        EXPECT_GT(inkIn(pixels, place.x, y, place.x + bytes * averageCharWidth / 2, y + textHeight), 10)
            << place.what << " in language " << language << ", order " << displayOrder;
    }
    // By the same 7 pixels a byte, the English corner caption ends near 120 + 6 * 7 = 162 and the
    // German one near 218, so 180 to 205 holds ink in German only. A new caption text or font
    // needs these stretches worked out again.
    for (const GermanOnly& stretch : germanOnlyStretches) {
        const int32_t ink = inkIn(pixels, stretch.left, stretch.top, stretch.right, stretch.top + textHeight);
        if (german) {
            EXPECT_GT(ink, 10) << stretch.what;
        } else {
            // Exactly zero, so that even a remnant of the longer German text left after a language
            // change would fail.
            EXPECT_EQ(0, ink) << stretch.what << " in language " << language;
        }
    }
}
