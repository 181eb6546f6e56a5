// The panel's portable tables: row layouts and the texts of the number lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <vector>

#include "control_order.h"
#include "panel_layout.h"

namespace {

// Checks the panel's row functions against rowTop and rowTops from control_order.h, and the number
// lists against literal texts. The row tests go through the orders 0 to 5, first comparing each
// position, then making sure that no two rows share a place. The list tests format one number at a
// time into a four-byte buffer.
TEST(RowLayout, PlacesTheThreeRowsOfEachOrder)
{
    for (int32_t order = 0; order < 6; ++order) {
        EXPECT_EQ(framerateRowY(order), rowTop(order, framerateRow)) << order;
        EXPECT_EQ(clockRowY(order), rowTop(order, clockRow)) << order;
        // The list sits 3 above the row it belongs to.
        EXPECT_EQ(clockListY(order), rowTop(order, clockRow) - 3) << order;
        EXPECT_EQ(textureSizesRowY(order), rowTop(order, textureSizesRow)) << order;
    }
}

// Each order puts the three rows on the three real rows, one on each.
TEST(RowLayout, EveryOrderIsAPermutationOfTheRows)
{
    const std::vector<int32_t> realRows(std::begin(rowTops), std::end(rowTops));
    for (int32_t order = 0; order < 6; ++order) {
        std::vector<int32_t> placed = {framerateRowY(order), clockRowY(order), textureSizesRowY(order)};
        // Sorting drops which row went where, so a doubled or missing position shows up as a
        // difference. The comparison needs rowTops in ascending order.
        std::sort(placed.begin(), placed.end());
        EXPECT_EQ(placed, realRows) << order;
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
        // Three characters and the terminator.
        char text[4];
        refreshListText(c.k, text);
        EXPECT_STREQ(text, c.text);
    }
}

}  // namespace
