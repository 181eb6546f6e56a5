// What the checker's window says about a result, in German and English: the
// state of each file, what a player does about it, and the summary. Free of
// <windows.h>; every text is UTF-8.
#pragma once

#include <string>

#include "check.h"

enum class Language { german, english };

// Files the MOD brings are reinstalled with the MOD; the others come from
// the game's own installation and patch.
enum class FileRole { mod, game };

FileRole fileRole(const char* fileName);

// The state's name; in English the one the table and JSON print.
const char* stateName(FileState state, Language language);

// When most files are missing at once, the folder is not the game folder.
bool looksLikeAnotherFolder(const CheckSummary& summary);

// One line: what to do about a file in this state; empty for an intact file.
std::string adviceText(FileState state, FileRole role, bool anotherFolder, Language language);

// "Alles in Ordnung: 32 von 32 Dateien" or "2 of 32 files need attention".
std::string summarySentence(const CheckSummary& summary, Language language);

// The hint that the folder holds none or few of the files.
const char* anotherFolderText(Language language);
