// What the checker's window says and where it puts it: advice, summaries,
// the table in both languages, and the layout at several display scales.
#include "advice.h"
#include "report.h"
#include "report_text.h"
#include "version_text.h"
#include "window_layout.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Gives all results one state with a digest equal to the manifest's expected one, whatever that
// state is. A test that wants a wrong digest in a row has to alter it itself, as the Table test
// does for Fog.dll.
void fillResults(FileResult results[installManifestSize], FileState state)
{
    for (int i = 0; i < installManifestSize; ++i) {
        // Starting from FileResult{} also resets the copy's fields, so a file has a copy in the
        // VirtualStore only after copyFog has set one.
        results[i] = FileResult{};
        results[i].state = state;
        for (int w = 0; w < 4; ++w)
            results[i].digest[w] = installManifest[i].expectedWords[w];
        // Sizes differ from row to row (0, 1000, 2000, ...), so a table that printed another
        // file's size would be caught. Size 0 for the first file is a real size, to be printed as
        // "0" and not as "-".
        results[i].size = 1000u * static_cast<unsigned>(i);
    }
}

// Finds a file by its exact name, upper and lower case included. The tests use the result as an
// array index without looking for -1, so a name passed here has to be in the manifest.
int indexOf(const char* name)
{
    for (int i = 0; i < installManifestSize; ++i) {
        if (std::string(name) == installManifest[i].fileName)
            return i;
    }
    return -1;
}

// Counts characters by skipping UTF-8 continuation bytes, whose top two bits are 10. The German
// header word for size takes seven bytes, two each for the o umlaut and the sharp s, and counts as
// 5.
size_t characters(const std::string& utf8)
{
    size_t count = 0;
    for (const char c : utf8)
        count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return count;
}

// What a player is told to do about a file, in both languages.
struct Words {
    const char* english;
    const char* german;
};

// The empty strings stand for no advice at all; inWords passes them on like other words, so the
// tests need no special case for files that are fine.
const Words nothing = {"", ""};
const Words reinstall = {"Reinstall the MOD: this file belongs to the MOD.",
                         "Installiere den MOD neu \xe2\x80\x93 die Datei geh\xc3\xb6rt zum MOD."};
const Words restore = {"Restore it from the game's installation or patch.",
                       "Stelle die Datei aus der Installation oder dem Patch des Spiels wieder her."};
// The literal is split after \x9f and \xbc because a hex escape takes in all hex digits that
// follow it: the "e" and "f" of the German words would otherwise become part of the number. The
// "C" of "Choose" below is cut off for the same reason.
const Words closePrograms = {"Close programs that use the file, then check again.",
                             "Schlie\xc3\x9f" "e die Programme, die die Datei benutzen, und pr\xc3\xbc" "fe erneut."};
const Words chooseFolder = {
    "Use \xe2\x80\x9c" "Choose folder\xe2\x80\xa6\xe2\x80\x9d to pick the folder that holds game.exe.",
    "Gib mit \xe2\x80\x9eOrdner w\xc3\xa4hlen\xe2\x80\xa6\xe2\x80\x9c den Ordner an, in dem game.exe liegt."};

// A language other than German gets the English words.
const char* inWords(const Words& words, Language language)
{
    return language == Language::german ? words.german : words.english;
}

TEST(Advice, DependsOnStateRoleAndFolder)
{
    // The advice is held by reference to the constants above, so the expected words are written
    // down once for both languages and shared with the Copies and Report tests.
    struct Case {
        FileState state;
        const char* file;
        bool anotherFolder;
        const Words& advice;
    };
    // The file's name matters only through fileRole: Vordhaven.mpq and PlugY.dll lead to
    // reinstalling the MOD, the game's own files to restoring them. The state can outweigh that:
    // Storm.dll is to be restored when it differs, but when it is unreadable the advice is to
    // close programs.
    const Case cases[] = {
        {FileState::ok, "Vordhaven.mpq", false, nothing},
        {FileState::missing, "Vordhaven.mpq", false, reinstall},
        {FileState::differs, "PlugY.dll", false, reinstall},
        {FileState::differs, "D2client.dll", false, restore},
        {FileState::tooLarge, "patch_d2.mpq", false, restore},
        {FileState::notAFile, "game.exe", false, restore},
        {FileState::unreadable, "Storm.dll", false, closePrograms},
        // In another folder the summary says so once; a missing file adds nothing.
        {FileState::missing, "Storm.dll", true, nothing},
        {FileState::differs, "Storm.dll", true, restore},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        for (const Language language : {Language::english, Language::german})
            EXPECT_EQ(adviceText(c.state, fileRole(c.file), c.anotherFolder, language), inWords(c.advice, language));
    }
}

