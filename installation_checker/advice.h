// What the checker's window and report say about a result, in German and
// English: the state of each file, what a player does about it, and the
// summary, each from the texts in texts.h. Free of <windows.h>; every text is
// UTF-8.
#pragma once

#include <string>

#include "check.h"
#include "install_roles.h"
#include "texts.h"

// The role of the installation file of that name; game for any other name.
FileRole fileRole(const char* fileName);

// The state of one file; in English the name the table and JSON print.
const char* stateName(FileState state, Language language);

// The state after a count of files, in the count's number: "2 fehlen",
// "2 differ", "2 sind keine Dateien".
const char* countedStateName(FileState state, int count, Language language);

// When most files are missing at once, the folder is not the game folder.
// The one rule for the window, the report and the table.
bool looksLikeAnotherFolder(const CheckSummary& summary);

// One line: what to do about a file in this state; empty for an intact file,
// and for a missing one in another folder, where the summary says it once.
std::string adviceText(FileState state, FileRole role, bool anotherFolder, Language language);

// What to do about a file as the game finds it: about its copy in the
// VirtualStore where that needs attention, else as adviceText says. In the
// window's list row:
std::string fileAdvice(const FileResult& result, int index, bool anotherFolder, Language language);
// In the report and the table, with the copy's path:
std::string fileAdviceWithCopy(const FileResult& result, int index, bool anotherFolder, Language language);
// The window's hint, naming the files (", " between them) and how many:
std::string virtualStoreHint(const std::string& names, int count, Language language);

// "Alles in Ordnung: 32 von 32 Dateien", "2 of 32 files need attention" or,
// in another folder, "Das ist nicht der Spielordner: 32 von 32 Dateien fehlen".
std::string summarySentence(const CheckSummary& summary, Language language);

// What to do in a folder that is not the game folder.
const char* anotherFolderText(Language language);
