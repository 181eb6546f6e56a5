// The panel's portable tables: row layouts and the texts of the number lists.
#include <gtest/gtest.h>

#include "control_order.h"
#include "panel_layout.h"

namespace {

TEST(RowLayout, PlacesTheThreeRowsOfEachOrder)
{
    for (int32_t order = 0; order < 6; ++order) {
        EXPECT_EQ(framerateRowY(order), rowTop(order, framerateRow)) << order;
        EXPECT_EQ(clockRowY(order), rowTop(order, clockRow)) << order;
        EXPECT_EQ(clockListY(order), rowTop(order, clockRow) - 3) << order;
        EXPECT_EQ(textureSizesRowY(order), rowTop(order, textureSizesRow)) << order;
    }
}

// Each code puts the three rows on 1, 2 and 3 and sets no other bit.
TEST(RowLayout, EveryCodeIsAPermutationOfTheRows)
{
    for (int32_t code : orderLayouts) {
        EXPECT_EQ(code & ~0x333, 0) << code;
        const int32_t rows = (1 << (code & 3)) | (1 << ((code >> 4) & 3)) | (1 << ((code >> 8) & 3));
        EXPECT_EQ(rows, 0xE) << code;
    }
}

TEST(ListTexts, MemoryEntriesAreRightAlignedInThreeCharacters)
{
    struct TextCase {
        int32_t megabytes;
        const char* text;
    };
    const TextCase cases[] = {{8, "  8"}, {9, "  9"}, {10, " 10"}, {64, " 64"}, {99, " 99"}, {100, "100"}, {108, "108"}};
    for (const TextCase& c : cases) {
        char text[4];
        memoryListText(c.megabytes, text);
        EXPECT_STREQ(text, c.text);
    }
}

TEST(ListTexts, RefreshEntriesAreRightAlignedInThreeCharacters)
{
    struct TextCase {
        int32_t k;
        const char* text;
    };
    const TextCase cases[] = {{0, " 60"}, {7, " 95"}, {8, "100"}, {9, "105"}, {28, "200"}, {187, "995"}};
    for (const TextCase& c : cases) {
        char text[4];
        refreshListText(c.k, text);
        EXPECT_STREQ(text, c.text);
    }
}

}  // namespace
