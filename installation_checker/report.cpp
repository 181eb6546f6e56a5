/*
 * Turns the finished results into the texts to print and the exit status; it prints nothing
 * itself. The results and installManifest are read side by side by the same index, so both must
 * keep the same order. State names come from fileStateText in the summary line and in the JSON
 * alike. The JSON is put together by hand, with text values passing through jsonString.
 */
#include "report.h"

#include "report_text.h"
#include "texts.h"

#include <cstdio>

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
    // Only the second byte's range depends on the lead byte; later bytes are held to 80 to BF. For
    // ED A0 80, which would be the surrogate U+D800, high is 9F, so A0 is refused and the result
    // is 0.
    unsigned char low = 0x80, high = 0xBF;
    // C0 and C1 are left out because they could only begin overlong forms. With stray continuation
    // bytes and F5 upwards they reach the last branch.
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
    // Must come before the loop, which reads up to text[at + length - 1].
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
        // Steps over one byte only, so that the bytes after it are judged anew. E2 82 41 gives
        // U+FFFD twice and then "A"; skipping three bytes would lose the letter.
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

std::string summaryLine(const CheckSummary& summary)
{
    std::string line = std::to_string(installManifestSize) + " files:";
    const char* separator = " ";
    // The index is cast to a FileState, so the states must be numbered from 0 to fileStateCount -
    // 1 without gaps.
    for (int s = 0; s < fileStateCount; ++s) {
        if (summary.count[s] == 0)
            continue;
        line += separator + std::to_string(summary.count[s]) + " " + fileStateText(static_cast<FileState>(s));
        separator = ", ";
    }
    return line;
}

// The guess that this is another folder is made once from the totals, and each attention line is
// told of it too.
std::string tableReport(const std::string& folder, const FileResult results[installManifestSize])
{
    const CheckSummary summary = summarize(results);
    const bool anotherFolder = looksLikeAnotherFolder(summary);
    std::string text = fileTable(folder, results, Language::english);
    if (anotherFolder)
        text += summarySentence(summary, Language::english) + ". Name the folder that holds game.exe.\n";
    for (int i = 0; i < installManifestSize; ++i) {
        if (copyNeedsAttention(results[i]))
            text += attentionLine(i, results[i], anotherFolder, Language::english);
    }
    return text + summaryLine(summary) + "\n";
}

std::string jsonReport(const std::string& folder, const FileResult results[installManifestSize])
{
    std::string text = "{\n  \"folder\": " + jsonString(folder) + ",\n  \"files\": [\n";
    for (int i = 0; i < installManifestSize; ++i) {
        const FileResult& result = results[i];
        text += "    {\"name\": " + jsonString(installManifest[i].fileName);
        text += ", \"state\": " + jsonString(fileStateText(gameState(result)));
        // A file that was not digested gets null instead of a digest, while the expected digest is
        // given for every file.
        text += ", \"digest\": " + (wasDigested(result) ? jsonString(hexDigest(result.digest)) : std::string("null"));
        text += ", \"expected\": " + jsonString(hexDigest(installManifest[i].expectedWords));
        text += ", \"copy\": ";
        // Both branches also close the file's own object, hence the second brace after a copy.
        if (result.copy.empty())
            text += "null}";
        else
            text += "{\"path\": " + jsonString(result.copy) + ", \"state\": " + jsonString(fileStateText(result.copyState)) + "}}";
        // JSON allows no comma after the last element.
        text += i + 1 < installManifestSize ? ",\n" : "\n";
    }
    const CheckSummary summary = summarize(results);
    text += "  ],\n  \"summary\": {";
    // States with a count of 0 are written too, unlike in summaryLine, so that a reader finds the
    // same keys in every report.
    for (int s = 0; s < fileStateCount; ++s) {
        text += jsonString(fileStateText(static_cast<FileState>(s))) + ": " + std::to_string(summary.count[s]);
        text += s + 1 < fileStateCount ? ", " : "";
    }
    text += "},\n  \"allOk\": ";
    text += summary.count[static_cast<int>(FileState::ok)] == installManifestSize ? "true" : "false";
    return text + "\n}\n";
}

// Writes the digests found, not the expected ones. A file without a digest gets no line, so the
// manifest can be shorter than installManifest.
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
        // A file that differs but was digested is good for a manifest and a failure for the other
        // forms. One bad file is enough for status 1.
        const bool good = form == OutputForm::manifest ? wasDigested(results[i]) : gameState(results[i]) == FileState::ok;
        if (!good)
            return 1;
    }
    return 0;
}
