// What the checker's window says and where it puts it: advice, summaries,
// the table in both languages, and the layout at several display scales.
#include "advice.h"
#include "report.h"
#include "report_text.h"
#include "window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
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
        const char* german;
    };
    const Case cases[] = {
        {FileState::ok, "Vordhaven.mpq", false, "", ""},
        {FileState::missing, "Vordhaven.mpq", false, "Reinstall the MOD: this file belongs to the MOD.",
         "Den MOD neu installieren \xe2\x80\x93 die Datei geh\xc3\xb6rt zum MOD."},
        {FileState::differs, "PlugY.dll", false, "Reinstall the MOD: this file belongs to the MOD.",
         "Den MOD neu installieren \xe2\x80\x93 die Datei geh\xc3\xb6rt zum MOD."},
        {FileState::differs, "D2client.dll", false, "Restore it from the game's installation or patch.",
         "Aus der Installation oder dem Patch des Spiels wiederherstellen."},
        {FileState::tooLarge, "patch_d2.mpq", false, "Restore it from the game's installation or patch.",
         "Aus der Installation oder dem Patch des Spiels wiederherstellen."},
        {FileState::notAFile, "game.exe", false, "Restore it from the game's installation or patch.",
         "Aus der Installation oder dem Patch des Spiels wiederherstellen."},
        {FileState::unreadable, "Storm.dll", false, "Close programs that use the file, then check again.",
         "Programme schlie\xc3\x9f" "en, die die Datei benutzen, und erneut pr\xc3\xbc" "fen."},
        // In another folder the summary says so once; a missing file adds nothing.
        {FileState::missing, "Storm.dll", true, "", ""},
        {FileState::differs, "Storm.dll", true, "Restore it from the game's installation or patch.",
         "Aus der Installation oder dem Patch des Spiels wiederherstellen."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        EXPECT_EQ(adviceText(c.state, fileRole(c.file), c.anotherFolder, Language::english), c.english);
        EXPECT_EQ(adviceText(c.state, fileRole(c.file), c.anotherFolder, Language::german), c.german);
    }
}

// The one rule for another folder: more than half of the files missing.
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
        {31, 1, "1 von 32 Dateien fehlt oder ist ver\xc3\xa4ndert", "1 of 32 files needs attention", false},
        {30, 2, "2 von 32 Dateien fehlen oder sind ver\xc3\xa4ndert", "2 of 32 files need attention", false},
        {16, 16, "16 von 32 Dateien fehlen oder sind ver\xc3\xa4ndert", "16 of 32 files need attention", false},
        {15, 17, "Das ist nicht der Spielordner: 17 von 32 Dateien fehlen",
         "This is not the game folder: 17 of 32 files are missing", true},
        {0, 32, "Das ist nicht der Spielordner: 32 von 32 Dateien fehlen",
         "This is not the game folder: 32 of 32 files are missing", true},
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

// A reader's count line names each state in the count's number; the
// console's keeps the names scripts match.
TEST(CountLine, NamesEachStateInTheCountsNumber)
{
    struct Case {
        int count[fileStateCount];
        const char* german;
        const char* english;
        const char* console;
    };
    const Case cases[] = {
        {{30, 1, 1, 0, 0, 0}, "32 Dateien: 30 in Ordnung, 1 fehlt, 1 weicht ab", "32 files: 30 ok, 1 missing, 1 differs",
         "32 files: 30 ok, 1 missing, 1 differs"},
        {{26, 2, 2, 2, 0, 0}, "32 Dateien: 26 in Ordnung, 2 fehlen, 2 weichen ab, 2 keine Dateien",
         "32 files: 26 ok, 2 missing, 2 differ, 2 not files", "32 files: 26 ok, 2 missing, 2 differs, 2 not a file"},
        {{0, 32, 0, 0, 0, 0}, "32 Dateien: 32 fehlen", "32 files: 32 missing", "32 files: 32 missing"},
    };
    for (const Case& c : cases) {
        CheckSummary summary;
        memcpy(summary.count, c.count, sizeof summary.count);
        EXPECT_EQ(countLine(summary, Language::german), c.german);
        EXPECT_EQ(countLine(summary, Language::english), c.english);
        EXPECT_EQ(summaryLine(summary), c.console);
    }
}

struct TableWords {
    Language language;
    const char* folderLine;
    std::vector<std::string> header;
};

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
    const TableWords languages[] = {
        {Language::german, "Spielordner: C:\\Spiele\\Vordhaven",
         {"Datei", "Zustand", "Gr\xc3\xb6\xc3\x9f" "e", "Pr\xc3\xbc" "fsumme", "Erwartet"}},
        {Language::english, "Game folder: C:\\Spiele\\Vordhaven", {"File", "State", "Size", "Digest", "Expected"}},
    };
    for (const TableWords& words : languages) {
        const std::string table = fileTable("C:\\Spiele\\Vordhaven", results, words.language);
        std::istringstream lines(table);
        std::string line;
        std::getline(lines, line);
        EXPECT_EQ(line, words.folderLine);
        std::getline(lines, line);
        // Where each header word begins, in characters.
        std::vector<size_t> columns;
        for (const std::string& word : words.header) {
            const size_t at = line.find(word);
            ASSERT_NE(at, std::string::npos) << line;
            columns.push_back(characters(line.substr(0, at)));
        }
        const size_t stateColumn = columns[1], sizeColumn = columns[2], digestColumn = columns[3];
        const size_t expectedColumn = columns[4];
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
            const std::string stateText = stateName(state, words.language);
            EXPECT_EQ(line.substr(stateColumn, stateText.size()), stateText);
        }
        EXPECT_FALSE(std::getline(lines, line)) << "after the files: " << line;
    }
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

