#include "advice.h"

#include <cstring>

namespace {

// The English name of one file is fileStateText's, which scripts read.
struct StateNames {
    FileState state;
    const char* germanOne;
    const char* germanMany;
    const char* englishMany;
};

const StateNames stateNames[fileStateCount] = {
    {FileState::ok, "in Ordnung", "in Ordnung", "ok"},
    {FileState::missing, "fehlt", "fehlen", "missing"},
    {FileState::differs, "weicht ab", "weichen ab", "differ"},
    {FileState::notAFile, "keine Datei", "keine Dateien", "not files"},
    {FileState::tooLarge, "zu gro\xc3\x9f", "zu gro\xc3\x9f", "too large"},
    {FileState::unreadable, "nicht lesbar", "nicht lesbar", "unreadable"},
};

struct Text {
    const char* german;
    const char* english;
};

const Text reinstallMod = {
    "Den MOD neu installieren \xe2\x80\x93 die Datei geh\xc3\xb6rt zum MOD.",
    "Reinstall the MOD: this file belongs to the MOD.",
};
const Text restoreGameFile = {
    "Aus der Installation oder dem Patch des Spiels wiederherstellen.",
    "Restore it from the game's installation or patch.",
};
const Text closeReaders = {
    "Programme schlie\xc3\x9f" "en, die die Datei benutzen, und erneut pr\xc3\xbc" "fen.",
    "Close programs that use the file, then check again.",
};
const Text deleteCopy = {
    "Das Spiel liest eine Kopie im VirtualStore \xe2\x80\x93 die Kopie l\xc3\xb6schen.",
    "The game reads a copy in the VirtualStore: delete the copy.",
};
const Text chooseGameFolder = {
    "Mit \xe2\x80\x9eOrdner w\xc3\xa4hlen\xe2\x80\xa6\xe2\x80\x9c den Ordner angeben, in dem game.exe liegt.",
    "Use \xe2\x80\x9c" "Choose folder\xe2\x80\xa6\xe2\x80\x9d to pick the folder that holds game.exe.",
};

const char* pick(const Text& text, Language language)
{
    return language == Language::german ? text.german : text.english;
}

const StateNames& namesOf(FileState state)
{
    for (const StateNames& names : stateNames) {
        if (names.state == state)
            return names;
    }
    return stateNames[0];
}

}  // namespace

FileRole fileRole(const char* fileName)
{
    for (int i = 0; i < installManifestSize; ++i) {
        if (strcmp(installManifest[i].fileName, fileName) == 0)
            return installFileRoles[i];
    }
    return FileRole::game;
}

const char* stateName(FileState state, Language language)
{
    return language == Language::english ? fileStateText(state) : namesOf(state).germanOne;
}

const char* countedStateName(FileState state, int count, Language language)
{
    if (count == 1)
        return stateName(state, language);
    return language == Language::english ? namesOf(state).englishMany : namesOf(state).germanMany;
}

bool looksLikeAnotherFolder(const CheckSummary& summary)
{
    return summary.count[static_cast<int>(FileState::missing)] * 2 > installManifestSize;
}

std::string adviceText(FileState state, FileRole role, bool anotherFolder, Language language)
{
    if (state == FileState::ok || (state == FileState::missing && anotherFolder))
        return "";
    if (state == FileState::unreadable)
        return pick(closeReaders, language);
    return pick(role == FileRole::mod ? reinstallMod : restoreGameFile, language);
}

const char* virtualStoreAdvice(Language language)
{
    return pick(deleteCopy, language);
}

std::string virtualStoreText(const std::string& copy, Language language)
{
    if (language == Language::german)
        return "Das Spiel liest stattdessen die Kopie " + copy + " im VirtualStore \xe2\x80\x93 diese Kopie l\xc3\xb6schen.";
    return "The game reads the copy " + copy + " in the VirtualStore instead: delete that copy.";
}

std::string virtualStoreHint(const std::string& names, int count, Language language)
{
    if (language == Language::german)
        return count == 1 ? "Das Spiel liest " + names + " aus dem VirtualStore \xe2\x80\x93 die Kopie dort l\xc3\xb6schen."
                          : "Das Spiel liest diese Dateien aus dem VirtualStore: " + names
                                + " \xe2\x80\x93 die Kopien dort l\xc3\xb6schen.";
    return count == 1 ? "The game reads " + names + " from the VirtualStore: delete the copy there."
                      : "The game reads these files from the VirtualStore: " + names + ". Delete the copies there.";
}

std::string summarySentence(const CheckSummary& summary, Language language)
{
    const bool german = language == Language::german;
    const int good = summary.count[static_cast<int>(FileState::ok)];
    const std::string all = std::to_string(installManifestSize);
    if (good == installManifestSize)
        return german ? "Alles in Ordnung: " + all + " von " + all + " Dateien"
                      : "All files are fine: " + all + " of " + all;
    if (looksLikeAnotherFolder(summary)) {
        const std::string missing = std::to_string(summary.count[static_cast<int>(FileState::missing)]);
        return german ? "Das ist nicht der Spielordner: " + missing + " von " + all + " Dateien fehlen"
                      : "This is not the game folder: " + missing + " of " + all + " files are missing";
    }
    const int bad = installManifestSize - good;
    const std::string count = std::to_string(bad);
    if (german)
        return count + " von " + all + (bad == 1 ? " Dateien fehlt oder ist ver\xc3\xa4ndert"
                                                  : " Dateien fehlen oder sind ver\xc3\xa4ndert");
    return count + " of " + all + (bad == 1 ? " files needs attention" : " files need attention");
}

const char* anotherFolderText(Language language)
{
    return pick(chooseGameFolder, language);
}
