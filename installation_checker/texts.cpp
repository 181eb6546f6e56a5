/*
 * Holds the checker's wording as pairs of UTF-8 literals, from which inLanguage picks one by the
 * language passed in. Whole sentences stand alone; texts named Before and After are fragments that
 * enclose a name, path or count and carry their own spaces and punctuation. The state names sit in
 * a table searched by state. The header's extern declarations give these constants external
 * linkage, which a const at namespace scope would otherwise lack, so a new text needs its
 * declaration there too.
 */
#include "texts.h"

const char* inLanguage(const Text& text, Language language)
{
    // Any value other than german yields the English text.
    return language == Language::german ? text.german : text.english;
}

// Each row holds the bare name, then the form after a count of one, then the form after a larger
// count. The verb changes with the number: "1 weicht ab" but "2 weichen ab", "1 differs" but "2
// differ".
const StateNames stateNames[fileStateCount] = {
    {FileState::ok, {"in Ordnung", "ok"}, {"in Ordnung", "ok"}, {"in Ordnung", "ok"}},
    {FileState::missing, {"fehlt", "missing"}, {"fehlt", "missing"}, {"fehlen", "missing"}},
    {FileState::differs, {"weicht ab", "differs"}, {"weicht ab", "differs"}, {"weichen ab", "differ"}},
    {FileState::notAFile, {"keine Datei", "not a file"}, {"ist keine Datei", "is not a file"},
     {"sind keine Dateien", "are not files"}},
    {FileState::tooLarge, {"zu gro\xc3\x9f", "too large"}, {"ist zu gro\xc3\x9f", "too large"},
     {"sind zu gro\xc3\x9f", "too large"}},
    {FileState::unreadable, {"nicht lesbar", "unreadable"}, {"ist nicht lesbar", "unreadable"},
     {"sind nicht lesbar", "unreadable"}},
};

const StateNames& stateNamesOf(FileState state)
{
    // The search compares the state stored in each row, so the rows need not follow the order of
    // the enum.
    for (const StateNames& names : stateNames) {
        if (names.state == state)
            return names;
    }
    // A state without a row would get the names of the first one, ok, so each new FileState needs
    // its own row.
    return stateNames[0];
}

const char* fileStateText(FileState state)
{
    // Independent of the language chosen in the window, so rewording an English name in the table
    // also changes this output.
    return stateNamesOf(state).name.english;
}

// attentionLine puts a period before the advice and nothing but a line break after it, so each
// advice must be a complete sentence with its own final period.
const Text reinstallMod = {
    "Installiere den MOD neu \xe2\x80\x93 die Datei geh\xc3\xb6rt zum MOD.",
    "Reinstall the MOD: this file belongs to the MOD.",
};
const Text restoreGameFile = {
    "Stelle die Datei aus der Installation oder dem Patch des Spiels wieder her.",
    "Restore it from the game's installation or patch.",
};
// The literals are split after some escapes because a hex escape runs on through every following
// hex digit: without the split, \x9f and the e after it would be read as one value too large for a
// char.
const Text closeReaders = {
    "Schlie\xc3\x9f" "e die Programme, die die Datei benutzen, und pr\xc3\xbc" "fe erneut.",
    "Close programs that use the file, then check again.",
};
// Quotes the label of chooseFolderButton, so the two must be reworded together.
const Text chooseGameFolder = {
    "Gib mit \xe2\x80\x9eOrdner w\xc3\xa4hlen\xe2\x80\xa6\xe2\x80\x9c den Ordner an, in dem game.exe liegt.",
    "Use \xe2\x80\x9c" "Choose folder\xe2\x80\xa6\xe2\x80\x9d to pick the folder that holds game.exe.",
};
const Text deleteCopy = {
    "L\xc3\xb6sche die abweichende Kopie im VirtualStore, die das Spiel liest.",
    "Delete the differing copy in the VirtualStore that the game reads.",
};
const Text closeCopyReaders = {
    "Schlie\xc3\x9f" "e die Programme, die die Kopie im VirtualStore benutzen.",
    "Close programs that use the copy in the VirtualStore.",
};

// The languages place the path differently: German names the game folder before it, English after
// it. That is why the halves do not match phrase by phrase.
const Text readsCopyBefore = {"Das Spiel liest statt der Datei im Spielordner die Kopie ",
                              "The game reads the copy "};
// Ends without a period, because the instruction that can follow brings its own dash or colon.
const Text readsCopyAfter = {" im VirtualStore", " in the VirtualStore instead of the file in the game folder"};
const Text deleteThatCopy = {" \xe2\x80\x93 l\xc3\xb6sche diese Kopie.", ": delete that copy."};
const Text closeThatCopysReaders = {
    " \xe2\x80\x93 schlie\xc3\x9f" "e die Programme, die sie benutzen, und pr\xc3\xbc" "fe erneut.",
    ": close programs that use it, then check again.",
};
const Text readsFileBefore = {"Das Spiel liest ", "The game reads "};
const Text readsFileAfter = {
    " aus dem VirtualStore, nicht aus dem Spielordner. Die Liste unten sagt, was zu tun ist.",
    " from the VirtualStore, not from the game folder. The list below says what to do.",
};
// The plural has its own pair because the German and English openings change as well, not just the
// noun.
const Text readsFilesBefore = {"Das Spiel liest diese Dateien aus dem VirtualStore, nicht aus dem Spielordner: ",
                               "The game reads these files from the VirtualStore, not from the game folder: "};