const char copyPath[] = "C:\\Users\\Spieler\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Spiel\\Fog.dll";

// The console's table stays as scripts read it: the English header, the rows
// and the count with the names of --json. Only the lines a player needs come
// between the rows and the count: another folder, copies in the VirtualStore.
TEST(Table, TheConsolesTableKeepsItsEnglishHeaderAndCount)
{
    struct Case {
        const char* name;
        FileState most;
        bool copy;
        std::vector<std::string> between;
        const char* count;
    };
    const Case cases[] = {
        {"intact", FileState::ok, false, {}, "32 files: 32 ok"},
        {"another folder", FileState::missing, false,
         {"This is not the game folder: 32 of 32 files are missing. Name the folder that holds game.exe."},
         "32 files: 32 missing"},
        {"a copy in the VirtualStore", FileState::ok, true,
         {std::string("Fog.dll: ok. The game reads the copy ") + copyPath + " in the VirtualStore instead: delete that copy."},
         "32 files: 32 ok"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileResult results[installManifestSize];
        fillResults(results, c.most);
        std::string copies[installManifestSize];
        if (c.copy)
            copies[indexOf("Fog.dll")] = copyPath;
        const std::vector<std::string> lines = linesOf(tableReport("C:\\Spiel", results, copies));
        const std::vector<std::string> table = linesOf(fileTable("C:\\Spiel", results, Language::english));
        ASSERT_EQ(lines.size(), table.size() + c.between.size() + 1);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + table.size()), table);
        EXPECT_EQ(table[1], "File             State        Size       Digest                            Expected");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + table.size(), lines.end() - 1), c.between);
        EXPECT_EQ(lines.back(), c.count);
    }
}

// The copied report: the header, the files that need attention with what to
// do, in the report's language, then the whole table and the count.
TEST(Report, HeaderThenTheFilesThatNeedAttentionThenTheTable)
{
    struct Case {
        const char* name;
        Language language;
        bool anotherFolder;
        std::vector<std::string> head;
    };
    const std::string version = std::string(versionText).substr(0, strlen(versionText) - 1);
    const Case cases[] = {
        {"German", Language::german, false,
         {version, "Windows 10.0.19045", "2 von 32 Dateien fehlen oder sind ver\xc3\xa4ndert", "",
          "D2gfx.dll: fehlt. Aus der Installation oder dem Patch des Spiels wiederherstellen.",
          "Fog.dll: in Ordnung. Das Spiel liest stattdessen die Kopie " + std::string(copyPath)
              + " im VirtualStore \xe2\x80\x93 diese Kopie l\xc3\xb6schen.",
          "Vordhaven.mpq: weicht ab. Den MOD neu installieren \xe2\x80\x93 die Datei geh\xc3\xb6rt zum MOD.", ""}},
        {"English", Language::english, false,
         {version, "Windows 10.0.19045", "2 of 32 files need attention", "",
          "D2gfx.dll: missing. Restore it from the game's installation or patch.",
          "Fog.dll: ok. The game reads the copy " + std::string(copyPath) + " in the VirtualStore instead: delete that copy.",
          "Vordhaven.mpq: differs. Reinstall the MOD: this file belongs to the MOD.", ""}},
        {"another folder", Language::english, true,
         {version, "Windows 10.0.19045", "This is not the game folder: 32 of 32 files are missing",
          "Use \xe2\x80\x9c" "Choose folder\xe2\x80\xa6\xe2\x80\x9d to pick the folder that holds game.exe.", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileResult results[installManifestSize];
        std::string copies[installManifestSize];
        fillResults(results, c.anotherFolder ? FileState::missing : FileState::ok);
        if (!c.anotherFolder) {
            results[indexOf("D2gfx.dll")].state = FileState::missing;
            results[indexOf("Vordhaven.mpq")].state = FileState::differs;
            copies[indexOf("Fog.dll")] = copyPath;
        }
        std::vector<std::string> expected = c.head;
        if (c.anotherFolder) {
            // One line per file, with no advice of its own.
            for (int i = 0; i < installManifestSize; ++i)
                expected.push_back(std::string(installManifest[i].fileName) + ": missing");
            expected.push_back("");
        }
        for (const std::string& line : linesOf(fileTable("D:\\Spiel", results, c.language)))
            expected.push_back(line);
        expected.push_back(countLine(summarize(results), c.language));
        EXPECT_EQ(linesOf(reportText("D:\\Spiel", "10.0.19045", results, copies, c.language)), expected);
    }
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
