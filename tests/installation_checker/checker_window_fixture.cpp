/*
 * Builds disposable game folders with a chosen fault, starts the checker on them and drives its
 * window from outside, next to the texts expected in English and German. A folder is made first
 * (prepare or gameWithACopy), then launch fills program.window and controls, on which the later
 * button presses and text reads depend. A failed ASSERT leaves just the helper it stands in, so
 * callers look at HasFatalFailure before they go on. Helpers that return a value have to use
 * EXPECT instead, as ASSERT needs a void function.
 */
#include "checker_window_fixture.h"

#include "accepted_installation.h"
#include "install_manifest.h"
#include "program_controls.h"
#include "program_driver.h"
#include "program_input.h"
#include "test_files.h"
#include "test_folders.h"
#include "wide_text.h"

#include <shlobj.h>

#include <sstream>

namespace {

const char programFile[] = "vordhaven-check.exe";
const char windowClass[] = "VordhavenCheckWindow";
const DWORD checkDeadlineMs = 60000;

// Splits at any white space, so runs of padding blanks count as one gap and the CR that getline
// leaves at the end of a CR LF line disappears.
std::vector<std::string> words(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

}  // namespace

// The values follow the field order of LanguageTexts, and the 32 in the summaries has to match
// installManifestSize. The hint's literal is split before "Choose" because C is a hex digit and
// would be read as part of the \x9c escape.
const LanguageTexts english = {
    "Deutsch",
    "All files are fine: 32 of 32",
    "2 of 32 files need attention",
    "This is not the game folder: 32 of 32 files are missing",
    "ok",
    "missing",
    "differs",
    "Restore it from the game's installation or patch.",
    "Reinstall the MOD: this file belongs to the MOD.",
    "Use \xe2\x80\x9c" "Choose folder\xe2\x80\xa6\xe2\x80\x9d to pick the folder that holds game.exe.",
    "Game folder: ",
    "Delete the differing copy in the VirtualStore that the game reads.",
    "The game reads ",
    " from the VirtualStore, not from the game folder. The list below says what to do.",
    ": differs. The game reads the copy ",
    " in the VirtualStore instead of the file in the game folder: delete that copy.",
};

const LanguageTexts german = {
    "English",
    "Alles in Ordnung: 32 von 32 Dateien",
    "2 von 32 Dateien erfordern Aufmerksamkeit",
    "Das ist nicht der Spielordner: 32 von 32 Dateien fehlen",
    "in Ordnung",
    "fehlt",
    "weicht ab",
    "Stelle die Datei aus der Installation oder dem Patch des Spiels wieder her.",
    "Installiere den MOD neu \xe2\x80\x93 die Datei geh\xc3\xb6rt zum MOD.",
    "Gib mit \xe2\x80\x9eOrdner w\xc3\xa4hlen\xe2\x80\xa6\xe2\x80\x9c den Ordner an, in dem game.exe liegt.",
    "Spielordner: ",
    "L\xc3\xb6sche die abweichende Kopie im VirtualStore, die das Spiel liest.",
    "Das Spiel liest ",
    " aus dem VirtualStore, nicht aus dem Spielordner. Die Liste unten sagt, was zu tun ist.",
    ": weicht ab. Das Spiel liest statt der Datei im Spielordner die Kopie ",
    " im VirtualStore \xe2\x80\x93 l\xc3\xb6sche diese Kopie.",
};

// Holds pointers to the two objects themselves, so a test can tell the language by comparing with
// &german.
const LanguageTexts* const languages[2] = {&english, &german};

std::string installationFile(const char* name)
{
    // Wine maps drive Z: to the root of the host's file system.
    return std::string(acceptedInstallation) + "/" + name;
}

// The report's line for a file: its words, the state's possibly several.
std::vector<std::string> reportLine(const std::string& report, const std::string& name)
{
    std::istringstream stream(report);
    for (std::string line; std::getline(stream, line);) {
        // The blank after the name picks the table line: "D2gfx.dll " matches there, but not the
        // advice line that begins "D2gfx.dll: ".
        if (line.compare(0, name.size() + 1, name + " ") == 0)
            return words(line);
    }
    // No such line gives an empty list, so callers check the size before they index.
    return {};
}

// Another process's control changes its text in its own time.
bool waitForText(HWND control, const std::string& expected, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (windowTextUtf8(control) != expected) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it is 32 ms.
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

// Puts a state of several words together again: of the six words "game.exe in Ordnung SIZE DIGEST
// EXPECTED", 1 to 3 gives "in Ordnung". A range past the end is cut short.
std::string joined(const std::vector<std::string>& parts, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to && i < parts.size(); ++i)
        text += (i == from ? "" : " ") + parts[i];
    return text;
}

void CheckerWindow::TearDown()
{
    // The program goes first, since Windows may refuse to delete files that a running process
    // still has open.
    endProgram(&program);
    for (const std::string& folder : madeFolders)
        removeFolder(folder);
}

void CheckerWindow::prepare(Fault fault)
{
    ASSERT_TRUE(makeProgramFolder(&program, nullptr));
    if (fault == Fault::emptyFolder)
        return;
    for (int i = 0; i < installManifestSize; ++i) {
        const char* name = installManifest[i].fileName;
        ASSERT_TRUE(CopyFileA(installationFile(name).c_str(), path(name).c_str(), FALSE)) << name;
    }
    if (fault == Fault::missingAndChanged) {
        ASSERT_TRUE(DeleteFileA(path(missingName).c_str()));
        // With append access alone the byte lands at the end, so the file grows by one and its
        // digest changes. The handle is opened without sharing and has to be closed before the
        // checker reads the file.
        HANDLE file = CreateFileA(path(changedName).c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0,
                                  nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        DWORD written = 0;
        WriteFile(file, "x", 1, &written, nullptr);
        CloseHandle(file);
    }
}

std::string CheckerWindow::moveInstallationInto(const std::string& name)
{
    const std::string folder = std::string(program.folder) + "\\" + name;
    // The wide calls keep names that the ANSI code page can't express.
    EXPECT_TRUE(CreateDirectoryW(wideFromUtf8(folder).c_str(), nullptr));
    for (int i = 0; i < installManifestSize; ++i) {
        const char* file = installManifest[i].fileName;
        // prepare has already deleted this file, so moving it would fail. The std::string makes
        // this a comparison of contents, not of pointers.
        if (file != std::string(missingName)) {
            EXPECT_TRUE(MoveFileW(wideFromUtf8(path(file)).c_str(), wideFromUtf8(folder + "\\" + file).c_str()))
                << file;
        }
    }
    return folder;
}

std::string CheckerWindow::prepareGameFolder(const std::string& name)
{
    prepare(Fault::missingAndChanged);
    if (HasFatalFailure())
        return "";
    const std::string folder = moveInstallationInto(name);
    // HasFailure, not HasFatalFailure, because the move reports its errors through EXPECT, which
    // isn't fatal.
    return HasFailure() ? "" : folder;
}

void CheckerWindow::launchInEnglish(const std::string& arguments)
{
    launch(arguments);
    if (HasFatalFailure())
        return;
    useLanguage(english);
}

void CheckerWindow::start(Fault fault)
{
    prepare(fault);
    if (HasFatalFailure())
        return;
    launch("");
}

void CheckerWindow::launch(const std::string& arguments)
{
    ASSERT_TRUE(startProgramFile(&program, programFile, arguments, windowClass)) << "no window came up";
    controls = listChildControls(program.window);
    // control() indexes this list by WindowControl without a check, so a wrong count has to stop
    // the test here.
    ASSERT_EQ(controls.size(), static_cast<size_t>(windowControlCount));
    waitForCheck();
}

void CheckerWindow::waitForCheck()
{
    ASSERT_TRUE(waitForEnabled(&program, control(copyButton), checkDeadlineMs))
        << "the check did not end; summary " << windowTextUtf8(control(summaryText));
    ASSERT_TRUE(settle(&program));
}

void CheckerWindow::useLanguage(const LanguageTexts& texts)
{
    // The button names the other language, so "Deutsch" means the window is already in English.
    // With two languages one press is enough, whichever the program started in.
    if (windowTextUtf8(control(languageButton)) != texts.languageButton) {
        ASSERT_TRUE(pressButton(&program, control(languageButton)));
    }
    ASSERT_EQ(windowTextUtf8(control(languageButton)), texts.languageButton);
}

std::string CheckerWindow::copiedReport()
{
    // Cleared first, so that a report left from an earlier copy can't pass for the new one.
    EXPECT_TRUE(clearClipboard());
    EXPECT_TRUE(pressButton(&program, control(copyButton)));
    return clipboardText();
}

DWORD CheckerWindow::endWith(WindowControl button)
{
    EXPECT_TRUE(pressButton(&program, control(button)));
    // A value no test expects, so that an exit code never filled in doesn't look like 0 or 1.
    DWORD exitCode = 1234;
    EXPECT_TRUE(waitForExit(&program, 30000, &exitCode)) << "the program did not end";
    return exitCode;
}

std::string CheckerWindow::gameWithACopy(const char* name, const char* bytes, std::string* store)
{
    // The process id keeps test runs at the same time out of each other's folders.
    const std::string leaf = "vordhaven-check-window-" + std::to_string(GetCurrentProcessId());
    const std::string game = "C:\\Program Files (x86)\\" + leaf;
    char local[MAX_PATH];
    if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local) != S_OK)
        return "";
    *store = std::string(local) + "\\VirtualStore\\Program Files (x86)\\" + leaf;
    // Noted before anything is created, so TearDown also removes what a half-finished attempt
    // leaves behind.
    madeFolders = {game, *store};
    const std::string copy = *store + "\\" + name;
    // The order matters: the game folder is filled before its file can serve as the copy's source,
    // and the store folder, with any missing parents, exists before the copy is written. The first
    // failure skips the rest.
    const bool made = CreateDirectoryA(game.c_str(), nullptr) && copyFiles(acceptedInstallation, game)
                      && SHCreateDirectoryExA(nullptr, store->c_str(), nullptr) == ERROR_SUCCESS
                      && (bytes == nullptr ? CopyFileA((game + "\\" + name).c_str(), copy.c_str(), FALSE)
                                           : writeBytes(copy, bytes))
                      && makeProgramFolder(&program, nullptr);
    return made ? game : "";
}