// The one rule for another folder: more than half of the files missing. The
// summary fits every state a file can be in, not only missing or changed.
TEST(Summary, SentenceAndFolderHintFollowTheCounts)
{
    // The fields good and missing add up to 32 in each case, the size of the manifest. The
    // sentences hold that number as text, so a manifest of another size needs new expected words
    // here and in the tests below.
    struct Case {
        int good;
        int missing;
        const char* german;
        const char* english;
        bool anotherFolder;
    };
    // The pair 16 and 17 marks the limit: 16 missing of 32 is exactly half and still gives the
    // plain sentence, 17 is more than half and turns it into the one about the wrong folder. The
    // case with one file pins the singular verb in both languages, "erfordert" and "needs".
    const Case cases[] = {
        {32, 0, "Alles in Ordnung: 32 von 32 Dateien", "All files are fine: 32 of 32", false},
        {31, 1, "1 von 32 Dateien erfordert Aufmerksamkeit", "1 of 32 files needs attention", false},
        {30, 2, "2 von 32 Dateien erfordern Aufmerksamkeit", "2 of 32 files need attention", false},
        {16, 16, "16 von 32 Dateien erfordern Aufmerksamkeit", "16 of 32 files need attention", false},
        {15, 17, "Das ist nicht der Spielordner: 17 von 32 Dateien fehlen",
         "This is not the game folder: 17 of 32 files are missing", true},
        {0, 32, "Das ist nicht der Spielordner: 32 von 32 Dateien fehlen",
         "This is not the game folder: 32 of 32 files are missing", true},
    };
    for (const Case& c : cases) {
        // The other states' counts have to be zero, as the sentence is worked out from the counts;
        // a FileState's value is its index in the array.
        CheckSummary summary = {};
        summary.count[static_cast<int>(FileState::ok)] = c.good;
        summary.count[static_cast<int>(FileState::missing)] = c.missing;
        EXPECT_EQ(summarySentence(summary, Language::german), c.german);
        EXPECT_EQ(summarySentence(summary, Language::english), c.english);
        EXPECT_EQ(looksLikeAnotherFolder(summary), c.anotherFolder) << c.english;
    }
}

// A reader's count line names each state in the count's number, as it reads
// aloud; the console's keeps the names scripts match.
TEST(CountLine, NamesEachStateInTheCountsNumber)
{
    // The counts stand in the order of FileState: ok, missing, differs, not a file, too large,
    // unreadable. A new or moved state shifts these rows, so they have to change with the
    // enumeration.
    struct Case {
        int count[fileStateCount];
        const char* german;
        const char* english;
        const char* console;
    };
    // A state with a count of zero is left out of the line, even ok: {0, 32, 0, 0, 0, 0} gives "32
    // files: 32 missing". The second case shows where the forms part: for two files the English
    // line has "2 differ" and "2 are not files", the console keeps "2 differs" and "2 not a file".
    const Case cases[] = {
        {{30, 1, 1, 0, 0, 0}, "32 Dateien: 30 in Ordnung, 1 fehlt, 1 weicht ab", "32 files: 30 ok, 1 missing, 1 differs",
         "32 files: 30 ok, 1 missing, 1 differs"},
        {{26, 2, 2, 2, 0, 0}, "32 Dateien: 26 in Ordnung, 2 fehlen, 2 weichen ab, 2 sind keine Dateien",
         "32 files: 26 ok, 2 missing, 2 differ, 2 are not files", "32 files: 26 ok, 2 missing, 2 differs, 2 not a file"},
        {{29, 0, 0, 1, 1, 1},
         "32 Dateien: 29 in Ordnung, 1 ist keine Datei, 1 ist zu gro\xc3\x9f, 1 ist nicht lesbar",
         "32 files: 29 ok, 1 is not a file, 1 too large, 1 unreadable",
         "32 files: 29 ok, 1 not a file, 1 too large, 1 unreadable"},
        {{28, 0, 0, 0, 2, 2}, "32 Dateien: 28 in Ordnung, 2 sind zu gro\xc3\x9f, 2 sind nicht lesbar",
         "32 files: 28 ok, 2 too large, 2 unreadable", "32 files: 28 ok, 2 too large, 2 unreadable"},
        {{0, 32, 0, 0, 0, 0}, "32 Dateien: 32 fehlen", "32 files: 32 missing", "32 files: 32 missing"},
    };
    for (const Case& c : cases) {
        // The summary starts without values, and the copy fills its whole count array. The number
        // of bytes comes from the destination, so both arrays must have the same element type and
        // length.
        CheckSummary summary;
        memcpy(summary.count, c.count, sizeof summary.count);
        EXPECT_EQ(countLine(summary, Language::german), c.german);
        EXPECT_EQ(countLine(summary, Language::english), c.english);
        EXPECT_EQ(summaryLine(summary), c.console);
    }
}

