/*
 * Turns check results into UTF-8 text: reportText joins a header, the lines for files that need
 * attention and the full table, each piece built by a function of its own. Results and
 * installManifest run in parallel, so index i means the same file in both. Nothing is kept between
 * calls, and columns are padded by characters, so umlauts do not shift them.
 */
#include "report_text.h"

#include "version_text.h"

namespace {

// Characters, not bytes: a German state holds an umlaut or an sharp s.
size_t displayWidth(const std::string& text)
{
    // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: for ß, C3 counts and 9F
    // does not.
    size_t width = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++width;
    }
    return width;
}

// Text that fills its column or overflows it still gets one space, so it cannot run into the next
// cell. "zu groß" is 8 bytes but 7 characters, so width 13 adds 6 spaces.
std::string padded(const std::string& text, size_t width)
{
    const size_t shown = displayWidth(text);
    return shown >= width ? text + " " : text + std::string(width - shown, ' ');
}

std::string sizeText(const FileResult& result)
{
    // A file that was neither digested nor too large gets a dash instead of a size.
    const bool known = wasDigested(result) || result.state == FileState::tooLarge;
    return known ? std::to_string(result.size) : "-";
}

struct TableColumn {
    const Text& title;
    size_t width;  // characters; the last column takes what it needs
};

// In the order of TableColumnIndex, whose values index this array; reordering one means reordering
// the other and the cells in fileTable.
const TableColumn tableColumns[] = {
    {fileTitle, 17}, {stateTitle, 13}, {sizeTitle, 11}, {digestTitle, 34}, {expectedTitle, 0},
};

enum TableColumnIndex { nameColumn, stateColumn, sizeColumn, digestColumn, expectedColumn };

std::string cell(TableColumnIndex column, const std::string& text)
{
    return tableColumns[column].width == 0 ? text : padded(text, tableColumns[column].width);
}

}  // namespace

std::string versionLine(Language language)
{
    return std::string("vordhaven-check ") + releaseVersion + inLanguage(installationWord, language)
           + installationIdentity;
}

std::string countLine(const CheckSummary& summary, Language language)
{
    std::string line = std::to_string(installManifestSize) + inLanguage(filesCounted, language);
    // filesCounted ends in a colon without a space, so the first count brings a space and the
    // later ones a comma.
    const char* separator = " ";
    for (int s = 0; s < fileStateCount; ++s) {
        const int count = summary.count[s];
        if (count == 0)
            continue;
        line += separator + std::to_string(count) + " " + countedStateName(static_cast<FileState>(s), count, language);
        separator = ", ";
    }
    return line;
}

std::string fileTable(const std::string& folder, const FileResult results[installManifestSize], Language language)
{
    std::string text = inLanguage(gameFolderLabel, language) + (" " + folder) + "\n";
    for (int column = nameColumn; column <= expectedColumn; ++column)
        text += cell(static_cast<TableColumnIndex>(column), inLanguage(tableColumns[column].title, language));
    text += "\n";
    for (int i = 0; i < installManifestSize; ++i) {
        const FileResult& result = results[i];
        // The state is gameState's answer, while size and digest come from the result itself.
        text += cell(nameColumn, installManifest[i].fileName) + cell(stateColumn, stateName(gameState(result), language));
        text += cell(sizeColumn, sizeText(result));
        text += cell(digestColumn, wasDigested(result) ? hexDigest(result.digest) : "-");
        text += cell(expectedColumn, hexDigest(installManifest[i].expectedWords)) + "\n";
    }
    return text;
}

std::string attentionLine(int index, const FileResult& result, bool anotherFolder, Language language)
{
    const FileState state = gameState(result);
    if (state == FileState::ok)
        return "";
    const std::string advice = fileAdviceWithCopy(result, index, anotherFolder, language);
    // The advice is a sentence of its own, so a period goes before it; without advice the line
    // ends after the state.
    return std::string(installManifest[index].fileName) + ": " + stateName(state, language)
           + (advice.empty() ? "" : ". " + advice) + "\n";
}

std::string reportText(const std::string& folder, const std::string& windowsVersion,
                       const FileResult results[installManifestSize], Language language)
{
    const CheckSummary summary = summarize(results);
    const bool anotherFolder = looksLikeAnotherFolder(summary);
    // The version line names the installation the build accepts, so that a
    // helper reading a forum post knows which module belongs to it.
    std::string text = versionLine(language) + "\n";
    text += "Windows " + windowsVersion + "\n";
    text += summarySentence(summary, language) + "\n";
    if (anotherFolder)
        text += std::string(anotherFolderText(language)) + "\n";
    // Gathered first, so that the blank line above the list appears only when some file needs
    // attention.
    std::string attention;
    for (int i = 0; i < installManifestSize; ++i)
        attention += attentionLine(i, results[i], anotherFolder, language);
    if (!attention.empty())
        text += "\n" + attention;
    return text + "\n" + fileTable(folder, results, language) + countLine(summary, language) + "\n";
}
