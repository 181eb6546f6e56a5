// The panel's portable tables: row layouts, list texts, refresh count.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "panel_layout.h"

namespace {

TEST(RowLayout, PlacesTheThreeRowsOfEachOrder)
{
    struct RowCase {
        int32_t displayOrder;
        int32_t framerateY;
        int32_t clockListY;
        int32_t textureSizesY;
    };
    const RowCase cases[] = {
        {0, 60, 82, 110}, {1, 60, 107, 85}, {2, 110, 82, 60},
        {3, 85, 107, 60}, {4, 110, 57, 85}, {5, 85, 57, 110},
    };
    for (const RowCase& c : cases) {
        EXPECT_EQ(framerateRowY(c.displayOrder), c.framerateY) << c.displayOrder;
        EXPECT_EQ(clockListY(c.displayOrder), c.clockListY) << c.displayOrder;
        EXPECT_EQ(clockRowY(c.displayOrder), c.clockListY + 3) << c.displayOrder;
        EXPECT_EQ(textureSizesRowY(c.displayOrder), c.textureSizesY) << c.displayOrder;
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

TEST(ListTexts, FixedListsInBothLanguages)
{
    struct ListCase {
        const ListTexts* texts;
        int language;
        std::vector<const char*> entries;
    };
    const ListCase cases[] = {
        {infoCornerTexts, 0, {"keine", "links oben", "rechts oben", "links unten", "rechts unten"}},
        {infoCornerTexts, 1, {"no", "upper left", "upper right", "lower left", "lower right"}},
        {clockTexts, 0, {"keine", "digitale", "kl. analoge", "gr. analoge"}},
        {clockTexts, 1, {"no", "digital", "sm. analogue", "gr. analogue"}},
        {fsaaTexts, 0, {"kein", "2x", "4x", "6x", "8x"}},
        {fsaaTexts, 1, {"no", "2x", "4x", "6x", "8x"}},
    };
    for (const ListCase& c : cases) {
        const ListTexts& list = c.texts[c.language];
        ASSERT_EQ(list.count, static_cast<int32_t>(c.entries.size()));
        for (int32_t i = 0; i < list.count; ++i)
            EXPECT_STREQ(list.entries[i], c.entries[i]);
    }
}

}  // namespace
