/*
 * Builds the texts of the tool's message boxes and shows them over mainWindow. Each text is put
 * together from the table of the current language, full file names and, for a failure, the
 * system's words for the error. One path tells at start what loading left in interruptedSave,
 * settingsReadError and settingsCopyRead, so these must be filled before showStartNotices runs.
 * The other serves saving: two questions whose answer goes back to the caller, a failure report
 * with a hint on the cause, and advice after a success. Nothing here changes a file or the
 * settings.
 */
#include "messages.h"

#include <string>

#include "globals.h"
#include "settings.h"
#include "settings_file.h"

// Every box below goes through this pointer, so whatever is put here sees them all, and its return
// value decides the answer of askYesNo.
int(WINAPI* showMessageBox)(HWND, LPCSTR, LPCSTR, UINT) = MessageBoxA;

namespace {

// Every text of the boxes, German first; code page 1252 ("\xE4" is "ä",
// "\x84" and "\x93" are the German quotation marks, "\x96" the dash).
struct MessageTexts {
    // The labels end with a colon and a blank, because a file name or reason is appended directly.
    const char* fileLabel;
    const char* reasonLabel;
    const char* errorNumber;  // stands for the reason when the system has no words for it
    const char* unicodeReason;
    const char* saveFailedCaption;
    const char* saveFailedHeading;
    // The next three are the advice for a failed save; saveFailureHints picks one of them through
    // a pointer to member.
    const char* fileHeld;
    const char* fileReadOnly;
    const char* folderRefusesWrites;
    const char* notReadCaption;
    const char* notReadHeading;
    // tellUnreadFile shows either this or unicodeAdvice, never both.
    const char* notReadAdvice;
    const char* unicodeAdvice;
    const char* replaceCaption;
    const char* replaceQuestion;
    const char* changedCaption;
    const char* changedQuestion;
    const char* interruptedCaption;
    const char* interruptedHeading;
    const char* putBackLabel;
    const char* putBackToLabel;
    const char* keptLabel;
    const char* keptAdvice;
    const char* copyCaption;
    const char* copyHeading;
    const char* folderFileLabel;
    const char* copyLabel;
    const char* copyAdvice;
    const char* copyReadHeading;
    const char* copyReadAdvice;
    const char* savedHeading;
    const char* deleteCopyAdvice;
};

// Index 0 is German, 1 English. The texts are matched to the fields of MessageTexts by position
// alone, so a new field needs its text at the same place in both blocks; one left out at the end
// would be a null pointer. Some German literals are split, as in "ge\xF6" "ffnet", because a hex
// escape takes in every hex digit that follows: unsplit, the two letters f would become part of
// the character code.
const MessageTexts messageTexts[2] = {
    {
        "Datei: ",
        "Grund: ",
        "Fehler ",
        "Die Datei ist als Unicode-Text (UTF-16) gespeichert. Dieses Programm und der Renderer-Wrapper lesen nur "
        "ANSI-Text.",
        "Speichern fehlgeschlagen",
        "Die Einstellungen konnten nicht gespeichert werden.",
        "Ein anderes Programm h\xE4lt die Datei ge\xF6" "ffnet (vielleicht das Spiel, ein Editor oder ein "
        "Virenscanner). Schlie\xDF" "e es und klicke dann noch einmal auf \x84Speichern\x93.",
        "Die Datei ist schreibgesch\xFCtzt. Klicke sie mit der rechten Maustaste an, w\xE4hle \x84" "Eigenschaften\x93, "
        "entferne das H\xE4kchen bei \x84Schreibgesch\xFCtzt\x93 und klicke dann noch einmal auf \x84Speichern\x93.",
        "Dein Benutzerkonto darf in diesen Ordner nicht schreiben, wie in alle Ordner unter \x84Program Files\x93 "
        "(im Explorer \x84Programme\x93). Starte das Programm mit \x84" "Als Administrator ausf\xFChren\x93 "
        "(rechte Maustaste auf das Programm) oder installiere das Spiel au\xDF" "erhalb von \x84Program Files\x93.",
        "Einstellungen nicht gelesen",
        "Die Einstellungen konnten nicht gelesen werden.",
        "Das Fenster zeigt die Standardwerte. Vielleicht h\xE4lt ein anderes Programm die Datei ge\xF6" "ffnet "
        "(das Spiel, ein Editor, ein Virenscanner): Schlie\xDF" "e es und starte dieses Programm neu. "
        "\x84Speichern\x93 fragt, bevor es die Datei ersetzt.",
        "Das Fenster zeigt die Standardwerte. \xD6" "ffne die Datei im Editor, speichere sie mit der Codierung "
        "\x84" "ANSI\x93 und starte dieses Programm neu. \x84Speichern\x93 fragt, bevor es die Datei ersetzt.",
        "Einstellungen ersetzen?",
        "Diese Datei konnte beim Start nicht gelesen werden. Das Fenster zeigt nicht ihren Inhalt, sondern die "
        "Standardwerte mit deinen \xC4nderungen.\r\n\r\nSoll die Datei damit ersetzt werden? Die Einstellungen "
        "darin gehen dann verloren.",
        "Einstellungen ge\xE4ndert",
        "Diese Datei wurde ge\xE4ndert, seit dieses Programm sie gelesen hat: Ein zweites Fenster dieses "
        "Programms oder ein anderes Programm hat sie inzwischen gespeichert.\r\n\r\nSoll sie mit den Werten aus "
        "diesem Fenster ersetzt werden? Was dort gespeichert wurde, geht dann verloren.",
        "Unterbrochenes Speichern",
        "Ein Speichervorgang wurde unterbrochen, etwa durch einen Absturz oder einen Stromausfall.",
        "Zur\xFC" "ckgeholt aus: ",
        "Jetzt wieder in: ",
        "Weitere Kopie aufbewahrt als: ",
        "Das Fenster zeigt diese Kopie nicht. Sieh sie dir mit einem Editor an: Willst du ihre Werte verwenden, "
        "schlie\xDF" "e dieses Programm und ersetze \x84" SETTINGS_FILE_NAME "\x93 durch sie; sonst kannst du "
        "sie l\xF6schen.",
        "Zweite Einstellungsdatei",
        "Windows hat f\xFCr diesen Ordner eine Kopie der Einstellungen angelegt, wie es das f\xFCr \xE4ltere "
        "Programme tut.",
        "Im Ordner des Spiels: ",
        "Kopie: ",
        "Das Spiel liest die Kopie, solange es nicht als Administrator l\xE4uft. Dieses Programm liest und "
        "speichert die Datei im Ordner des Spiels.\r\n\r\nDamit das Spiel liest, was du hier einstellst, "
        "speichere und l\xF6sche danach die Kopie \x96 oder installiere das Spiel au\xDF" "erhalb von "
        "\x84Program Files\x93.",
        "Im Ordner des Spiels gibt es keine Einstellungsdatei, aber eine Kopie, die Windows f\xFCr \xE4ltere "
        "Programme angelegt hat. Das Spiel liest diese Kopie, solange es nicht als Administrator l\xE4uft, und "
        "das Fenster zeigt ihre Werte.",
        "\x84Speichern\x93 legt die Datei im Ordner des Spiels an:",
        "Deine Einstellungen sind gespeichert.",
        "Das Spiel liest aber die Kopie, solange es nicht als Administrator l\xE4uft. L\xF6sche jetzt die Kopie, "
        "damit es deine Einstellungen liest, oder installiere das Spiel au\xDF" "erhalb von \x84Program Files\x93.",
    },
    {
        "File: ",
        "Reason: ",
        "Error ",
        "The file is saved as Unicode text (UTF-16). This program and the renderer wrapper read ANSI text only.",
        "Saving failed",
        "The settings could not be saved.",
        "Another program has the file open (perhaps the game, an editor or a virus scanner). Close it, then "
        "press \"Save\" again.",
        "The file is read-only. Right-click it, choose \"Properties\", clear \"Read-only\", then press \"Save\" "
        "again.",
        "Your user account may not write to this folder, as to every folder under \"Program Files\". Start the "
        "program with \"Run as administrator\" (right-click the program), or install the game outside "
        "\"Program Files\".",
        "Settings not read",
        "The settings could not be read.",
        "The window shows the default values. Another program may have the file open (the game, an editor, a "
        "virus scanner): close it and start this program again. \"Save\" asks before it replaces the file.",
        "The window shows the default values. Open the file in Notepad, save it with the encoding \"ANSI\" and "
        "start this program again. \"Save\" asks before it replaces the file.",
        "Replace the settings?",
        "This file could not be read at start. The window does not show what it holds but the default values "
        "with your changes.\r\n\r\nReplace the file with them? The settings in it are then lost.",
        "Settings changed",
        "This file has changed since this program read it: another window of this program, or another program, "
        "has saved it in the meantime.\r\n\r\nReplace it with the values in this window? What was saved there "
        "is then lost.",
        "Interrupted save",
        "A save was cut off, perhaps by a crash or a power cut.",
        "Put back from: ",
        "Back in: ",
        "Another copy kept as: ",
        "The window does not show this copy. Look at it in an editor: to use its values, close this program and "
        "put it in place of \"" SETTINGS_FILE_NAME "\"; otherwise you may delete it.",
        "Second settings file",
        "Windows keeps a copy of the settings for this folder, as it does for older programs.",
        "In the game's folder: ",
        "Copy: ",
        "The game reads the copy unless it runs as administrator. This program reads and saves the file in the "
        "game's folder.\r\n\r\nFor the game to read what you set here, save and then delete the copy, or "
        "install the game outside \"Program Files\".",
        "The game's folder has no settings file, but Windows keeps a copy of it, as it does for older programs. "
        "The game reads this copy unless it runs as administrator, and the window shows its values.",
        "\"Save\" creates the file in the game's folder:",
        "Your settings are saved.",
        "The game reads the copy, though, unless it runs as administrator. Delete the copy now so that it reads "
        "your settings, or install the game outside \"Program Files\".",
    },
};

// Looks the language up on each call, so a box follows the language set at that moment.
// languageIndex has to give 0 or 1 here.
const MessageTexts& texts()
{
    // The reference is to static data, so its texts stay valid after the call.
    return messageTexts[languageIndex(WrapperSettings.language)];
}

// The system's words for an error, in its own language, without the line
// break they end with; the tool's own words for its own reasons.
std::string reasonFor(DWORD error)
{
    // This value is the tool's own and not a system error, so it must be caught before
    // FormatMessageA is asked about it.
    if (error == unicodeSettingsFile)
        return texts().unicodeReason;
    // Stays null when FormatMessageA fails, which the lines below rely on.
    char* words = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and stores its address in
    // words, hence the cast of a pointer to a pointer. FORMAT_MESSAGE_IGNORE_INSERTS leaves
    // placeholders such as %1 as they are, since no arguments are passed for them.
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPSTR>(&words), 0, nullptr);
    // The text is copied before the system's buffer is released.
    std::string reason = length > 0 && words != nullptr ? std::string(words, length) : std::string();
    // The buffer comes from LocalAlloc and belongs to the caller; LocalFree does nothing with a
    // null pointer.
    LocalFree(words);
    // "Access is denied." followed by \r\n loses the line break but keeps its full stop, so the
    // text can be followed by the caller's own blank line.
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    // An error without system words still gets a reason: the number 12345 becomes "Error 12345" in
    // English, "Fehler 12345" in German.
    if (reason.empty())
        reason = texts().errorNumber + std::to_string(error);
    return reason;
}

