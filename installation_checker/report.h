// What vordhaven-check prints: the table, the JSON document, the manifest,
// and its exit status. Free of <windows.h>.
#pragma once

#include <string>
#include <vector>

#include "arguments.h"
#include "check.h"

// One line per file in the module's order; then, before the summary line,
// a line when this is not the game folder and one for each file whose copy
// in the VirtualStore needs attention. English, with the state names of
// --json.
std::string tableReport(const std::string& folder, const FileResult results[installManifestSize]);

// "32 files: 30 ok, 1 missing, 1 differs"; states that no file has are left
// out. Scripts match these names, so a count does not change them.
std::string summaryLine(const CheckSummary& summary);

// The folder is UTF-8 on Windows and the file system's bytes elsewhere. A
// file's state is the one that counts (gameState); "copy" names its copy in
// the VirtualStore and that copy's state, or is null.
std::string jsonReport(const std::string& folder, const FileResult results[installManifestSize]);

// text as a JSON string. A folder's name on POSIX is bytes in no fixed
// encoding: each byte that is not part of well-formed UTF-8 becomes U+FFFD,
// so that the document stays valid JSON.
std::string jsonString(const std::string& text);

// md5sum's format, "<32 hex digits>  <name>", one line per readable file.
std::string manifestText(const FileResult results[installManifestSize]);

// 0 when every file is ok, copies in the VirtualStore included; 1
// otherwise. For a manifest every file in the folder only has to be read.
int exitStatus(OutputForm form, const FileResult results[installManifestSize]);
