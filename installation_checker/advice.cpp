#include "advice.h"

#include <cstring>

namespace {

// The files that come with the MOD rather than with the game or its patch.
const char* const modFiles[] = {
    "AntiCheat.dll", "D2customtbl.dll", "D2extra.dll", "PlugY.dll", "patch.txt", "Vordhaven.mpq", "Vordhaven.exe",
};

struct StateNames {
    FileState state;
    const char* german;
};

const StateNames germanStates[fileStateCount] = {
    {FileState::ok, "in Ordnung"},
    {FileState::missing, "fehlt"},
    {FileState::differs, "weicht ab"},
    {FileState::notAFile, "keine Datei"},
    {FileState::tooLarge, "zu gro\xc3\x9f"},
    {FileState::unreadable, "nicht lesbar"},
};

struct Advice {
    const char* german;
    const char* english;
};

const Advice reinstallMod = {
    "Den MOD neu installieren: die Datei geh\xc3\xb6rt zum MOD.",
    "Reinstall the MOD: this file belongs to the MOD.",
};
const Advice restoreGameFile = {
    "Aus der Installation oder dem Patch des Spiels wiederherstellen.",
    "Restore it from the game's installation or patch.",
};
const Advice closeReaders = {
    "Die Datei l\xc3\xa4sst sich nicht lesen: Programme schlie\xc3\x9f" "en, die sie benutzen, dann erneut pr\xc3\xbc" "fen.",
    "The file cannot be read: close programs that use it, then check again.",
};
const Advice anotherFolder = {
    "Das ist nicht der Spielordner: den Ordner w\xc3\xa4hlen, in dem game.exe liegt.",
    "This is not the game folder: choose the folder that holds game.exe.",
};

const char* pick(const Advice& advice, Language language)
{
    return language == Language::german ? advice.german : advice.english;
}

}  // namespace

FileRole fileRole(const char* fileName)
{
    for (const char* name : modFiles) {
        if (strcmp(name, fileName) == 0)
            return FileRole::mod;
    }
    return FileRole::game;
}

const char* stateName(FileState state, Language language)
{
    if (language == Language::english)
        return fileStateText(state);
    for (const StateNames& names : germanStates) {
        if (names.state == state)
            return names.german;
    }
    return fileStateText(state);
}

bool looksLikeAnotherFolder(const CheckSummary& summary)
{
    return summary.count[static_cast<int>(FileState::missing)] * 2 > installManifestSize;
}

std::string adviceText(FileState state, FileRole role, bool anotherFolder, Language language)
{
    if (state == FileState::ok)
        return "";
    if (state == FileState::missing && anotherFolder)
        return pick(::anotherFolder, language);
    if (state == FileState::unreadable)
        return pick(closeReaders, language);
    return pick(role == FileRole::mod ? reinstallMod : restoreGameFile, language);
}

std::string summarySentence(const CheckSummary& summary, Language language)
{
    const int good = summary.count[static_cast<int>(FileState::ok)];
    const std::string all = std::to_string(installManifestSize);
    if (good == installManifestSize)
        return language == Language::german ? "Alles in Ordnung: " + all + " von " + all + " Dateien"
                                            : "All files are fine: " + all + " of " + all;
    const int bad = installManifestSize - good;
    const std::string count = std::to_string(bad);
    if (language == Language::german)
        return count + " von " + all + (bad == 1 ? " Dateien braucht Aufmerksamkeit" : " Dateien brauchen Aufmerksamkeit");
    return count + " of " + all + (bad == 1 ? " files needs attention" : " files need attention");
}

const char* anotherFolderText(Language language)
{
    return pick(anotherFolder, language);
}