const Text readsFilesAfter = {". Die Liste unten sagt, was zu tun ist.", ". The list below says what to do."};

const Text installationWord = {", Installation ", ", installation "};
const Text pressEnterText = {"Dr\xc3\xbc" "cke die Eingabetaste, um dieses Fenster zu schlie\xc3\x9f" "en.",
                             "Press Enter to close this window."};

// Joins two counts, as in "30 of 32"; the spaces on both sides belong to the text.
const Text countOutOf = {" von ", " of "};
const Text allFineBefore = {"Alles in Ordnung: ", "All files are fine: "};
// Empty in English, where the opening already says "files"; German needs the noun after the
// counts, as in "32 von 32 Dateien".
const Text allFineAfter = {" Dateien", ""};
const Text anotherFolderBefore = {"Das ist nicht der Spielordner: ", "This is not the game folder: "};
const Text anotherFolderAfter = {" Dateien fehlen", " files are missing"};
// The verb agrees with the number of affected files, not with the total: "1 of 32 files needs
// attention", "2 of 32 files need attention".
const Text oneNeedsAttention = {" Dateien erfordert Aufmerksamkeit", " files needs attention"};
const Text manyNeedAttention = {" Dateien erfordern Aufmerksamkeit", " files need attention"};
const Text filesCounted = {" Dateien:", " files:"};

// Has no trailing space; fileTable adds one before the folder.
const Text gameFolderLabel = {"Spielordner:", "Game folder:"};
// The report's columns have fixed widths in characters, so a longer title must still fit its entry
// in tableColumns or the header shifts against the rows.
const Text fileTitle = {"Datei", "File"};
const Text stateTitle = {"Zustand", "State"};
const Text adviceTitle = {"Abhilfe", "What to do"};
const Text sizeTitle = {"Gr\xc3\xb6\xc3\x9f" "e", "Size"};
const Text digestTitle = {"Pr\xc3\xbc" "fsumme", "Digest"};
const Text expectedTitle = {"Erwartet", "Expected"};

const Text windowTitle = {"Vordhaven: Installation pr\xc3\xbc" "fen", "Vordhaven: check the installation"};
const Text checkingText = {"Pr\xc3\xbc" "fung l\xc3\xa4uft \xe2\x80\xa6", "Checking \xe2\x80\xa6"};
const Text readingBefore = {"Pr\xc3\xbc" "fe ", "Reading "};
const Text readingAfter = {" \xe2\x80\xa6", " \xe2\x80\xa6"};
const Text doneText = {"Fertig.", "Done."};
const Text intactHint = {"Das Spiel kann jetzt gestartet werden.", "The game can be started now."};
// Quotes the label of checkAgainButton; a new label there must be repeated here.
const Text repairHint = {
    "Tu bei jeder Datei, was die Liste unten sagt, und klicke dann auf \xe2\x80\x9e" "Erneut pr\xc3\xbc" "fen\xe2\x80\x9c.",
    "Do what the list below says for each file, then click \xe2\x80\x9c" "Check again\xe2\x80\x9d.",
};
const Text browseTitle = {"W\xc3\xa4hle den Spielordner, in dem game.exe liegt",
                          "Choose the game folder, the one that holds game.exe"};
const Text copiedText = {"Der Bericht ist in der Zwischenablage.", "The report is on the clipboard."};
const Text notCopiedText = {"Der Bericht lie\xc3\x9f sich nicht in die Zwischenablage kopieren.",
                            "The report could not be put on the clipboard."};
// Only the older folder dialog, where the newer one is missing, has this limit.
const Text pathTooLongText = {"Der Pfad dieses Ordners ist f\xc3\xbcr dieses Dialogfeld zu lang (mehr als 259 Zeichen).",
                              "This folder's path is too long for this dialog (more than 259 characters)."};
const Text chooseFolderButton = {"Ordner w\xc3\xa4hlen\xe2\x80\xa6", "Choose folder\xe2\x80\xa6"};
const Text copyReportButton = {"Bericht kopieren", "Copy report"};
const Text checkAgainButton = {"Erneut pr\xc3\xbc" "fen", "Check again"};
// The entries look swapped on purpose: while the window is German, inLanguage picks the first one,
// which offers English.
const Text otherLanguageButton = {"English", "Deutsch"};
const Text closeWindowButton = {"Schlie\xc3\x9f" "en", "Close"};
