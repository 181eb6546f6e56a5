#include "messages.h"

#include <shlobj.h>

#include "globals.h"
#include "settings.h"
#include "virtual_store.h"

int(WINAPI* showMessageBox)(HWND, LPCSTR, LPCSTR, UINT) = MessageBoxA;

namespace {

// Every text of the boxes, German first; code page 1252 ("\xE4" is "ä",
// "\x84" and "\x93" are the German quotation marks).
struct MessageTexts {
    const char* fileLabel;
    const char* reasonLabel;
    const char* errorNumber;  // stands for the reason when the system has no words for it
    const char* saveFailedCaption;
    const char* saveFailedHeading;
    const char* folderRefusesWrites;
    const char* notReadCaption;
    const char* notReadHeading;
    const char* notReadAdvice;
    const char* replaceCaption;
    const char* replaceQuestion;
    const char* copyCaption;
    const char* copyHeading;
    const char* folderFileLabel;
    const char* copyLabel;
    const char* copyAdvice;
};

const MessageTexts messageTexts[2] = {
    {
        "Datei: ",
        "Grund: ",
        "Fehler ",
        "Speichern fehlgeschlagen",
        "Die Einstellungen konnten nicht gespeichert werden.",
        "In diesen Ordner darf Ihr Benutzerkonto nicht schreiben, wie in die Ordner unter \x84Program Files\x93. "
        "Abhilfe: das Programm mit \x84" "Als Administrator ausf\xFChren\x93 starten (rechte Maustaste auf das "
        "Programm) oder das Spiel au\xDF" "erhalb von \x84Program Files\x93 installieren.",
        "Einstellungen nicht gelesen",
        "Die Einstellungen konnten nicht gelesen werden.",
        "Das Fenster zeigt die Standardwerte. Vielleicht h\xE4lt ein anderes Programm die Datei ge\xF6" "ffnet "
        "(das Spiel, ein Editor, ein Virenscanner): Beenden Sie es und starten Sie dieses Programm neu. "
        "\x84Speichern\x93 fragt, bevor es die Datei ersetzt.",
        "Einstellungen ersetzen?",
        "Diese Datei konnte beim Start nicht gelesen werden. Das Fenster zeigt nicht ihren Inhalt, sondern die "
        "Standardwerte mit Ihren \xC4nderungen.\r\n\r\nSoll die Datei damit ersetzt werden? Die Einstellungen "
        "darin gehen dann verloren.",
        "Zweite Einstellungsdatei",
        "Zu diesem Ordner gibt es eine Kopie der Einstellungen, die Windows f\xFCr \xE4ltere Programme angelegt "
        "hat.",
        "Im Ordner des Spiels: ",
        "Kopie: ",
        "Das Spiel liest die Kopie, solange es nicht als Administrator l\xE4uft. Dieses Programm liest und "
        "speichert die Datei im Ordner des Spiels.\r\n\r\nAbhilfe: die Kopie l\xF6schen oder das Spiel "
        "au\xDF" "erhalb von \x84Program Files\x93 installieren.",
    },
    {
        "File: ",
        "Reason: ",
        "Error ",
        "Saving failed",
        "The settings could not be saved.",
        "Your user account may not write to this folder, as to the folders under \"Program Files\". To fix "
        "this, start the program with \"Run as administrator\" (right-click the program), or install the game "
        "outside \"Program Files\".",
        "Settings not read",
        "The settings could not be read.",
        "The window shows the default values. Another program may hold the file open (the game, an editor, a "
        "virus scanner): close it and start this program again. \"Save\" asks before it replaces the file.",
        "Replace the settings?",
        "This file could not be read at start. The window does not show what it holds but the default values "
        "with your changes.\r\n\r\nReplace the file with them? The settings in it are then lost.",
        "Second settings file",
        "Windows keeps a copy of the settings for this folder, made for older programs.",
        "In the game's folder: ",
        "Copy: ",
        "The game reads the copy unless it runs as administrator. This program reads and saves the file in the "
        "game's folder.\r\n\r\nTo fix this, delete the copy, or install the game outside \"Program Files\".",
    },
};

const MessageTexts& texts()
{
    return messageTexts[WrapperSettings.language == 0 ? 0 : 1];
}

// The system's words for an error, in its own language, without the line
// break they end with.
std::string systemReason(DWORD error)
{
    char* words = nullptr;
    const DWORD length =
        FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                       nullptr, error, 0, reinterpret_cast<LPSTR>(&words), 0, nullptr);
    std::string reason = length > 0 && words != nullptr ? std::string(words, length) : std::string();
    LocalFree(words);
    while (!reason.empty() && (reason.back() == '\n' || reason.back() == '\r' || reason.back() == ' '))
        reason.pop_back();
    if (reason.empty())
        reason = texts().errorNumber + std::to_string(error);
    return reason;
}