// Gives two lines, the file and the reason, with no line break at the end; callers add the blank
// line before whatever follows.
std::string fileAndReason(const char* name, DWORD error)
{
    return texts().fileLabel + fullFileName(name) + "\r\n" + texts().reasonLabel + reasonFor(error);
}

// The first code comes when the file cannot be opened beside another program's handle, the second
// when a part of it is locked.
bool isHeld(DWORD error)
{
    return error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION;
}

// Looks at the file's attributes as they are now, after the failure, so the answer can differ from
// the state at the moment of the save.
bool isReadOnly(DWORD error)
{
    // Attributes 0x21 (read-only and archive) leave 0x01 under the mask below and fit. A directory
    // of that name with 0x11 leaves 0x11 and does not, since the advice speaks of a file.
    const DWORD attributes = GetFileAttributesA(settingsFileName);
    return error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)) == FILE_ATTRIBUTE_READONLY;
}

// Access refused while the file itself may be written: the folder is
// protected, as Program Files is for a player without administrator rights.
// A file with an attribute the tool keeps is refused for its own reason.
bool folderRefusesWrites(DWORD error)
{
    if (error != ERROR_ACCESS_DENIED)
        return false;
    // Without attributes there is no file to blame, as when it was to be created for the first
    // time, so the refusal is put down to the folder.
    const DWORD attributes = GetFileAttributesA(settingsFileName);
    return attributes == INVALID_FILE_ATTRIBUTES || (attributes & notReplacedAttributes) == 0;
}

