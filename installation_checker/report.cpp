#include "report.h"

#include "platform.h"
#include "report_text.h"

#include <cstdio>

const char usageText[] =
    "usage: vordhaven-check [--json | --manifest] [--output FILE] [GAME_FOLDER]\n"
    "       vordhaven-check --version\n"
    "Checks the 32 files that Vordhaven.dll verifies in GAME_FOLDER (default: the\n"
    "current folder) and lists every file that is missing or differs.\n"
    "  --json      the result as one JSON document\n"
    "  --manifest  the folder's digests as md5sum lines, for -DVORDHAVEN_MANIFEST\n"
    "  --output FILE  write to FILE (UTF-8) instead of the standard output\n"
    "  --version   the release and the installation this build accepts\n"
    "Exit status: 0 all files ok, 1 a file is not ok, 2 usage error, 3 the output\n"
    "could not be written (a full disk, a closed pipe).\n";

namespace {

// The length of the well-formed UTF-8 sequence at text[at], or 0 where the
// bytes are none: a stray continuation byte, an overlong form, a surrogate,
// a code point past U+10FFFF, a cut sequence.
size_t utf8SequenceLength(const std::string& text, size_t at)
{
    const unsigned char lead = static_cast<unsigned char>(text[at]);
    if (lead < 0x80)
        return 1;
    size_t length;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (at + length > text.size())
        return 0;
    for (size_t i = 1; i < length; ++i) {
        const unsigned char byte = static_cast<unsigned char>(text[at + i]);
        if (byte < (i == 1 ? low : 0x80) || byte > (i == 1 ? high : 0xBF))
            return 0;
    }
    return length;
}

}

std::string jsonString(const std::string& text)
{
    std::string quoted = "\"";
    for (size_t at = 0; at < text.size();) {
        const size_t length = utf8SequenceLength(text, at);
        const unsigned char byte = static_cast<unsigned char>(text[at]);
        if (length == 0) {
            quoted += "\xEF\xBF\xBD";
            ++at;
            continue;
        }
        if (byte == '"' || byte == '\\') {
            quoted += '\\';
            quoted += text[at];
        } else if (byte < 0x20) {
            char escape[8];
            snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted.append(text, at, length);
        }
        at += length;
    }
    return quoted + "\"";
}

bool parseArguments(const std::vector<std::string>& arguments, Options& options, std::string& error)
{
    options = {OutputForm::table, false, false, ".", ""};
    bool folderGiven = false;
    bool formGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--output") {
            if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                error = "--output needs a file name";
                return false;
            }
            if (!options.outputFile.empty()) {
                error = "only one --output can be given";
                return false;
            }
            options.outputFile = arguments[++i];
        } else if (argument == "--json" || argument == "--manifest") {
            if (formGiven) {
                error = "--json and --manifest cannot be combined";
                return false;
            }
            formGiven = true;
            options.form = argument == "--json" ? OutputForm::json : OutputForm::manifest;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else if (folderGiven) {
            error = "only one game folder can be checked at a time";
            return false;
        } else {
            options.folder = argument;
            folderGiven = true;
        }
    }
    return true;
}

bool handsOverToWindow(const ConsoleStart& start)
{
    return start.argumentCount == 0 && start.consoleOfItsOwn && start.windowProgramBeside;
}

std::string withoutShellQuote(const std::string& argument)
{
    if (argument.size() < 2 || argument.back() != '"')
        return argument;
    return argument.substr(0, argument.size() - 1) + "\\";
}

std::string summaryLine(const CheckSummary& summary)
{
    std::string line = std::to_string(installManifestSize) + " files:";
    const char* separator = " ";
    for (int s = 0; s < fileStateCount; ++s) {
        if (summary.count[s] == 0)
            continue;
        line += separator + std::to_string(summary.count[s]) + " " + fileStateText(static_cast<FileState>(s));
        separator = ", ";
    }
    return line;
}

std::string tableReport(const std::string& folder, const FileResult results[installManifestSize],
                        const std::string copies[installManifestSize])
{
    const CheckSummary summary = summarize(results);
    const bool anotherFolder = looksLikeAnotherFolder(summary);
    std::string text = fileTable(folder, results, Language::english);
    if (anotherFolder)
        text += summarySentence(summary, Language::english) + ". Name the folder that holds game.exe.\n";
    for (int i = 0; copies != nullptr && i < installManifestSize; ++i) {
        if (!copies[i].empty())
            text += attentionLine(i, results[i], copies[i], anotherFolder, Language::english);
    }
    return text + summaryLine(summary) + "\n";
}

void findVirtualStoreCopies(const std::string& folder, std::string copies[installManifestSize])
{
    for (int i = 0; i < installManifestSize; ++i)
        copies[i] = virtualStoreCopyOf(installFilePath(folder, installManifest[i].fileName));
}

std::string jsonReport(const std::string& folder, const FileResult results[installManifestSize])
{
    std::string text = "{\n  \"folder\": " + jsonString(folder) + ",\n  \"files\": [\n";
    for (int i = 0; i < installManifestSize; ++i) {
        const FileResult& result = results[i];
        text += "    {\"name\": " + jsonString(installManifest[i].fileName);
        text += ", \"state\": " + jsonString(fileStateText(result.state));
        text += ", \"digest\": " + (wasDigested(result) ? jsonString(hexDigest(result.digest)) : std::string("null"));
        text += ", \"expected\": " + jsonString(hexDigest(installManifest[i].expectedWords)) + "}";
        text += i + 1 < installManifestSize ? ",\n" : "\n";
    }
    const CheckSummary summary = summarize(results);
    text += "  ],\n  \"summary\": {";
    for (int s = 0; s < fileStateCount; ++s) {
        text += jsonString(fileStateText(static_cast<FileState>(s))) + ": " + std::to_string(summary.count[s]);
        text += s + 1 < fileStateCount ? ", " : "";
    }
    text += "},\n  \"allOk\": ";
    text += summary.count[static_cast<int>(FileState::ok)] == installManifestSize ? "true" : "false";
    return text + "\n}\n";
}

std::string manifestText(const FileResult results[installManifestSize])
{
    std::string text;
    for (int i = 0; i < installManifestSize; ++i) {
        if (wasDigested(results[i]))
            text += hexDigest(results[i].digest) + "  " + installManifest[i].fileName + "\n";
    }
    return text;
}

int exitStatus(OutputForm form, const FileResult results[installManifestSize])
{
    for (int i = 0; i < installManifestSize; ++i) {
        const bool good = form == OutputForm::manifest ? wasDigested(results[i]) : results[i].state == FileState::ok;
        if (!good)
            return 1;
    }
    return 0;
}

std::string withCrLf(const std::string& text)
{
    std::string converted;
    converted.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n')
            converted += '\r';
        converted += c;
    }
    return converted;
}