// What one language's table must start with. The header words are listed from left to right, and
// the test picks its columns by their place in this list: 1 is the state, 2 the size, 3 the
// digest, 4 the expected digest.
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
    // Three rows are made awkward on purpose: one without a size, one whose size of 4294967296
    // bytes has ten digits and does not fit in 32 bits, and one whose digest is off by a single
    // bit. They must line up like the rest.
    results[indexOf("D2gfx.dll")].state = FileState::missing;
    results[indexOf("Storm.dll")].state = FileState::tooLarge;
    results[indexOf("Storm.dll")].size = 0x100000000ull;
    results[indexOf("Fog.dll")].state = FileState::differs;
    // Flipping the lowest bit makes the digest differ from the expected one, so the check of the
    // row's end shows that the last column comes from the manifest and not from the result.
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
        // find gives a position in bytes, so the part before the word is measured in characters
        // instead. In the German header "Erwartet" starts three bytes later than its character
        // column, two for the size's title and one for the digest's.
        for (const std::string& word : words.header) {
            const size_t at = line.find(word);
            // This has to stop the test: with a word missing, the vector would be too short for
            // the fixed indexes below.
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
            // The row must end right after the expected digest. A trailing space or a column that
            // is too wide or too narrow changes the length, and the next check ties those last
            // characters to the manifest's digest.
            EXPECT_EQ(characters(line), expectedColumn + expected.size());
            EXPECT_EQ(line.substr(line.size() - expected.size()), expected);
            // The number of bytes the row has beyond its characters. They belong to the state's
            // text, which stands left of the size, so the size begins that many bytes after its
            // character column. One sharp s in the state gives a shift of 1.
            const size_t shift = line.size() - characters(line);
            const std::string size = line.substr(sizeColumn + shift, digestColumn - sizeColumn);
            const FileState state = results[i].state;
            // Only a missing file has no size and shows "-". A file that is too large or differs
            // still shows the size found.
            const bool known = state != FileState::missing;
            EXPECT_EQ(size.substr(0, size.find(' ')), known ? std::to_string(results[i].size) : "-");
            const std::string stateText = stateName(state, words.language);
            // No shift is needed here, since only the file's name stands before the state; that
            // holds as long as the manifest's names are plain ASCII.
            EXPECT_EQ(line.substr(stateColumn, stateText.size()), stateText);
        }
        // fileTable ends with the last file. The count and the lines about copies are added by the
        // reports that include the table.
        EXPECT_FALSE(std::getline(lines, line)) << "after the files: " << line;
    }
}

