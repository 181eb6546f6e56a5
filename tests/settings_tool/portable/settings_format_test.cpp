// The settings file reader over bytes in memory.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "default_file.h"
#include "fresh_settings.h"
#include "settings.h"

namespace {

using Field = int32_t WrapperSettings::*;

// Checks the settings reader on byte strings, together with the defaults it starts from, the key
// comparison and the detection of UTF-16 files. A reader case names its bytes and the fields that
// should differ from the defaults. The test fills a record with the defaults, lets
// readSettingsData change it, and compares it field by field with freshSettings() plus those
// changes. Pointers to members let one loop set and compare fields that have different names, and
// the names here serve the failure messages.
struct NamedField {
    const char* name;
    Field field;
};

// The comparisons below see just the fields in this list. A new field of WrapperSettings has to be
// added here, or a wrong value in it goes unnoticed.
const NamedField allFields[] = {
    {"textureMemoryMb", &WrapperSettings::textureMemoryMb},
    {"palettedTexture", &WrapperSettings::palettedTexture},
    {"centered", &WrapperSettings::centered},
    {"resizableWindow", &WrapperSettings::resizableWindow},
    {"refreshIndex", &WrapperSettings::refreshIndex},
    {"desktopResolution", &WrapperSettings::desktopResolution},
    {"fsaaIndex", &WrapperSettings::fsaaIndex},
    {"confineMouse", &WrapperSettings::confineMouse},
    {"sharedTexturePalette", &WrapperSettings::sharedTexturePalette},
    {"packedPixels", &WrapperSettings::packedPixels},
    {"windowed", &WrapperSettings::windowed},
    {"directXVideos", &WrapperSettings::directXVideos},
    {"textureVideos", &WrapperSettings::textureVideos},
    {"fixedGamma", &WrapperSettings::fixedGamma},
    {"infoCorner", &WrapperSettings::infoCorner},
    {"displayOrder", &WrapperSettings::displayOrder},
    {"showFramerate", &WrapperSettings::showFramerate},
    {"clockStyle", &WrapperSettings::clockStyle},
    {"showTextureSizes", &WrapperSettings::showTextureSizes},
    {"language", &WrapperSettings::language},
};

// One expected difference from the defaults; a case without any says that its bytes must leave the
// record as it was.
struct Change {
    Field field;
    int32_t value;
};

struct ReaderCase {
    const char* what;
    // A std::string rather than a C string, so that a case can hold NUL bytes in the middle of its
    // data.
    std::string bytes;
    std::vector<Change> changes;  // every other field keeps its default
};

// The values are in the written form, not the stored one: FSAA:8 is read back as the list index 4.
// The case that uses this text lists a change for each of the twenty fields.
const std::string canonicalChanged =
    "MEM:108\r\nGL_EXT_paletted_texture:0\r\nZENTRIERT:1\r\nVERSTELLBAR:1\r\nREFRESH:29\r\nDESKTOPRES:1\r\n"
    "FSAA:8\r\nMAUSGRENZEN:1\r\nGL_EXT_shared_texture_palette:0\r\nGL_EXT_packed_pixels:0\r\nWINDOWED:1\r\n"
    "DIRECTXVIDEOS:1\r\nTEXTURVIDEOS:0\r\nFESTESGAMMA:1\r\nFPS:4\r\nANZEIGEFOLGE:5\r\nFRAMERATE:0\r\n"
    "UHRZEIT:3\r\nSTATS:1\r\nSPRACHE:1\r\n";

// Appends whole lines until the size is reached, so the result may be longer than asked by less
// than one line. It ends with a line break, which lets the caller put a key right behind it at a
// line start.
std::string manyFillerLines(size_t bytes)
{
    std::string filler;
    while (filler.size() < bytes)
        filler += "; nothing the reader knows stands on this line\r\n";
    return filler;
}

// The table is built at the first call and then kept, so the filler of 4 MB is made once. Several
// cases turn on the value having a fixed width: in "WINDOWED:\n" the LF itself is taken as the
// value, and the rest up to the next line end, here the whole TEXTURVIDEOS line, is skipped as its
// tail. With CR LF the CR is taken instead, and the LF still ends the line.
const std::vector<ReaderCase>& readerCases()
{
    // Characters below '0' count as 0 and those above '9' as 9, so MEM:-7x is 0, 7, 9 and gives
    // 79. MEM:16 with a CR behind it reads as 160 and is lowered to 108. In REFRESH the first
    // digit is limited to 2, so 5 and a CR give 20, and 99 gives 29. FSAA is halved to a list
    // index, so 3 gives 1. Digits missing at the end of the data count as 0: MEM:07 becomes 70.
    static const std::vector<ReaderCase> cases = {
        {"empty data", "", {}},
        {"canonical file of a start without a file", defaultSettingsFile, {}},
        {"canonical file with every field changed", canonicalChanged,
         {{&WrapperSettings::textureMemoryMb, 108}, {&WrapperSettings::palettedTexture, 0},
          {&WrapperSettings::centered, 1}, {&WrapperSettings::resizableWindow, 1},
          {&WrapperSettings::refreshIndex, 29}, {&WrapperSettings::desktopResolution, 1},
          {&WrapperSettings::fsaaIndex, 4}, {&WrapperSettings::confineMouse, 1},
          {&WrapperSettings::sharedTexturePalette, 0}, {&WrapperSettings::packedPixels, 0},
          {&WrapperSettings::windowed, 1}, {&WrapperSettings::directXVideos, 1},
          {&WrapperSettings::textureVideos, 0}, {&WrapperSettings::fixedGamma, 1},
          {&WrapperSettings::infoCorner, 4}, {&WrapperSettings::displayOrder, 5},
          {&WrapperSettings::showFramerate, 0}, {&WrapperSettings::clockStyle, 3},
          {&WrapperSettings::showTextureSizes, 1}, {&WrapperSettings::language, 1}}},

        {"MEM:16 takes the CR as its third digit", "MEM:16\r\n", {{&WrapperSettings::textureMemoryMb, 108}}},
        {"MEM:016", "MEM:016\r\n", {{&WrapperSettings::textureMemoryMb, 16}}},
        {"MEM:000 is raised to 2", "MEM:000\r\n", {{&WrapperSettings::textureMemoryMb, 2}}},
        {"MEM:001 is raised to 2", "MEM:001\r\n", {{&WrapperSettings::textureMemoryMb, 2}}},
        {"MEM:999 is lowered to 108", "MEM:999\r\n", {{&WrapperSettings::textureMemoryMb, 108}}},
        {"MEM:064", "MEM:064\r\n", {{&WrapperSettings::textureMemoryMb, 64}}},
        {"MEM:-7x counts the minus as 0 and the letter as 9", "MEM:-7x\r\n",
         {{&WrapperSettings::textureMemoryMb, 79}}},

        {"REFRESH:5 has its first digit limited and the CR as 0", "REFRESH:5\r\n",
         {{&WrapperSettings::refreshIndex, 20}}},
        {"REFRESH:05", "REFRESH:05\r\n", {{&WrapperSettings::refreshIndex, 5}}},
        {"REFRESH:99", "REFRESH:99\r\n", {{&WrapperSettings::refreshIndex, 29}}},

        {"FSAA:3 is the list index 1", "FSAA:3\r\n", {{&WrapperSettings::fsaaIndex, 1}}},
        {"FSAA:4", "FSAA:4\r\n", {{&WrapperSettings::fsaaIndex, 2}}},
        {"FSAA:9", "FSAA:9\r\n", {{&WrapperSettings::fsaaIndex, 4}}},
        {"FPS:7 is limited to 4", "FPS:7\r\n", {{&WrapperSettings::infoCorner, 4}}},
        {"FRAMERATE:9 is limited to 4", "FRAMERATE:9\r\n", {{&WrapperSettings::showFramerate, 4}}},
        {"ANZEIGEFOLGE:3", "ANZEIGEFOLGE:3\r\n", {{&WrapperSettings::displayOrder, 3}}},
        {"ANZEIGEFOLGE:7 is limited to the last row layout", "ANZEIGEFOLGE:7\r\n",
         {{&WrapperSettings::displayOrder, 5}}},
        {"ANZEIGEFOLGE:9", "ANZEIGEFOLGE:9\r\n", {{&WrapperSettings::displayOrder, 5}}},
        {"UHRZEIT:5 is kept", "UHRZEIT:5\r\n", {{&WrapperSettings::clockStyle, 5}}},
        {"SPRACHE:7 is kept", "SPRACHE:7\r\n", {{&WrapperSettings::language, 7}}},

        {"WINDOWED:x counts as 9", "WINDOWED:x\r\n", {{&WrapperSettings::windowed, 9}}},
        {"a byte above 0x7F counts as 9", "WINDOWED:\xFC\r\n", {{&WrapperSettings::windowed, 9}}},
        {"a blank before the value counts as 0", "WINDOWED: 1\r\n", {}},
        {"a NUL byte counts as 0", std::string("DESKTOPRES:\0\r\nSTATS:1\r\n", sizeof "DESKTOPRES:\0\r\nSTATS:1\r\n" - 1),
         {{&WrapperSettings::showTextureSizes, 1}}},
        {"a key in lower case is not known", "windowed:1\r\n", {}},
        {"a key after a blank is not known", " WINDOWED:1\r\n", {}},
        {"a byte-order mark hides the first key, not the next", "\xEF\xBB\xBFWINDOWED:1\r\nSTATS:1\r\n",
         {{&WrapperSettings::showTextureSizes, 1}}},
        {"unknown lines are passed over", "[pixbridge]\r\nwidth=800\r\nSTATS:1\r\n",
         {{&WrapperSettings::showTextureSizes, 1}}},
        {"text after the value is ignored", "WINDOWED:1 = window mode\r\nSTATS:1\r\n",
         {{&WrapperSettings::windowed, 1}, {&WrapperSettings::showTextureSizes, 1}}},
        {"the last line of a key wins", "WINDOWED:1\r\nWINDOWED:0\r\n", {}},
        {"blank lines of every kind are skipped", "\r\n\n\r\r\nWINDOWED:1\n\n\nSTATS:1",
         {{&WrapperSettings::windowed, 1}, {&WrapperSettings::showTextureSizes, 1}}},

        {"8BITTEXTURE after GL_EXT_paletted_texture wins",
         "GL_EXT_paletted_texture:0\r\n8BITTEXTURE:1\r\n", {}},
        {"GL_EXT_paletted_texture after both others wins",
         "8BITTEXTURE:1\r\nGL_EXT_palettized_textures:1\r\nGL_EXT_paletted_texture:0\r\n",
         {{&WrapperSettings::palettedTexture, 0}}},
        {"GL_EXT_palettized_textures alone", "GL_EXT_palettized_textures:0\r\n",
         {{&WrapperSettings::palettedTexture, 0}}},

        {"lone LF line ends", "WINDOWED:1\nSTATS:1\nFPS:2\n",
         {{&WrapperSettings::windowed, 1}, {&WrapperSettings::showTextureSizes, 1},
          {&WrapperSettings::infoCorner, 2}}},
        {"lone CR line ends", "WINDOWED:1\rSTATS:1\rFPS:2\r",
         {{&WrapperSettings::windowed, 1}, {&WrapperSettings::showTextureSizes, 1},
          {&WrapperSettings::infoCorner, 2}}},
        {"after a lone LF a key without its value swallows the next line", "WINDOWED:\nTEXTURVIDEOS:0\nSTATS:1\n",
         {{&WrapperSettings::showTextureSizes, 1}}},
        {"after a lone CR a short value swallows the next line", "MEM:16\rTEXTURVIDEOS:0\rSTATS:1\r",
         {{&WrapperSettings::textureMemoryMb, 108}, {&WrapperSettings::showTextureSizes, 1}}},
        {"with CR LF a key without its value keeps the next line", "WINDOWED:\r\nTEXTURVIDEOS:0\r\n",
         {{&WrapperSettings::textureVideos, 0}}},

        {"a value cut off by the end counts as 0", "STATS:1\r\nMEM:07", {{&WrapperSettings::textureMemoryMb, 70},
                                                                       {&WrapperSettings::showTextureSizes, 1}}},
        {"a key at the very end has the value 0", "TEXTURVIDEOS:", {{&WrapperSettings::textureVideos, 0}}},
        {"REFRESH:2 at the very end", "REFRESH:2", {{&WrapperSettings::refreshIndex, 20}}},
        {"a key cut off by the end does not match", "TEXTURVIDEO", {}},
        {"a value without a line end", "WINDOWED:1", {{&WrapperSettings::windowed, 1}}},

        {"a file larger than any real one", manyFillerLines(4 << 20) + "STATS:1\r\nMEM:032",
         {{&WrapperSettings::showTextureSizes, 1}, {&WrapperSettings::textureMemoryMb, 32}}},
    };
    return cases;
}

TEST(ReadSettingsData, FillsTheRecordFromTheBytes)
{
    for (const ReaderCase& c : readerCases()) {
        // An exact-size heap copy, so the sanitizer sees any read past the end.
        std::vector<unsigned char> data(c.bytes.begin(), c.bytes.end());
        // Zeroed first because setDefaultSettings leaves the language alone; the expected record
        // has language 0.
        struct WrapperSettings record = {};
        setDefaultSettings(&record);
        // Empty data is passed as a null pointer with size 0, which the reader has to accept
        // without touching the record.
        readSettingsData(data.empty() ? nullptr : data.data(), data.size(), &record);

        struct WrapperSettings expected = freshSettings();
        for (const Change& change : c.changes)
            expected.*change.field = change.value;
        // Goes through the whole field list, not just the changed ones, so a value that lands in
        // the wrong field fails too.
        for (const NamedField& f : allFields)
            EXPECT_EQ(record.*f.field, expected.*f.field) << c.what << ": " << f.name;
    }
}

TEST(ReadSettingsData, EveryRefreshIndexUpTo29SurvivesTheCanonicalForm)
{
    // 29 is the largest index the reader can return, since it limits the first digit to 2.
    for (int32_t index = 0; index <= 29; ++index) {
        // Both digits are written even for small numbers: 7 becomes "07". A single digit would
        // make the reader take the CR as the second one.
        std::string line = "REFRESH:" + std::to_string(index / 10) + std::to_string(index % 10) + "\r\n";
        struct WrapperSettings record = freshSettings();
        readSettingsData(reinterpret_cast<unsigned char*>(&line[0]), line.size(), &record);
        EXPECT_EQ(record.refreshIndex, index);
    }
}

TEST(SetDefaultSettings, KeepsTheLanguage)
{
    struct WrapperSettings record = {};
    // Differs from the 0 of a fresh record, so a reset of the language would show.
    record.language = 1;
    // This and the memory size are moved off their defaults to prove that the call really resets
    // the other fields.
    record.windowed = 1;
    record.textureMemoryMb = 99;
    setDefaultSettings(&record);
    struct WrapperSettings expected = freshSettings();
    expected.language = 1;
    for (const NamedField& f : allFields)
        EXPECT_EQ(record.*f.field, expected.*f.field) << f.name;
}

TEST(KeyMatches, ComparesExactBytesAtTheStart)
{
    struct KeyCase {
        const char* data;
        const char* key;
        int expected;
    };
    // The key has to be a prefix of the data, which may go on after it. Data shorter than the key
    // fails at its terminator: "ME" differs from "MEM:" at the third byte. An empty key has
    // nothing to compare and matches.
    const KeyCase cases[] = {
        {"MEM:016", "MEM:", 1},
        {"MEM:", "MEM:", 1},
        {"mem:016", "MEM:", 0},
        {" MEM:016", "MEM:", 0},
        {"MEMO:016", "MEM:", 0},
        {"ME", "MEM:", 0},
        {"anything", "", 1},
    };
    for (const KeyCase& c : cases)
        EXPECT_EQ(keyMatches(reinterpret_cast<const unsigned char*>(c.data), c.key), c.expected)
            << c.data << " / " << c.key;
    // A null pointer on either side counts as no match.
    EXPECT_EQ(keyMatches(nullptr, "MEM:"), 0);
    EXPECT_EQ(keyMatches(reinterpret_cast<const unsigned char*>("MEM:"), nullptr), 0);
}

// The comparison ends at the first differing byte and reads nothing after it.
TEST(KeyMatches, StopsAtTheFirstDifference)
{
    // Three bytes on the heap without a terminator. The X differs from the M of the key at index
    // 2, so a comparison that went on would read past the end, where a sanitizer reports it.
    std::vector<unsigned char> data = {'M', 'E', 'X'};
    EXPECT_EQ(keyMatches(data.data(), "MEM:LONGER_THAN_THE_DATA"), 0);
}

// An editor's "Unicode" is UTF-16 with a byte-order mark; such a file holds
// no key the reader finds, and counts as one that could not be read.
TEST(IsUtf16Text, SeesEitherByteOrderMark)
{
    struct Case {
        const char* what;
        std::string bytes;
        bool utf16;
    };
    // The first two cases give their length because they contain a zero byte, as UTF-16 text of
    // plain letters does. A mark takes two bytes, so a lone FF is not enough, and the three-byte
    // UTF-8 mark is a different one.
    const Case cases[] = {
        {"little-endian mark", std::string("\xFF\xFEM\0", 4), true},
        {"big-endian mark", std::string("\xFE\xFF\0M", 4), true},
        {"the mark alone", "\xFF\xFE", true},
        {"ANSI text", "MEM:032\r\n", false},
        {"UTF-8 mark", "\xEF\xBB\xBFMEM:032\r\n", false},
        {"one byte of a mark", "\xFF", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(c.bytes.data());
        // The size goes along with the pointer, so that data of one byte or none can be told apart
        // from a full mark.
        EXPECT_EQ(c.utf16, isUtf16Text(bytes, c.bytes.size())) << c.what;
    }
}

}  // namespace
