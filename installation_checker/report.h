// What vordhaven-check prints: the table, the JSON document, the manifest,
// and its exit status. Free of <windows.h>.
#pragma once

#include <string>
#include <vector>

#include "arguments.h"
#include "check.h"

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

// 0 when every file is ok, 1 otherwise. For a manifest every file only has
// to be read.
int exitStatus(OutputForm form, const FileResult results[installManifestSize]);