// Splits at white space, so runs of padding between columns vanish. The Copies test takes word 1
// of a row as its state, which works for file names without spaces and for states of one word;
// "not a file" would come apart.
std::vector<std::string> words(const std::string& line)
{
    std::vector<std::string> result;
    std::istringstream stream(line);
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

// Splits at line ends and keeps empty lines in the middle, so "a\n\nb\n" gives "a", "" and "b". A
// line end at the very end adds no entry, so comparing lists made here does not tell whether the
// last line is terminated.
std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

const char copyPath[] = "C:\\Users\\Spieler\\AppData\\Local\\VirtualStore\\Program Files (x86)\\Spiel\\Fog.dll";

// Fog.dll, as the folder holds it, with a copy in the VirtualStore.
void copyFog(FileResult results[installManifestSize], FileState file, FileState copy)
{
    // Only the states and the path are set; size and digest stay as fillResults left them. The
    // file's own state and its copy's are kept apart, and gameState makes one state of the two.
    FileResult& fog = results[indexOf("Fog.dll")];
    fog.state = file;
    fog.copy = copyPath;
    fog.copyState = copy;
}

// The console's table stays as scripts read it: the English header, the rows
// and the count with the names of --json. Only the lines a player needs come
// between the rows and the count: another folder, copies in the VirtualStore
// that need attention.
TEST(Table, TheConsolesTableKeepsItsEnglishHeaderAndCount)
{
    // The field between holds the lines expected after the last file's row and before the count.
    // It is empty when there is nothing a player has to know.
    struct Case {
        const char* name;
        FileState most;
        std::vector<std::string> between;
        const char* count;
    };
    // With all 32 files missing the console says once that the folder is wrong, instead of giving
    // advice for each file.
    const Case cases[] = {
        {"intact", FileState::ok, {}, "32 files: 32 ok"},
        {"another folder", FileState::missing,
         {"This is not the game folder: 32 of 32 files are missing. Name the folder that holds game.exe."},
         "32 files: 32 missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileResult results[installManifestSize];
        fillResults(results, c.most);
        const std::vector<std::string> lines = linesOf(tableReport("C:\\Spiel", results));
        const std::vector<std::string> table = linesOf(fileTable("C:\\Spiel", results, Language::english));
        // An assertion, because the iterator ranges below are valid only if the sizes add up: the
        // table, the extra lines and one count line. With 32 files the table has 34 lines, so the
        // intact case has 35 and the other 36.
        ASSERT_EQ(lines.size(), table.size() + c.between.size() + 1);
        EXPECT_EQ(std::vector<std::string>(lines.begin(), lines.begin() + table.size()), table);
        // The header is spelled out with its spaces, since comparing with fileTable alone would
        // let both change together unnoticed by scripts that rely on the columns.
        EXPECT_EQ(table[1], "File             State        Size       Digest                            Expected");
        EXPECT_EQ(std::vector<std::string>(lines.begin() + table.size(), lines.end() - 1), c.between);
        EXPECT_EQ(lines.back(), c.count);
    }
}

// The game reads a file's copy in the VirtualStore instead of the file: a
// copy that differs or cannot be read is a file that needs attention, in
// the state, the summary, the table, the report, the JSON and the exit
// status; only a copy that matches counts as fine.
TEST(Copies, OnlyACopyThatMatchesCountsAsFine)
{
    const std::string inTheStore = std::string(" in the VirtualStore instead of the file in the game folder");
    const std::string imStore = std::string(" im VirtualStore");
    // The fields file and copy go in; the others are what the outputs must make of them. The
    // english field is looked for in the console's table and german in the report's line, and the
    // two need not both be filled.
    struct Case {
        const char* name;
        FileState file;
        FileState copy;
        const char* state;  // in the table, the JSON and the count
        const char* count;
        std::string english;  // the line after the table; "" for none
        std::string german;   // the report's line
        Words row;            // what the window's list says
    };
    // The last case shows that a good copy does not make up for a missing file: the state stays
    // "missing" and the exit status 1. The console adds no line, as the copy itself needs no
    // attention, while the report still says how to restore the file.
    const Case cases[] = {
        {"a copy that matches", FileState::ok, FileState::ok, "ok", "32 files: 32 ok", "", "", nothing},
        {"a copy that differs", FileState::ok, FileState::differs, "differs", "32 files: 31 ok, 1 differs",
         "Fog.dll: differs. The game reads the copy " + std::string(copyPath) + inTheStore + ": delete that copy.",
         "Fog.dll: weicht ab. Das Spiel liest statt der Datei im Spielordner die Kopie " + std::string(copyPath)
             + imStore + " \xe2\x80\x93 l\xc3\xb6sche diese Kopie.",
         {"Delete the differing copy in the VirtualStore that the game reads.",
          "L\xc3\xb6sche die abweichende Kopie im VirtualStore, die das Spiel liest."}},
        {"a copy that cannot be read", FileState::ok, FileState::unreadable, "unreadable",
         "32 files: 31 ok, 1 unreadable",
         "Fog.dll: unreadable. The game reads the copy " + std::string(copyPath) + inTheStore
             + ": close programs that use it, then check again.",
         "Fog.dll: nicht lesbar. Das Spiel liest statt der Datei im Spielordner die Kopie " + std::string(copyPath)
             + imStore + " \xe2\x80\x93 schlie\xc3\x9f" "e die Programme, die sie benutzen, und pr\xc3\xbc" "fe erneut.",
         {"Close programs that use the copy in the VirtualStore.",
          "Schlie\xc3\x9f" "e die Programme, die die Kopie im VirtualStore benutzen."}},
        // The copy serves a game that is not run as administrator; the file
        // is still what the game reads otherwise.
        {"a missing file with a copy that matches", FileState::missing, FileState::ok, "missing",
         "32 files: 31 ok, 1 missing", "", "Fog.dll: fehlt. " + std::string(restore.german), restore},
    };
    const int fog = indexOf("Fog.dll");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileResult results[installManifestSize];
        fillResults(results, FileState::ok);
        copyFog(results, c.file, c.copy);
        // Taken from the expected state, so that exit status, summary sentence and allOk are
        // checked against the same verdict and cannot contradict each other.
        const bool fine = std::string(c.state) == "ok";

        EXPECT_EQ(fileStateText(gameState(results[fog])), std::string(c.state));
        // Both output forms must give the same status for the same results: 0 when nothing needs
        // attention, 1 otherwise.
        EXPECT_EQ(exitStatus(OutputForm::table, results), fine ? 0 : 1);
        EXPECT_EQ(exitStatus(OutputForm::json, results), fine ? 0 : 1);
        EXPECT_EQ(summarySentence(summarize(results), Language::english),
                  fine ? "All files are fine: 32 of 32" : "1 of 32 files needs attention");

        // The folder line, the header, a line per file, what needs saying,
        // the count.
        const std::vector<std::string> lines = linesOf(tableReport("C:\\Spiel", results));
        // Folder line, header, 32 rows and count make 35 lines at least. Without that many, the
        // row looked up next and the range after it could lie outside the list.
        ASSERT_GE(lines.size(), installManifestSize + 3u);
        EXPECT_EQ(words(lines[2 + fog])[1], c.state);
        const std::vector<std::string> between(lines.begin() + installManifestSize + 2, lines.end() - 1);
        EXPECT_EQ(between, c.english.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.english});
        EXPECT_EQ(lines.back(), c.count);

        // The line carries its own line end, and is wholly empty for a file that needs nothing, so
        // a report can append it without a check. The false says that this is the game folder.
        EXPECT_EQ(attentionLine(fog, results[fog], false, Language::german), c.german.empty() ? "" : c.german + "\n");
        // The window's list has shorter words for a copy than the report, without the path. Note
        // the order of the arguments: fileAdvice takes the result before the index, attentionLine
        // the index before the result.
        for (const Language language : {Language::english, Language::german})
            EXPECT_EQ(fileAdvice(results[fog], fog, false, language), inWords(c.row, language));

        // The state beside the name is the joint one from gameState, while the state inside "copy"
        // is the copy's own: the last case has "missing" outside and "ok" inside.
        const std::string json = jsonReport("C:\\Spiel", results);
        EXPECT_NE(json.find("{\"name\": \"Fog.dll\", \"state\": \"" + std::string(c.state) + "\""), std::string::npos)
            << json;
        // jsonString adds the quotes and escapes the path's backslashes, so the path is not quoted
        // again here.
        EXPECT_NE(json.find("\"copy\": {\"path\": " + jsonString(copyPath) + ", \"state\": \""
                            + fileStateText(c.copy) + "\"}"),
                  std::string::npos)
            << json;
        EXPECT_NE(json.find(fine ? "\"allOk\": true" : "\"allOk\": false"), std::string::npos);
    }
}

