#include "report_text.h"

#include "report.h"

namespace {

// Characters, not bytes: a German state holds an umlaut or an sharp s.
size_t displayWidth(const std::string& text)
{
    size_t width = 0;
    for (const char c : text) {
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80)
            ++width;
    }
    return width;
}

std::string padded(const std::string& text, size_t width)
{
    const size_t shown = displayWidth(text);
    return shown >= width ? text + " " : text + std::string(width - shown, ' ');
}

std::string sizeText(const FileResult& result)
{
    const bool known = wasDigested(result) || result.state == FileState::tooLarge;
    return known ? std::to_string(result.size) : "-";
}

}  // namespace

std::string countLine(const CheckSummary& summary, Language language)
{
    std::string line = std::to_string(installManifestSize) + (language == Language::german ? " Dateien:" : " files:");
    const char* separator = " ";
    for (int s = 0; s < fileStateCount; ++s) {
        if (summary.count[s] == 0)
            continue;
        line += separator + std::to_string(summary.count[s]) + " " + stateName(static_cast<FileState>(s), language);
        separator = ", ";
    }
    return line;
}

std::string fileTable(const std::string& folder, const FileResult results[installManifestSize], Language language)
{
    const size_t nameWidth = 17;
    const size_t stateWidth = 13;
    const size_t sizeWidth = 11;
    const size_t digestWidth = 34;
    const bool german = language == Language::german;
    std::string text = (german ? "Spielordner: " : "Game folder: ") + folder + "\n";
    text += padded("File", nameWidth) + padded("State", stateWidth) + padded("Size", sizeWidth);
    text += padded("Digest", digestWidth) + "Expected\n";
    for (int i = 0; i < installManifestSize; ++i) {
        const FileResult& result = results[i];
        text += padded(installManifest[i].fileName, nameWidth) + padded(stateName(result.state, language), stateWidth);
        text += padded(sizeText(result), sizeWidth);
        text += padded(wasDigested(result) ? hexDigest(result.digest) : "-", digestWidth);
        text += hexDigest(installManifest[i].expectedWords) + "\n";
    }
    const CheckSummary summary = summarize(results);
    if (summary.count[static_cast<int>(FileState::missing)] == installManifestSize)
        text += german ? "Keine der Dateien ist hier: ist das der Spielordner, der mit game.exe?\n"
                       : "None of the files is here: is this the game folder, the one holding game.exe?\n";
    return text + countLine(summary, language) + "\n";
}

std::string reportText(const std::string& folder, const std::string& windowsVersion,
                       const FileResult results[installManifestSize], Language language)
{
    // The version line names the installation the build accepts, so that a
    // helper reading a forum post knows which module belongs to it.
    std::string text = versionText;
    text += "Windows " + windowsVersion + "\n";
    text += summarySentence(summarize(results), language) + "\n";
    return text + fileTable(folder, results, language);
}
