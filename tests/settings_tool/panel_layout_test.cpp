// The panel's portable tables: row layouts, list texts, refresh count.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "panel_layout.h"

namespace {

// Checks the panel's row positions, list texts and refresh count against numbers and strings
// written out here. Most tests walk a table of cases and name the failing one in the message. The
// refresh tests use two related rules: entry k of the list reads 60 + 5k, and the count says how
// many entries the display modes allow. That count is carried from one mode to the next, so
// countAfterModes feeds a whole list through before the result is compared.
TEST(RowLayout, PlacesTheThreeRowsOfEachOrder)
{
    struct RowCase {
        int32_t displayOrder;
        int32_t framerateY;
        int32_t clockListY;
        int32_t textureSizesY;
    };
    // The rows lie at 60, 85 and 110. The list of the clock row stands 3 higher than the row
    // itself, hence 57, 82 and 107 in the third column.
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
        // Each row number sets its own bit, so 1, 2 and 3 together give 2 | 4 | 8 = 0xE. A
        // repeated number leaves a bit out, and a 0 sets bit 0; both miss 0xE.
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
    // Entry k is 60 + 5k: 7 gives 95, 28 gives 200, and 187 gives 995, the last step that still
    // fits three digits.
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
        // Must stop the test on a mismatch, because the loop below indexes the expected entries by
        // the list's own count.
        ASSERT_EQ(list.count, static_cast<int32_t>(c.entries.size()));
        for (int32_t i = 0; i < list.count; ++i)
            EXPECT_STREQ(list.entries[i], c.entries[i]);
    }
}

// Starts from one entry, the count without any mode, and hands each result to the next call, so
// the order of the frequencies matters.
int32_t countAfterModes(const std::vector<uint32_t>& frequencies)
{
    int32_t count = 1;
    for (uint32_t f : frequencies)
        count = refreshCountAfterMode(count, f);
    return count;
}

TEST(RefreshCount, FollowsThe800x600ModesInTheirOrder)
{
    struct CountCase {
        const char* what;
        std::vector<uint32_t> frequencies;
        int32_t count;
    };
    // A rate between two steps is rounded up: 72 Hz counts as 75, which gives 60, 65, 70 and 75,
    // so 4 entries. 55 Hz lies one step under 60 and gives 0, and lower rates stay at 0. The
    // frequencies 0 and 1 leave the count as it was.
    const CountCase cases[] = {
        {"no mode", {}, 1},
        {"60 Hz", {60}, 1},
        {"72 Hz", {72}, 4},
        {"75 Hz", {75}, 4},
        {"85 Hz", {85}, 6},
        {"100 Hz", {100}, 9},
        {"120 Hz", {120}, 13},
        {"200 Hz", {200}, 29},
        {"rising rates, the last decides", {60, 72, 75, 85}, 6},
        {"falling rates, the last decides", {85, 75, 72, 60}, 1},
        {"hardware default 0 and 1 are passed over", {85, 0, 1}, 6},
        {"51 Hz leaves auto alone", {51}, 0},
        {"55 Hz leaves auto alone", {55}, 0},
        {"50 Hz never goes negative", {50}, 0},
        {"2 Hz never goes negative", {2}, 0},
        {"1 Hz once the count is 0", {51, 1}, 0},
        {"0 Hz once the count is 0", {51, 0}, 0},
        {"201 Hz stops at 200", {201}, 29},
        {"240 Hz stops at 200", {240}, 29},
        {"1000 Hz stops at 200", {1000}, 29},
        {"the largest frequency stops at 200", {0xFFFFFFFFu}, 29},
        {"240 Hz, then 60 Hz: the last decides", {240, 60}, 1},
    };
    for (const CountCase& c : cases) {
        const int32_t count = countAfterModes(c.frequencies);
        EXPECT_EQ(count, c.count) << c.what;
        EXPECT_GE(count, 0) << c.what;
        EXPECT_LE(count, largestRefreshRateCount) << c.what;
    }
}

}  // namespace
