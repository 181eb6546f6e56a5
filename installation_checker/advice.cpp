#include "advice.h"

#include <cstring>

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
    return inLanguage(stateNamesOf(state).one, language);
}

const char* countedStateName(FileState state, int count, Language language)
{
    if (count == 1)
        return stateName(state, language);
    return inLanguage(stateNamesOf(state).many, language);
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
        return inLanguage(closeReaders, language);
    return inLanguage(role == FileRole::mod ? reinstallMod : restoreGameFile, language);
}

const char* virtualStoreAdvice(Language language)
{
    return inLanguage(deleteCopy, language);
}

std::string virtualStoreText(const std::string& copy, Language language)
{
    return inLanguage(readsCopyBefore, language) + copy + inLanguage(readsCopyAfter, language);
}

std::string virtualStoreHint(const std::string& names, int count, Language language)
{
    if (count == 1)
        return inLanguage(readsFileBefore, language) + names + inLanguage(readsFileAfter, language);
    return inLanguage(readsFilesBefore, language) + names + inLanguage(readsFilesAfter, language);
}

std::string summarySentence(const CheckSummary& summary, Language language)
{
    const int good = summary.count[static_cast<int>(FileState::ok)];
    const std::string all = std::to_string(installManifestSize);
    const std::string outOfAll = inLanguage(countOutOf, language) + all;
    if (good == installManifestSize)
        return inLanguage(allFineBefore, language) + all + outOfAll + inLanguage(allFineAfter, language);
    if (looksLikeAnotherFolder(summary)) {
        const std::string missing = std::to_string(summary.count[static_cast<int>(FileState::missing)]);
        return inLanguage(anotherFolderBefore, language) + missing + outOfAll + inLanguage(anotherFolderAfter, language);
    }
    const int bad = installManifestSize - good;
    return std::to_string(bad) + outOfAll + inLanguage(bad == 1 ? oneNeedsAttention : manyNeedAttention, language);
}

const char* anotherFolderText(Language language)
{
    return inLanguage(chooseGameFolder, language);
}
