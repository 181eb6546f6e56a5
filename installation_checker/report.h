// What vordhaven-check prints: the table, the JSON document, the manifest,
// and how it reads its command line. Free of <windows.h>.
#pragma once

#include <string>
#include <vector>

#include "check.h"

enum class OutputForm { table, json, manifest };

struct Options {
    OutputForm form;
    bool help;
    bool version;
    std::string folder;
    // Empty: standard output.
    std::string outputFile;
};

// The arguments after the program's name. False on a usage error, with the
// reason in error.
bool parseArguments(const std::vector<std::string>& arguments, Options& options, std::string& error);

// Windows PowerShell 5.1 passes a quoted path that ends in a backslash, such
// as "C:\Game\", so that the program reads C:\Game" instead: the quote
// becomes the backslash again. No Windows name holds a quote.
std::string withoutShellQuote(const std::string& argument);

// How the console program was started. Double-clicked in Explorer, it is
// alone on a console of its own and has no arguments: the player is better
// served by the window, in their language, when it lies beside. A prompt or
// a script shares its console or gives arguments, a launcher gives pipes or
// a console without a window: they keep the table and its exit status.
struct ConsoleStart {
    size_t argumentCount;
    bool consoleOfItsOwn;
    bool windowProgramBeside;
};

bool handsOverToWindow(const ConsoleStart& start);

extern const char usageText[];

// "vordhaven-check <release>, installation <identity>" and a line end; the
// identity is the one Vordhaven.dll of the same build shows.
extern const char versionText[];

// One line per file in the module's order; then, before the summary line,
// a line when this is not the game folder and one for each file whose copy
// in the VirtualStore the game reads (copies as for findVirtualStoreCopies,
// or null). English, with the state names of --json.
std::string tableReport(const std::string& folder, const FileResult results[installManifestSize],
                        const std::string copies[installManifestSize]);

// "32 files: 30 ok, 1 missing, 1 differs"; states that no file has are left
// out. Scripts match these names, so a count does not change them.
std::string summaryLine(const CheckSummary& summary);

// copies[i] becomes the path of the copy of installManifest[i] in folder
// that the game reads from the VirtualStore instead, or "" where there is
// none.
void findVirtualStoreCopies(const std::string& folder, std::string copies[installManifestSize]);

// The folder is UTF-8 on Windows and the file system's bytes elsewhere.
std::string jsonReport(const std::string& folder, const FileResult results[installManifestSize]);

// text as a JSON string. A folder's name on POSIX is bytes in no fixed
// encoding: each byte that is not part of well-formed UTF-8 becomes U+FFFD,
// so that the document stays valid JSON.
std::string jsonString(const std::string& text);

// md5sum's format, "<32 hex digits>  <name>", one line per readable file.
std::string manifestText(const FileResult results[installManifestSize]);

// text, whose lines end in '\n', with CR LF line ends, as Windows text and
// the clipboard have them.
std::string withCrLf(const std::string& text);

// Exit statuses besides those of exitStatus.
constexpr int usageErrorStatus = 2;
constexpr int outputFailedStatus = 3;

// 0 when every file is ok, 1 otherwise. For a manifest every file only has
// to be read.
int exitStatus(OutputForm form, const FileResult results[installManifestSize]);