// The copied report: the header, the files that need attention with what to
// do, in the report's language, then the whole table and the count.
TEST(Report, HeaderThenTheFilesThatNeedAttentionThenTheTable)
{
    // The head is all that comes before the table, except for the file lines of another folder,
    // which are added in the loop below. Its empty strings are the blank lines between the
    // sections.
    struct Case {
        const char* name;
        Language language;
        bool anotherFolder;
        std::vector<std::string> head;
    };
    const std::string release = std::string("vordhaven-check ") + releaseVersion;
    const Case cases[] = {
        {"German", Language::german, false,
         {release + ", Installation " + installationIdentity, "Windows 10.0.19045",
          "3 von 32 Dateien erfordern Aufmerksamkeit", "",
          std::string("D2gfx.dll: fehlt. ") + restore.german,
          "Fog.dll: weicht ab. Das Spiel liest statt der Datei im Spielordner die Kopie " + std::string(copyPath)
              + " im VirtualStore \xe2\x80\x93 l\xc3\xb6sche diese Kopie.",
          std::string("Vordhaven.mpq: weicht ab. ") + reinstall.german, ""}},
        {"English", Language::english, false,
         {release + ", installation " + installationIdentity, "Windows 10.0.19045", "3 of 32 files need attention", "",
          std::string("D2gfx.dll: missing. ") + restore.english,
          "Fog.dll: differs. The game reads the copy " + std::string(copyPath)
              + " in the VirtualStore instead of the file in the game folder: delete that copy.",
          std::string("Vordhaven.mpq: differs. ") + reinstall.english, ""}},
        {"another folder", Language::english, true,
         {release + ", installation " + installationIdentity, "Windows 10.0.19045",
          "This is not the game folder: 32 of 32 files are missing", chooseFolder.english, ""}},
        {"another folder, German", Language::german, true,
         {release + ", Installation " + installationIdentity, "Windows 10.0.19045",
          "Das ist nicht der Spielordner: 32 von 32 Dateien fehlen", chooseFolder.german, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FileResult results[installManifestSize];
        fillResults(results, c.anotherFolder ? FileState::missing : FileState::ok);
        // Three files need attention, each in its own way: one missing, one changed, and Fog.dll,
        // which is intact itself but hidden by a differing copy. That is why the head says 3 of
        // 32.
        if (!c.anotherFolder) {
            results[indexOf("D2gfx.dll")].state = FileState::missing;
            results[indexOf("Vordhaven.mpq")].state = FileState::differs;
            copyFog(results, FileState::ok, FileState::differs);
        }
        std::vector<std::string> expected = c.head;
        if (c.anotherFolder) {
            // One line per file, with no advice of its own.
            for (int i = 0; i < installManifestSize; ++i)
                expected.push_back(std::string(installManifest[i].fileName) + ": " + stateName(FileState::missing, c.language));
            expected.push_back("");
        }
        // Table and count are taken from the functions that make them, as their wording is pinned
        // by the tests above. What is checked here is that the report holds them unchanged, in its
        // own language and in this order.
        for (const std::string& line : linesOf(fileTable("D:\\Spiel", results, c.language)))
            expected.push_back(line);
        expected.push_back(countLine(summarize(results), c.language));
        EXPECT_EQ(linesOf(reportText("D:\\Spiel", "10.0.19045", results, c.language)), expected);
    }
}

// The comparisons are strict, so rectangles that only touch do not overlap: with one from x = 0
// and 10 wide and the next at x = 10, the test 10 < 0 + 10 fails.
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
        // A width of 0 means that the list asks for nothing and the other controls set the least
        // width; 900 scaled units stand for a list with wide columns.
        for (const int listWidth : {0, scaledUnits(900, dpi)}) {
            int leastWidth = 0;
            int leastHeight = 0;
            minimumClientSize(dpi, listWidth, &leastWidth, &leastHeight);
            struct Size {
                int width, height;
            };
            // The least size itself, a larger window, and one of 10 by 10 that is far too small
            // for the controls.
            const Size sizes[] = {{leastWidth, leastHeight}, {leastWidth * 2, leastHeight * 3 / 2}, {10, 10}};
            for (const Size& size : sizes) {
                SCOPED_TRACE(std::to_string(dpi) + " dpi, list " + std::to_string(listWidth) + ", " +
                             std::to_string(size.width) + "x" + std::to_string(size.height));
                ControlRect rects[windowControlCount];
                layoutWindow(size.width, size.height, dpi, listWidth, rects);
                // Below the least size the layout is expected to go on as if the window had that
                // size. For 10 by 10 the controls therefore reach beyond the given size, and the
                // bounds are those of the least window.
                const int width = std::max(size.width, leastWidth);
                const int height = std::max(size.height, leastHeight);
                for (int i = 0; i < windowControlCount; ++i) {
                    const ControlRect& r = rects[i];
                    EXPECT_GE(r.x, 0) << i;
                    EXPECT_GE(r.y, 0) << i;
                    EXPECT_LE(r.x + r.width, width) << i;
                    EXPECT_LE(r.y + r.height, height) << i;
                    EXPECT_GE(r.height, scaledUnits(18, dpi)) << i;
                    // Starting at i + 1 compares each pair once and no control with itself.
                    for (int j = i + 1; j < windowControlCount; ++j)
                        EXPECT_FALSE(overlaps(r, rects[j])) << i << " and " << j;
                }
                EXPECT_GE(rects[fileList].height, scaledUnits(120, dpi));
                EXPECT_GE(rects[fileList].width, listWidth);
                // The buttons keep to their edges: two at the left, two at the right.
                EXPECT_EQ(rects[copyButton].x, rects[fileList].x);
                // Right edges are compared as x plus width, so the close button ends flush with
                // the list however wide the list has become.
                EXPECT_EQ(rects[closeButton].x + rects[closeButton].width, rects[fileList].x + rects[fileList].width);
                EXPECT_EQ(rects[closeButton].y + rects[closeButton].height, height - scaledUnits(11, dpi));
            }
        }
    }
}

}  // namespace
