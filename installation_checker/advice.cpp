/*
 * Turns check results into player-facing sentences by picking texts for a language and joining
 * them with counts, names and paths. A file's own state and role lead to adviceText, while a copy
 * that needs attention takes over in both fileAdvice functions. Roles are found by manifest
 * position, so installFileRoles must keep the order of installManifest.
 */
#include "advice.h"

#include <cstring>

FileRole fileRole(const char* fileName)
{
    for (int i = 0; i < installManifestSize; ++i) {
        // The match is exact, upper and lower case included; a name in other case falls through to
        // game.
        if (strcmp(installManifest[i].fileName, fileName) == 0)
            return installFileRoles[i];
    }
    return FileRole::game;
}

const char* stateName(FileState state, Language language)
{
    return inLanguage(stateNamesOf(state).name, language);
}

const char* countedStateName(FileState state, int count, Language language)
{
    const StateNames& names = stateNamesOf(state);
    return inLanguage(count == 1 ? names.one : names.many, language);
}

bool looksLikeAnotherFolder(const CheckSummary& summary)
{
    // Strictly more than half, without division: of 32 files, 16 missing gives 32 > 32, false, and
    // 17 gives 34 > 32, true.
    return summary.count[static_cast<int>(FileState::missing)] * 2 > installManifestSize;
}

std::string adviceText(FileState state, FileRole role, bool anotherFolder, Language language)
{
    if (state == FileState::ok || (state == FileState::missing && anotherFolder))
        return "";
    // Decided before the role, since an unreadable file gets the same advice in the mod and in the
    // game.
    if (state == FileState::unreadable)
        return inLanguage(closeReaders, language);
    // Missing, differing, oversized and non-file entries all end here.
    return inLanguage(role == FileRole::mod ? reinstallMod : restoreGameFile, language);
}

std::string fileAdvice(const FileResult& result, int index, bool anotherFolder, Language language)
{
    if (!copyNeedsAttention(result))
        return adviceText(result.state, installFileRoles[index], anotherFolder, language);
    return inLanguage(result.copyState == FileState::unreadable ? closeCopyReaders : deleteCopy, language);
}

// The copy is what the game reads, so it comes first.
std::string fileAdviceWithCopy(const FileResult& result, int index, bool anotherFolder, Language language)
{
    if (!copyNeedsAttention(result))
        return adviceText(result.state, installFileRoles[index], anotherFolder, language);
    const Text& what = result.copyState == FileState::unreadable ? closeThatCopysReaders : deleteThatCopy;
    return inLanguage(readsCopyBefore, language) + result.copy + inLanguage(readsCopyAfter, language)
           + inLanguage(what, language);
}

std::string virtualStoreHint(const std::string& names, int count, Language language)
{
    if (count == 1)
        return inLanguage(readsFileBefore, language) + names + inLanguage(readsFileAfter, language);
    // The caller joins the names; count only picks the wording, so it must match them.
    return inLanguage(readsFilesBefore, language) + names + inLanguage(readsFilesAfter, language);
}

std::string summarySentence(const CheckSummary& summary, Language language)
{
    // summarize counts by gameState, so an intact file whose copy needs attention is not among the
    // good ones.
    const int good = summary.count[static_cast<int>(FileState::ok)];
    const std::string all = std::to_string(installManifestSize);
    const std::string outOfAll = inLanguage(countOutOf, language) + all;
    if (good == installManifestSize)
        return inLanguage(allFineBefore, language) + all + outOfAll + inLanguage(allFineAfter, language);
    if (looksLikeAnotherFolder(summary)) {
        const std::string missing = std::to_string(summary.count[static_cast<int>(FileState::missing)]);
        return inLanguage(anotherFolderBefore, language) + missing + outOfAll + inLanguage(anotherFolderAfter, language);
    }
    // Every state but ok counts as bad: 31 good of 32 leaves 1 and takes the singular text.
    const int bad = installManifestSize - good;
    return std::to_string(bad) + outOfAll + inLanguage(bad == 1 ? oneNeedsAttention : manyNeedAttention, language);
}

const char* anotherFolderText(Language language)
{
    return inLanguage(chooseGameFolder, language);
}
