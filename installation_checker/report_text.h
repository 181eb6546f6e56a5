// The checker's table in either language, and the plain-text report that the
// window copies for a forum post: the same table under a header naming the
// tool, its version, the installation it accepts and Windows. Free of <windows.h>; UTF-8 throughout.
#pragma once

#include <string>

#include "advice.h"
#include "check.h"

// "32 files: 30 ok, 1 missing, 1 differs"; states that no file has are left out.
std::string countLine(const CheckSummary& summary, Language language);

// The folder line, one line per file in the module's order (name, state,
// size, digest, expected digest), then the count line. The columns are the
// same in both languages; states and the lines around them are translated.
std::string fileTable(const std::string& folder, const FileResult results[installManifestSize], Language language);

std::string reportText(const std::string& folder, const std::string& windowsVersion,
                       const FileResult results[installManifestSize], Language language);