std::string fileAndReason(DWORD error)
{
    return texts().fileLabel + settingsFilePath() + "\r\n" + texts().reasonLabel + systemReason(error);
}

// Access refused while the file itself may be written: the folder is
// protected, as Program Files is for a player without administrator rights.
// A read-only, hidden or system file is refused for its own reason.
bool folderRefusesWrites(DWORD error)
{
    if (error != ERROR_ACCESS_DENIED)
        return false;
    const DWORD attributes = GetFileAttributesA(settingsFilePath().c_str());
    return attributes == INVALID_FILE_ATTRIBUTES ||
           (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                          FILE_ATTRIBUTE_DIRECTORY)) == 0;
}

// The user's local application data folder, from the shell; "" when it has
// none.
std::string localAppDataFolder()
{
    char folder[MAX_PATH] = "";
    if (FAILED(SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, folder)))
        return "";
    return folder;
}

void tellUnreadFile()
{
    const std::string text = std::string(texts().notReadHeading) + "\r\n\r\n" + fileAndReason(settingsReadError) +
                             "\r\n\r\n" + texts().notReadAdvice;
    showMessageBox(mainWindow, text.c_str(), texts().notReadCaption, MB_OK | MB_ICONWARNING);
}

void tellVirtualStoreCopy()
{
    const std::string file = settingsFilePath();
    const std::string copy = virtualStoreCopyPath(localAppDataFolder(), file);
    if (copy.empty())
        return;
    const DWORD attributes = GetFileAttributesA(copy.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return;
    const std::string text = std::string(texts().copyHeading) + "\r\n\r\n" + texts().folderFileLabel + file +
                             "\r\n" + texts().copyLabel + copy + "\r\n\r\n" + texts().copyAdvice;
    showMessageBox(mainWindow, text.c_str(), texts().copyCaption, MB_OK | MB_ICONWARNING);
}

}  // namespace

std::string settingsFilePath()
{
    char path[MAX_PATH];
    const DWORD length = GetFullPathNameA("pixbridge.ini", MAX_PATH, path, nullptr);
    if (length == 0 || length >= MAX_PATH)
        return "pixbridge.ini";
    return std::string(path, length);
}

void reportSaveFailure(DWORD error)
{
    std::string text = std::string(texts().saveFailedHeading) + "\r\n\r\n" + fileAndReason(error);
    if (folderRefusesWrites(error))
        text += std::string("\r\n\r\n") + texts().folderRefusesWrites;
    showMessageBox(mainWindow, text.c_str(), texts().saveFailedCaption, MB_OK | MB_ICONERROR);
}

bool playerAgreesToReplaceUnreadFile()
{
    const std::string text = texts().fileLabel + settingsFilePath() + "\r\n\r\n" + texts().replaceQuestion;
    return showMessageBox(mainWindow, text.c_str(), texts().replaceCaption,
                          MB_YESNO | MB_ICONWARNING | MB_DEFBUTTON2) == IDYES;
}

void showStartNotices()
{
    if (settingsReadError != 0)
        tellUnreadFile();
    tellVirtualStoreCopy();
}
