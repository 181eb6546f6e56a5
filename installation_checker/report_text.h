// The checker's table in either language, and the plain-text report that the
// window copies for a forum post: a header naming the tool, its version, the
// installation it accepts and Windows, the files that need attention with
// what to do, then the whole table. Free of <windows.h>; UTF-8 throughout.
#pragma once

#include <string>

#include "advice.h"
#include "check.h"

// "vordhaven-check 1.0.0, installation 60990480": the release and the
// installation the build accepts, the identity Vordhaven.dll of the same
// build shows.
std::string versionLine(Language language);

// "32 Dateien: 30 in Ordnung, 2 fehlen"; states that no file has are left out.
std::string countLine(const CheckSummary& summary, Language language);

// The folder line, then one line per file in the module's order (name,
// state, size, digest, expected digest) under a header line. The columns
// are the same in both languages; the words are translated.
std::string fileTable(const std::string& folder, const FileResult results[installManifestSize], Language language);

// "D2gfx.dll: missing. Restore it from the game's installation or patch."
// for a file that needs attention, its copy in the VirtualStore included;
// "" for the others.
std::string attentionLine(int index, const FileResult& result, bool anotherFolder, Language language);

std::string reportText(const std::string& folder, const std::string& windowsVersion,
                       const FileResult results[installManifestSize], Language language);
