// What the checker's window says and where it puts it: advice, summaries,
// the table in both languages, and the layout at several display scales.
#include "advice.h"
#include "report.h"
#include "report_text.h"
#include "window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

void fillResults(FileResult results[installManifestSize], FileState state)
{
    for (int i = 0; i < installManifestSize; ++i) {
        results[i] = FileResult{};
        results[i].state = state;
        for (int w = 0; w < 4; ++w)
            results[i].digest[w] = installManifest[i].expectedWords[w];
        results[i].size = 1000u * static_cast<unsigned>(i);
    }
}

int indexOf(const char* name)
{
    for (int i = 0; i < installManifestSize; ++i) {
        if (std::string(name) == installManifest[i].fileName)
            return i;
    }
    return -1;
}

size_t characters(const std::string& utf8)
{
    size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

TEST(Advice, DependsOnStateRoleAndFolder)
{
    struct Case {
        FileState state;
        const char* file;
        bool anotherFolder;
        const char* english;
    };
    const Case cases[] = {
        {FileState::ok, "Vordhaven.mpq", false, ""},
        {FileState::missing, "Vordhaven.mpq", false, "Reinstall the MOD: this file belongs to the MOD."},
        {FileState::differs, "PlugY.dll", false, "Reinstall the MOD: this file belongs to the MOD."},
        {FileState::differs, "D2client.dll", false, "Restore it from the game's installation or patch."},
        {FileState::tooLarge, "patch_d2.mpq", false, "Restore it from the game's installation or patch."},
        {FileState::notAFile, "game.exe", false, "Restore it from the game's installation or patch."},
        {FileState::unreadable, "Storm.dll", false,
         "The file cannot be read: close programs that use it, then check again."},
        {FileState::missing, "Storm.dll", true, "This is not the game folder: choose the folder that holds game.exe."},
        {FileState::differs, "Storm.dll", true, "Restore it from the game's installation or patch."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(adviceText(c.state, fileRole(c.file), c.anotherFolder, Language::english), c.english);
        const std::string german = adviceText(c.state, fileRole(c.file), c.anotherFolder, Language::german);
        EXPECT_EQ(german.empty(), c.state == FileState::ok);
        if (c.state != FileState::ok) {
            EXPECT_NE(german, c.english);
        }
    }
}

TEST(Summary, SentenceAndFolderHintFollowTheCounts)
{
    struct Case {
        int good;
        int missing;
        const char* german;
        const char* english;
        bool anotherFolder;
    };
    const Case cases[] = {
        {32, 0, "Alles in Ordnung: 32 von 32 Dateien", "All files are fine: 32 of 32", false},
        {31, 1, "1 von 32 Dateien braucht Aufmerksamkeit", "1 of 32 files needs attention", false},
        {30, 2, "2 von 32 Dateien brauchen Aufmerksamkeit", "2 of 32 files need attention", false},
        {16, 16, "16 von 32 Dateien brauchen Aufmerksamkeit", "16 of 32 files need attention", false},
        {15, 17, "17 von 32 Dateien brauchen Aufmerksamkeit", "17 of 32 files need attention", true},
        {0, 32, "32 von 32 Dateien brauchen Aufmerksamkeit", "32 of 32 files need attention", true},
    };
    for (const Case& c : cases) {
        CheckSummary summary = {};
        summary.count[static_cast<int>(FileState::ok)] = c.good;
        summary.count[static_cast<int>(FileState::missing)] = c.missing;
        EXPECT_EQ(summarySentence(summary, Language::german), c.german);
        EXPECT_EQ(summarySentence(summary, Language::english), c.english);
        EXPECT_EQ(looksLikeAnotherFolder(summary), c.anotherFolder) << c.english;
    }
}

// The columns line up in characters, whatever the states' umlauts take in
// bytes, and each file's line holds its size, digest and expected digest.
TEST(Table, ColumnsLineUpInBothLanguages)
{
    FileResult results[installManifestSize];
    fillResults(results, FileState::ok);
    results[indexOf("D2gfx.dll")].state = FileState::missing;
    results[indexOf("Storm.dll")].state = FileState::tooLarge;
    results[indexOf("Storm.dll")].size = 0x100000000ull;
    results[indexOf("Fog.dll")].state = FileState::differs;
    results[indexOf("Fog.dll")].digest[0] ^= 1;
    for (const Language language : {Language::german, Language::english}) {
        const std::string table = fileTable("C:\\Spiele\\Vordhaven", results, language);
        std::istringstream lines(table);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, language == Language::german ? "Spielordner: C:\\Spiele\\Vordhaven"
                                                      : "Game folder: C:\\Spiele\\Vordhaven");
        std::getline(lines, line);
        const size_t sizeColumn = line.find("Size");
        const size_t digestColumn = line.find("Digest");
        const size_t expectedColumn = line.find("Expected");
        const size_t stateColumn = line.find("State");
        for (int i = 0; i < installManifestSize; ++i) {
            ASSERT_TRUE(std::getline(lines, line));
            SCOPED_TRACE(line);
            const std::string name = installManifest[i].fileName;
            EXPECT_EQ(line.compare(0, name.size(), name), 0);
            const std::string expected = hexDigest(installManifest[i].expectedWords);
            EXPECT_EQ(characters(line), expectedColumn + expected.size());
            EXPECT_EQ(line.substr(line.size() - expected.size()), expected);
            const size_t shift = line.size() - characters(line);
            const std::string size = line.substr(sizeColumn + shift, digestColumn - sizeColumn);
            const FileState state = results[i].state;
            const bool known = state != FileState::missing;
            EXPECT_EQ(size.substr(0, size.find(' ')), known ? std::to_string(results[i].size) : "-");
            const std::string stateText = stateName(state, language);
            EXPECT_EQ(line.substr(stateColumn, stateText.size()), stateText);
        }
        std::getline(lines, line);
        EXPECT_EQ(line, countLine(summarize(results), language));
    }
}

TEST(Report, HeaderThenTheTable)
{
    FileResult results[installManifestSize];
    fillResults(results, FileState::ok);
    const std::string report = reportText("D:\\Spiel", "10.0.19045", results, Language::german);
    EXPECT_EQ(report, std::string(versionText) + "Windows 10.0.19045\n" +
                          "Alles in Ordnung: 32 von 32 Dateien\n" + fileTable("D:\\Spiel", results, Language::german));
    EXPECT_NE(report.find("\n32 Dateien: 32 in Ordnung\n"), std::string::npos);
}

bool overlaps(const ControlRect& a, const ControlRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// At 100 to 200 % and in a small or large window, every control lies inside
// the client area, none covers another, and each keeps its scaled height; a
// list that needs more width than the buttons widens the window.
TEST(Layout, ControlsStayInsideAndApartAtEveryScale)
{
    for (const int dpi : {96, 120, 144, 168, 192}) {
        for (const int listWidth : {0, scaledUnits(900, dpi)}) {
            int leastWidth = 0;
            int leastHeight = 0;
            minimumClientSize(dpi, listWidth, &leastWidth, &leastHeight);
            struct Size {
                int width, height;
            };
            const Size sizes[] = {{leastWidth, leastHeight}, {leastWidth * 2, leastHeight * 3 / 2}, {10, 10}};
            for (const Size& size : sizes) {
                SCOPED_TRACE(std::to_string(dpi) + " dpi, list " + std::to_string(listWidth) + ", " +
                             std::to_string(size.width) + "x" + std::to_string(size.height));
                ControlRect rects[windowControlCount];
                layoutWindow(size.width, size.height, dpi, listWidth, rects);
                const int width = std::max(size.width, leastWidth);
                const int height = std::max(size.height, leastHeight);
                for (int i = 0; i < windowControlCount; ++i) {
                    const ControlRect& r = rects[i];
                    EXPECT_GE(r.x, 0) << i;
                    EXPECT_GE(r.y, 0) << i;
                    EXPECT_LE(r.x + r.width, width) << i;
                    EXPECT_LE(r.y + r.height, height) << i;
                    EXPECT_GE(r.height, scaledUnits(18, dpi)) << i;
                    for (int j = i + 1; j < windowControlCount; ++j)
                        EXPECT_FALSE(overlaps(r, rects[j])) << i << " and " << j;
                }
                EXPECT_GE(rects[fileList].height, scaledUnits(120, dpi));
                EXPECT_GE(rects[fileList].width, listWidth);
                // The buttons keep to their edges: two at the left, two at the right.
                EXPECT_EQ(rects[copyButton].x, rects[fileList].x);
                EXPECT_EQ(rects[closeButton].x + rects[closeButton].width, rects[fileList].x + rects[fileList].width);
                EXPECT_EQ(rects[closeButton].y + rects[closeButton].height, height - scaledUnits(11, dpi));
            }
        }
    }
}

}  // namespace
