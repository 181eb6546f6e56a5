// The canonical text of pixbridge.ini as the writer forms it.
#include "settings_canonical.h"

#include "default_file.h"
#include "fresh_settings.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Checks the writer of the settings text: the form of each value, the fixed total length, and the
// test that recognises a whole text. Most tests start from freshSettings(), change some fields,
// and pass the record through format, which returns the text as a string. valueOf then cuts one
// value out of it by its key. Values keep a fixed width even when they are out of range, so keys
// and line breaks stay at the same offsets, which isCanonicalText can rely on.
std::string format(const struct WrapperSettings& values)
{
    char text[canonicalTextSize + 1];
    formatCanonicalText(values, text);
    // The length is given because a value character can be a zero byte, which would otherwise end
    // the string early.
    return std::string(text, canonicalTextSize);
}

// The value characters that follow key on its line.
std::string valueOf(const std::string& text, const std::string& key)
{
    // The line break in front ties the key to a line start. The first line has none, so a failed
    // search is taken to mean that line: for MEM: the value starts at 4. Another key must
    // therefore be present in the text.
    size_t start = text.find("\r\n" + key);
    start = start == std::string::npos ? key.size() : start + 2 + key.size();
    return text.substr(start, text.find("\r\n", start) - start);
}

TEST(CanonicalText, DefaultsGiveTheTwentyLinesOfAFreshFile)
{
    const std::string expected = defaultSettingsFile;
    ASSERT_EQ(297u, expected.size());
    char text[canonicalTextSize + 1];
    formatCanonicalText(freshSettings(), text);
    // Built without a length, so this also needs the terminator to follow the last line directly.
    EXPECT_EQ(expected, std::string(text));
}

TEST(CanonicalText, ValuesTakeTheirFixedForms)
{
    struct Case {
        const char* what;
        int32_t WrapperSettings::*field;
        int32_t value;
        const char* key;
        const char* written;
    };
    // Without a selection, -1 is added to the digit '0' and gives '/', the character before it.
    // FSAA stores twice the index, so 2 is written as 4, and -1 becomes '0' - 2, which is '.'.
    const Case cases[] = {
        {"memory 8", &WrapperSettings::textureMemoryMb, 8, "MEM:", "008"},
        {"memory 64", &WrapperSettings::textureMemoryMb, 64, "MEM:", "064"},
        {"memory 108", &WrapperSettings::textureMemoryMb, 108, "MEM:", "108"},
        {"refresh 7", &WrapperSettings::refreshIndex, 7, "REFRESH:", "07"},
        {"refresh 29", &WrapperSettings::refreshIndex, 29, "REFRESH:", "29"},
        {"refresh 37", &WrapperSettings::refreshIndex, 37, "REFRESH:", "37"},
        {"refresh without selection", &WrapperSettings::refreshIndex, -1, "REFRESH:", "0/"},
        {"fsaa 4x", &WrapperSettings::fsaaIndex, 2, "FSAA:", "4"},
        {"fsaa 8x", &WrapperSettings::fsaaIndex, 4, "FSAA:", "8"},
        {"fsaa without selection", &WrapperSettings::fsaaIndex, -1, "FSAA:", "."},
        {"corner without selection", &WrapperSettings::infoCorner, -1, "FPS:", "/"},
        {"corner lower right", &WrapperSettings::infoCorner, 4, "FPS:", "4"},
        {"clock without selection", &WrapperSettings::clockStyle, -1, "UHRZEIT:", "/"},
        {"clock large analogue", &WrapperSettings::clockStyle, 3, "UHRZEIT:", "3"},
        {"order 5", &WrapperSettings::displayOrder, 5, "ANZEIGEFOLGE:", "5"},
        {"language kept as stored", &WrapperSettings::language, 7, "SPRACHE:", "7"},
        {"window mode on", &WrapperSettings::windowed, 1, "WINDOWED:", "1"},
        {"paletted off", &WrapperSettings::palettedTexture, 0, "GL_EXT_paletted_texture:", "0"},
        {"framerate off", &WrapperSettings::showFramerate, 0, "FRAMERATE:", "0"},
    };
    for (const Case& c : cases) {
        struct WrapperSettings values = freshSettings();
        values.*c.field = c.value;
        const std::string text = format(values);
        EXPECT_EQ(c.written, valueOf(text, c.key)) << c.what;
        EXPECT_EQ(canonicalTextSize, text.size()) << c.what;
    }
}

TEST(CanonicalText, OnlyTheChangedLineDiffers)
{
    struct WrapperSettings values = freshSettings();
    values.windowed = 1;
    values.fsaaIndex = 2;
    std::string expected = format(freshSettings());
    // The replacement has the same length as the original, so the rest of the text keeps its
    // place.
    expected.replace(expected.find("WINDOWED:0"), 10, "WINDOWED:1");
    expected.replace(expected.find("FSAA:0"), 6, "FSAA:4");
    EXPECT_EQ(expected, format(values));
}

TEST(CanonicalText, ExtremeValuesStayInsideTheTextWithoutOverflow)
{
    struct WrapperSettings values = freshSettings();
    values.textureMemoryMb = INT32_MIN;
    values.refreshIndex = INT32_MAX;
    // Doubling this index, or adding '0' to it, does not fit in int32_t.
    values.fsaaIndex = INT32_MAX;
    values.language = INT32_MIN;
    const std::string text = format(values);
    EXPECT_EQ(canonicalTextSize, text.size());
    EXPECT_EQ(0u, text.find("MEM:"));
    // The last line takes 11 bytes: 8 for the key, 1 for the value and 2 for the line break.
    EXPECT_EQ("SPRACHE:", text.substr(text.size() - 11, 8));
    EXPECT_EQ("\r\n", text.substr(text.size() - 2));
}

// A temporary file is put back at start only when a save wrote it whole.
TEST(CanonicalText, OnlyAWholeCanonicalTextCountsAsComplete)
{
    const std::string whole = format(freshSettings());
    struct WrapperSettings odd = freshSettings();
    odd.clockStyle = -1;
    // Added to '0', this gives the zero byte that the second case needs.
    odd.language = -'0';
    struct Case {
        const char* what;
        std::string text;
        bool complete;
    };
    // In the fresh text MEM:016 fills bytes 0 to 6, so byte 7 is the CR that one case overwrites.
    // The first two lines take 9 + 27 = 36 bytes, which is where the swapped case continues.
    const Case cases[] = {
        {"a fresh file", whole, true},
        {"odd value characters, a zero byte among them", format(odd), true},
        {"cut short by one byte", whole.substr(0, whole.size() - 1), false},
        {"one byte longer", whole + "x", false},
        {"empty", "", false},
        {"a line break missing", whole.substr(0, 7) + "x" + whole.substr(8), false},
        {"a key changed", "MEN" + whole.substr(3), false},
        {"two lines swapped, same size", "GL_EXT_paletted_texture:1\r\nMEM:016\r\n" + whole.substr(36), false},
    };
    for (const Case& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.text.data());
        EXPECT_EQ(c.complete, isCanonicalText(bytes, c.text.size())) << c.what;
    }
}

}  // namespace
