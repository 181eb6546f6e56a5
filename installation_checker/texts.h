// Every text the checker's window and its copied report show, in German and
// English, and the fixed parts of the sentences built around a name or a
// number. Free of <windows.h>; every text is UTF-8.
#pragma once

#include "check.h"

enum class Language { german, english };

struct Text {
    const char* german;
    const char* english;
};

const char* inLanguage(const Text& text, Language language);

// The names of a state: in the State column, and after a count of one file
// and of more ("1 ist keine Datei", "2 sind keine Dateien").
struct StateNames {
    FileState state;
    Text name;
    Text one;
    Text many;
};

extern const StateNames stateNames[fileStateCount];

const StateNames& stateNamesOf(FileState state);

// The English name of a state: what the table, the JSON, the count line
// and the error lines print, and what scripts read.
const char* fileStateText(FileState state);

// What a player does about a file.
extern const Text reinstallMod;
extern const Text restoreGameFile;
extern const Text closeReaders;
extern const Text chooseGameFolder;
// About a copy in the VirtualStore that the game reads instead of the file,
// in the window's list, whose hint says that the game reads it: one that
// differs, one that cannot be read.
extern const Text deleteCopy;
extern const Text closeCopyReaders;

// Around the path of such a copy, in the report, and what to do about it.
extern const Text readsCopyBefore;
extern const Text readsCopyAfter;
extern const Text deleteThatCopy;
extern const Text closeThatCopysReaders;
// Around the names of the files read from the VirtualStore, in the window's
// hint: one file, and several.
extern const Text readsFileBefore;
extern const Text readsFileAfter;
extern const Text readsFilesBefore;
extern const Text readsFilesAfter;

// Between the program's name and release and the installation it accepts.
extern const Text installationWord;
// What a console of the program's own asks before it closes.
extern const Text pressEnterText;

// Around the counts of the summary: every file intact, another folder, and
// one or more files that need attention.
extern const Text countOutOf;
extern const Text allFineBefore;
extern const Text allFineAfter;
extern const Text anotherFolderBefore;
extern const Text anotherFolderAfter;
extern const Text oneNeedsAttention;
extern const Text manyNeedAttention;
// After the number of files, before the count of each state.
extern const Text filesCounted;

// The folder's label in the window and in the report.
extern const Text gameFolderLabel;
// Column titles of the window's list and of the report's table.
extern const Text fileTitle;
extern const Text stateTitle;
extern const Text adviceTitle;
extern const Text sizeTitle;
extern const Text digestTitle;
extern const Text expectedTitle;

// The window's own texts.
extern const Text windowTitle;
extern const Text checkingText;
// Around the name of the file being read.
extern const Text readingBefore;
extern const Text readingAfter;
extern const Text doneText;
extern const Text intactHint;
extern const Text repairHint;
extern const Text browseTitle;
extern const Text copiedText;
extern const Text notCopiedText;
extern const Text pathTooLongText;
extern const Text chooseFolderButton;
extern const Text copyReportButton;
extern const Text checkAgainButton;
// The button names the language it switches to.
extern const Text otherLanguageButton;
extern const Text closeWindowButton;
