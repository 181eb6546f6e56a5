// The checker's window (vordhaven-check.exe) started as Explorer starts it,
// over copies of the installation the build accepts: what its controls show
// for an intact, a damaged and a wrong folder, and for a folder whose files
// the game reads from the VirtualStore.
#include "checker_window_fixture.h"

#include "accepted_installation.h"
#include "file_holder.h"
#include "install_manifest.h"
#include "manifest_index.h"
#include "program_controls.h"
#include "program_driver.h"
#include "program_input.h"
#include "test_files.h"
#include "test_folders.h"

#include <windows.h>

#include <shlobj.h>

#include <string>
#include <vector>

namespace {

// Every folder in both languages: the summary, the files that need attention
// at the top with their advice, the intact ones below. In another folder the
// summary and the hint say so once, and the rows add no advice.
TEST_F(CheckerWindow, ShowsTheResultInBothLanguages)
{
    struct Case {
        Fault fault;
        const char* LanguageTexts::*summary;
        std::vector<std::string> firstNames;
    };
    const Case cases[] = {
        {Fault::none, &LanguageTexts::intactSummary, {}},
        {Fault::missingAndChanged, &LanguageTexts::twoBadSummary, {missingName, changedName}},
        {Fault::emptyFolder, &LanguageTexts::allBadSummary, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("fault " + std::to_string(static_cast<int>(c.fault)));
        start(c.fault);
        if (HasFatalFailure())
            return;
        EXPECT_EQ(windowTextUtf8(control(folderEdit)), program.folder);
        for (const LanguageTexts* texts : languages) {
            SCOPED_TRACE(texts->languageButton);
            useLanguage(*texts);
            if (HasFatalFailure())
                return;
            EXPECT_EQ(windowTextUtf8(control(summaryText)), texts->*c.summary);
            if (c.fault == Fault::emptyFolder) {
                EXPECT_EQ(windowTextUtf8(control(hintText)), texts->anotherFolderHint);
            }
            const std::vector<std::vector<std::string>> rows = listViewRows(&program, control(fileList), 3);
            ASSERT_EQ(rows.size(), static_cast<size_t>(installManifestSize));
            for (size_t r = 0; r < rows.size(); ++r) {
                const std::vector<std::string>& row = rows[r];
                std::string state = texts->ok;
                std::string advice;
                if (c.fault == Fault::emptyFolder) {
                    state = texts->missing;
                } else if (c.fault == Fault::missingAndChanged && row[0] == missingName) {
                    state = texts->missing;
                    advice = texts->restoreGameFile;
                } else if (c.fault == Fault::missingAndChanged && row[0] == changedName) {
                    state = texts->differs;
                    advice = texts->reinstallMod;
                }
                EXPECT_EQ(row[1], state) << row[0];
                EXPECT_EQ(row[2], advice) << row[0];
            }
            for (size_t r = 0; r < c.firstNames.size(); ++r)
                EXPECT_EQ(rows[r][0], c.firstNames[r]) << "row " << r;
        }
        endProgram(&program);
    }
}

// A repaired folder checked again ends with 0.
TEST_F(CheckerWindow, CheckAgainShowsTheRepairedFolder)
{
    start(Fault::missingAndChanged);
    if (HasFatalFailure())
        return;
    useLanguage(english);
    ASSERT_TRUE(CopyFileA(installationFile(missingName).c_str(), path(missingName).c_str(), FALSE));
    ASSERT_TRUE(CopyFileA(installationFile(changedName).c_str(), path(changedName).c_str(), FALSE));
    ASSERT_TRUE(pressButton(&program, control(recheckButton)));
    waitForCheck();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(windowTextUtf8(control(summaryText)), english.intactSummary);
    EXPECT_EQ(endWith(closeButton), 0u);
}

// Under Program Files the game, which has no manifest, reads a file's copy in
// the user's VirtualStore instead of the file: for a copy that differs, the
// list, the hint and the report name the file, the report with the copy's
// path.
TEST_F(CheckerWindow, NamesTheCopiesInTheVirtualStore)
{
    const char copiedName[] = "Fog.dll";
    std::string store;
    const std::string game = gameWithACopy(copiedName, "an older Fog.dll", &store);
    ASSERT_FALSE(game.empty());
    launch(quoted(game));
    if (HasFatalFailure())
        return;
    for (const LanguageTexts* texts : languages) {
        SCOPED_TRACE(texts->languageButton);
        useLanguage(*texts);
        if (HasFatalFailure())
            return;
        const std::vector<std::vector<std::string>> rows = listViewRows(&program, control(fileList), 3);
        ASSERT_EQ(rows.size(), static_cast<size_t>(installManifestSize));
        EXPECT_EQ(rows[0], (std::vector<std::string>{copiedName, texts->differs, texts->copyAdvice}));
        EXPECT_EQ(rows[1][2], "");
        EXPECT_EQ(windowTextUtf8(control(hintText)), texts->copyHint + std::string(copiedName) + texts->copyHintEnd);
        const std::string line = copiedName + std::string(texts->copyLine) + store + "\\" + copiedName
                                 + texts->copyLineEnd + "\r\n";
        EXPECT_NE(copiedReport().find(line), std::string::npos) << line;
    }
    // The files themselves are intact, but the game reads the copy.
    EXPECT_EQ(endWith(closeButton), 1u);
}

// The game reads a file's copy in the VirtualStore: one that matches is
// fine, one that differs or cannot be read needs attention, in the summary,
// the list and the exit status.
TEST_F(CheckerWindow, CopiesInTheVirtualStoreCountAsTheGameReadsThem)
{
    const char copiedName[] = "Storm.dll";
    struct Case {
        const char* name;
        const char* bytes;  // null: the game's own
        bool held;          // another program holds the copy
        const char* summary;
        const char* state;
        DWORD exitCode;
    };
    const Case cases[] = {
        {"a copy that matches", nullptr, false, english.intactSummary, "ok", 0},
        {"a copy that differs", "an older Storm.dll", false, "1 of 32 files needs attention", "differs", 1},
        {"a copy that cannot be read", nullptr, true, "1 of 32 files needs attention", "unreadable", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string store;
        const std::string game = gameWithACopy(copiedName, c.bytes, &store);
        ASSERT_FALSE(game.empty());
        FileHolder holder = {nullptr, nullptr};
        if (c.held) {
            ASSERT_TRUE(holdFile(store + "\\" + copiedName, "none", &holder));
        }
        launchInEnglish(quoted(game));
        if (!HasFatalFailure()) {
            EXPECT_EQ(windowTextUtf8(control(summaryText)), c.summary);
            const std::vector<std::vector<std::string>> rows = listViewRows(&program, control(fileList), 2);
            ASSERT_EQ(rows.size(), static_cast<size_t>(installManifestSize));
            const bool first = c.exitCode != 0;
            EXPECT_EQ(rows[first ? 0 : manifestIndex(copiedName)],
                      (std::vector<std::string>{copiedName, c.state}));
            EXPECT_EQ(endWith(closeButton), c.exitCode);
        }
        letGoOfFile(&holder);
        endProgram(&program);
        for (const std::string& folder : madeFolders)
            removeFolder(folder);
        madeFolders.clear();
        if (HasFatalFailure())
            return;
    }
}

}  // namespace