// What a player can do about a failed save, by its cause; the first that
// fits is told.
struct SaveFailureHint {
    // Gets the error of the failed save; it may also look at the settings file itself.
    bool (*fits)(DWORD error);
    // A pointer to member and not a text, so one table serves both languages: the text is taken
    // from texts() when the box is built.
    const char* MessageTexts::*advice;
};

// The order counts, as the search stops at the first fit. isHeld can never compete with the other
// two, which both need ERROR_ACCESS_DENIED; between those two the more specific read-only mark is
// tried first.
const SaveFailureHint saveFailureHints[] = {
    {isHeld, &MessageTexts::fileHeld},
    {isReadOnly, &MessageTexts::fileReadOnly},
    {folderRefusesWrites, &MessageTexts::folderRefusesWrites},
};

// "No" is the default button, so pressing Enter without reading replaces nothing. Any result but
// IDYES counts as a no, including the 0 that MessageBoxA returns when it cannot show the box.
bool askYesNo(const std::string& text, const char* caption)
{
    return showMessageBox(mainWindow, text.c_str(), caption, MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

// Collects the details first and puts the heading in front only when there are some. Each detail
// starts with its own blank line, so any number of them can follow the heading.
void tellInterruptedSave()
{
    std::string text;
    // Two lines: the copy the settings came from, and the settings file they are in again.
    if (interruptedSave.putBack != nullptr)
        text += std::string("\r\n\r\n") + texts().putBackLabel + fullFileName(interruptedSave.putBack) + "\r\n" +
                texts().putBackToLabel + fullFileName(settingsFileName);
    // Unused entries are empty and skipped; each copy named gets its own advice.
    for (const std::string& kept : interruptedSave.kept) {
        if (!kept.empty())
            text += std::string("\r\n\r\n") + texts().keptLabel + kept + "\r\n" + texts().keptAdvice;
    }
    // With nothing put back and nothing kept, no box appears.
    if (text.empty())
        return;
    text = texts().interruptedHeading + text;
    showMessageBox(mainWindow, text.c_str(), texts().interruptedCaption, MB_OK | MB_ICONWARNING);
}

// Expects a settingsReadError other than 0; showStartNotices checks that before the call.
void tellUnreadFile()
{
    // When interruptedSave names a file in notPutBack, the box names that one in place of the
    // settings file, so that the reason stands beside the file it belongs to.
    const char* name = interruptedSave.notPutBack != nullptr ? interruptedSave.notPutBack : settingsFileName;
    // A UTF-16 file needs saving in another encoding, which closing other programs would not help;
    // every other error gets the general advice.
    const char* advice = settingsReadError == unicodeSettingsFile ? texts().unicodeAdvice : texts().notReadAdvice;
    const std::string text = std::string(texts().notReadHeading) + "\r\n\r\n" +
                             fileAndReason(name, settingsReadError) + "\r\n\r\n" + advice;
    showMessageBox(mainWindow, text.c_str(), texts().notReadCaption, MB_OK | MB_ICONWARNING);
}

// The settings file of the game's folder and its VirtualStore copy, a line each.
std::string bothFiles(const std::string& copy)
{
    // The settings file's name is expanded to its full name, while copy is shown just as it was
    // passed in.
    return texts().folderFileLabel + fullFileName(settingsFileName) + "\r\n" + texts().copyLabel + copy;
}

// Deleting the copy is advised only where the file in the game's folder
// holds the player's settings; while the copy is all there is, it is what
// the window shows.
void tellVirtualStoreCopy()
{
    std::string text;
    // Here the window's values came from the copy, so the box says nothing about deleting it. The
    // advice ends with a colon and the file that "Save" will create follows on its own line.
    if (!settingsCopyRead.empty()) {
        text = std::string(texts().copyReadHeading) + "\r\n\r\n" + texts().copyLabel + settingsCopyRead +
               "\r\n\r\n" + texts().copyReadAdvice + "\r\n" + fullFileName(settingsFileName);
    } else {
        // An empty name means there is no copy to tell of, so the start goes on without a box.
        const std::string copy = virtualStoreCopy();
        if (copy.empty())
            return;
        text = std::string(texts().copyHeading) + "\r\n\r\n" + bothFiles(copy) + "\r\n\r\n" + texts().copyAdvice;
    }
    showMessageBox(mainWindow, text.c_str(), texts().copyCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace

// Shows heading, file and reason, then at most one hint. A sharing violation, for example, gets
// the system's words and the fileHeld advice; a full disk fits no entry of the table and is shown
// with its reason alone.
void reportSaveFailure(DWORD error)
{
    std::string text = std::string(texts().saveFailedHeading) + "\r\n\r\n" + fileAndReason(settingsFileName, error);
    for (const SaveFailureHint& hint : saveFailureHints) {
        if (hint.fits(error)) {
            // The member pointer picks the advice out of the current language's table.
            text += std::string("\r\n\r\n") + texts().*hint.advice;
            break;
        }
    }
    showMessageBox(mainWindow, text.c_str(), texts().saveFailedCaption, MB_OK | MB_ICONERROR);
}

// The file name comes first because the question below it speaks only of "this file". The function
// just asks; acting on the answer is up to the caller.
bool playerAgreesToReplaceUnreadFile()
{
    return askYesNo(texts().fileLabel + fullFileName(settingsFileName) + "\r\n\r\n" + texts().replaceQuestion,
                    texts().replaceCaption);
}

// Laid out like the question for an unread file, but it warns of losing what was saved there
// since, not of contents the window never showed.
bool playerAgreesToReplaceChangedFile()
{
    return askYesNo(texts().fileLabel + fullFileName(settingsFileName) + "\r\n\r\n" + texts().changedQuestion,
                    texts().changedCaption);
}

// To be called only after a save that succeeded, since the text says so and tells the player to
// delete the copy.
void adviseOnVirtualStoreCopy()
{
    // Looks for the copy afresh and does not go by settingsCopyRead, which tells only where the
    // values came from at start.
    const std::string copy = virtualStoreCopy();
    if (copy.empty())
        return;
    const std::string text =
        std::string(texts().savedHeading) + "\r\n\r\n" + bothFiles(copy) + "\r\n\r\n" + texts().deleteCopyAdvice;
    showMessageBox(mainWindow, text.c_str(), texts().copyCaption, MB_OK | MB_ICONWARNING);
}

// MessageBoxA returns only when its box is closed, so the notices come one after another, up to
// three of them.
void showStartNotices()
{
    tellInterruptedSave();
    // 0 means there is no read error to report.
    if (settingsReadError != 0)
        tellUnreadFile();
    tellVirtualStoreCopy();
}
