// The checker's window (bin/vordhaven-check.exe) started as Explorer starts
// it, over copies of the installation the build accepts: what its controls
// show, the report it copies, and how it ends.
#include <gtest/gtest.h>

#include "accepted_installation.h"
#include "advice.h"
#include "check.h"
#include "manifest_index.h"
#include "pixels.h"
#include "platform.h"
#include "file_holder.h"
#include "program_driver.h"
#include "report_text.h"
#include "test_files.h"
#include "test_folders.h"
#include "test_windows.h"
#include "wide_text.h"
#include "window_layout.h"
#include "window_sizing.h"
#include "window_texts.h"

#include <windows.h>

#include <shlobj.h>

#include <sstream>
#include <string>
#include <vector>

namespace {

const char programFile[] = "vordhaven-check.exe";
const char windowClass[] = "VordhavenCheckWindow";
const DWORD checkDeadlineMs = 60000;

enum class Fault { none, missingAndChanged, emptyFolder };

// A game file gone and a MOD file changed.
const char missingName[] = "D2gfx.dll";
const char changedName[] = "Vordhaven.mpq";

struct LanguageTexts {
    const char* languageButton;  // shows the other language
    const char* intactSummary;
    const char* twoBadSummary;
    const char* allBadSummary;
    const char* ok;
    const char* missing;
    const char* differs;
    const char* restoreGameFile;
    const char* reinstallMod;
    const char* anotherFolderHint;
    const char* folderLine;
    const char* copyAdvice;   // for a copy that differs
    const char* copyHint;     // before the file's name
    const char* copyHintEnd;  // after it
    const char* copyLine;     // before the copy's path
    const char* copyLineEnd;  // after it
};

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

const LanguageTexts* const languages[] = {&english, &german};

std::string installationFile(const char* name)
{
    // Wine maps drive Z: to the root of the host's file system.
    return std::string(acceptedInstallation) + "/" + name;
}

std::vector<std::string> words(const std::string& line)
{
    std::istringstream stream(line);
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

// The report's line for a file: its words, the state's possibly several.
std::vector<std::string> reportLine(const std::string& report, const std::string& name)
{
    std::istringstream stream(report);
    for (std::string line; std::getline(stream, line);) {
        if (line.compare(0, name.size() + 1, name + " ") == 0)
            return words(line);
    }
    return {};
}

// Another process's control changes its text in its own time.
bool waitForText(HWND control, const std::string& expected, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (windowTextUtf8(control) != expected) {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}

std::string joined(const std::vector<std::string>& parts, size_t from, size_t to)
{
    std::string text;
    for (size_t i = from; i < to && i < parts.size(); ++i)
        text += (i == from ? "" : " ") + parts[i];
    return text;
}

class CheckerWindow : public ::testing::Test {
protected:
    void TearDown() override
    {
        endProgram(&program);
        for (const std::string& folder : madeFolders)
            removeFolder(folder);
    }

    std::string path(const char* name) const { return std::string(program.folder) + "\\" + name; }

    void prepare(Fault fault)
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
            HANDLE file = CreateFileA(path(changedName).c_str(), FILE_APPEND_DATA, 0, nullptr, OPEN_EXISTING, 0,
                                      nullptr);
            ASSERT_NE(file, INVALID_HANDLE_VALUE);
            DWORD written = 0;
            WriteFile(file, "x", 1, &written, nullptr);
            CloseHandle(file);
        }
    }

    // Moves the installation's files, but for the missing one, into a new
    // folder of that name (UTF-8) below the program's folder; returns its path.
    std::string moveInstallationInto(const std::string& name)
    {
        const std::string folder = std::string(program.folder) + "\\" + name;
        EXPECT_TRUE(CreateDirectoryW(wideFromUtf8(folder).c_str(), nullptr));
        for (int i = 0; i < installManifestSize; ++i) {
            const char* file = installManifest[i].fileName;
            if (file != std::string(missingName)) {
                EXPECT_TRUE(MoveFileW(wideFromUtf8(path(file)).c_str(), wideFromUtf8(folder + "\\" + file).c_str()))
                    << file;
            }
        }
        return folder;
    }

    // The installation with a missing and a changed file, moved into the
    // folder name below the program's; "" when that could not be done.
    std::string prepareGameFolder(const std::string& name)
    {
        prepare(Fault::missingAndChanged);
        if (HasFatalFailure())
            return "";
        const std::string folder = moveInstallationInto(name);
        return HasFailure() ? "" : folder;
    }

    // Starts the program with arguments (UTF-8) and shows it in English.
    void launchInEnglish(const std::string& arguments)
    {
        launch(arguments);
        if (HasFatalFailure())
            return;
        useLanguage(english);
    }

    void start(Fault fault)
    {
        prepare(fault);
        if (HasFatalFailure())
            return;
        launch("");
    }

    // Starts the program in its folder with arguments (UTF-8) and waits for
    // the first check to end.
    void launch(const std::string& arguments)
    {
        ASSERT_TRUE(startProgramFile(&program, programFile, arguments, windowClass)) << "no window came up";
        controls = listChildControls(program.window);
        ASSERT_EQ(controls.size(), static_cast<size_t>(windowControlCount));
        waitForCheck();
    }

    HWND control(WindowControl which) const { return controls[which].handle; }

    // A check ends when its actions come back: the copy button is disabled
    // while the files are read.
    void waitForCheck()
    {
        ASSERT_TRUE(waitForEnabled(&program, control(copyButton), checkDeadlineMs))
            << "the check did not end; summary " << windowTextUtf8(control(summaryText));
        ASSERT_TRUE(settle(&program));
    }

    // Switches the window to a language with its own button.
    void useLanguage(const LanguageTexts& texts)
    {
        if (windowTextUtf8(control(languageButton)) != texts.languageButton) {
            ASSERT_TRUE(pressButton(&program, control(languageButton)));
        }
        ASSERT_EQ(windowTextUtf8(control(languageButton)), texts.languageButton);
    }

    std::string copiedReport()
    {
        EXPECT_TRUE(clearClipboard());
        EXPECT_TRUE(pressButton(&program, control(copyButton)));
        return clipboardText();
    }

    DWORD endWith(WindowControl button)
    {
        EXPECT_TRUE(pressButton(&program, control(button)));
        DWORD exitCode = 1234;
        EXPECT_TRUE(waitForExit(&program, 30000, &exitCode)) << "the program did not end";
        return exitCode;
    }

    // A game folder under Program Files with the installation, and a copy
    // of the file name in the user's VirtualStore with these bytes (the
    // game's own where bytes is null); "" when that could not be made.
    // *store becomes the copy's folder.
    std::string gameWithACopy(const char* name, const char* bytes, std::string* store)
    {
        const std::string leaf = "vordhaven-check-window-" + std::to_string(GetCurrentProcessId());
        const std::string game = "C:\\Program Files (x86)\\" + leaf;
        char local[MAX_PATH];
        if (SHGetFolderPathA(nullptr, CSIDL_LOCAL_APPDATA, nullptr, SHGFP_TYPE_CURRENT, local) != S_OK)
            return "";
        *store = std::string(local) + "\\VirtualStore\\Program Files (x86)\\" + leaf;
        madeFolders = {game, *store};
        const std::string copy = *store + "\\" + name;
        const bool made = CreateDirectoryA(game.c_str(), nullptr) && copyFiles(acceptedInstallation, game)
                          && SHCreateDirectoryExA(nullptr, store->c_str(), nullptr) == ERROR_SUCCESS
                          && (bytes == nullptr ? CopyFileA((game + "\\" + name).c_str(), copy.c_str(), FALSE)
                                               : writeBytes(copy, bytes))
                          && makeProgramFolder(&program, nullptr);
        return made ? game : "";
    }

    DrivenProgram program = {};
    std::vector<ChildControl> controls;
    // Folders a test made outside the program's folder, removed at the end.
    std::vector<std::string> madeFolders;
};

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

// The copied report: the tool, Windows, the summary, the files that need
// attention with what to do, then one line per file with state, size, digest
// and expected digest, in the window's language.
TEST_F(CheckerWindow, CopiesTheReportInTheWindowsLanguage)
{
    start(Fault::missingAndChanged);
    if (HasFatalFailure())
        return;
    WIN32_FILE_ATTRIBUTE_DATA changed = {};
    ASSERT_TRUE(GetFileAttributesExA(path(changedName).c_str(), GetFileExInfoStandard, &changed));
    for (const LanguageTexts* texts : languages) {
        SCOPED_TRACE(texts->languageButton);
        useLanguage(*texts);
        if (HasFatalFailure())
            return;
        const std::string report = copiedReport();
        const Language language = texts == &german ? Language::german : Language::english;
        EXPECT_EQ(windowTextUtf8(control(progressText)), inLanguage(copiedText, language)) << "the status says it was copied";
        const std::string version = versionLine(language) + "\r\n";
        EXPECT_EQ(report.compare(0, version.size(), version), 0) << report;
        EXPECT_NE(report.find("\r\nWindows "), std::string::npos) << report;
        EXPECT_NE(report.find(std::string("\r\n") + texts->twoBadSummary + "\r\n"), std::string::npos) << report;
        EXPECT_NE(report.find(texts->folderLine + std::string(program.folder) + "\r\n"), std::string::npos) << report;
        EXPECT_EQ(report.find('\n', 0) - 1, report.find('\r', 0)) << "lines end in CR LF";
        const size_t attention = report.find(std::string("\r\n") + missingName + ": " + texts->missing + ". "
                                             + texts->restoreGameFile + "\r\n");
        EXPECT_LT(attention, report.find(texts->folderLine)) << report;

        const std::vector<std::string> missing = reportLine(report, missingName);
        ASSERT_GE(missing.size(), 5u) << report;
        EXPECT_EQ(joined(missing, 1, missing.size() - 3), texts->missing);
        EXPECT_EQ(missing[missing.size() - 3], "-");
        EXPECT_EQ(missing[missing.size() - 2], "-");
        EXPECT_EQ(missing.back(), hexDigest(installManifest[manifestIndex(missingName)].expectedWords));

        const std::vector<std::string> differs = reportLine(report, changedName);
        ASSERT_GE(differs.size(), 5u) << report;
        EXPECT_EQ(joined(differs, 1, differs.size() - 3), texts->differs);
        EXPECT_EQ(differs[differs.size() - 3], std::to_string(changed.nFileSizeLow));
        EXPECT_EQ(differs[differs.size() - 2].size(), 32u);
        EXPECT_NE(differs[differs.size() - 2], differs.back());
        EXPECT_EQ(differs.back(), hexDigest(installManifest[manifestIndex(changedName)].expectedWords));

        const std::vector<std::string> intact = reportLine(report, "game.exe");
        ASSERT_GE(intact.size(), 5u) << report;
        EXPECT_EQ(joined(intact, 1, intact.size() - 3), texts->ok);
        EXPECT_EQ(intact[intact.size() - 2], intact.back());
    }
}

// Ctrl+C copies the report as a message box copies its text.
TEST_F(CheckerWindow, CtrlCCopiesTheReport)
{
    start(Fault::missingAndChanged);
    if (HasFatalFailure())
        return;
    useLanguage(english);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(clearClipboard());
    ASSERT_TRUE(focusControl(&program, control(fileList)));
    ASSERT_TRUE(typeChord(&program, VK_CONTROL, 'C'));
    // The clipboard is read once the status line says the report is on it:
    // opened by the test while the program copies, it would keep the program
    // out.
    EXPECT_TRUE(waitForText(control(progressText), inLanguage(copiedText, Language::english), 10000))
        << windowTextUtf8(control(progressText));
    const std::string report = clipboardText();
    EXPECT_FALSE(reportLine(report, missingName).empty()) << report;
    EXPECT_FALSE(reportLine(report, changedName).empty()) << report;
}

// Esc, Enter (the default button) and Close end it with the last check's
// status: 0 for an intact folder, 1 otherwise.
TEST_F(CheckerWindow, EndsWithTheLastChecksStatus)
{
    struct Case {
        const char* name;
        Fault fault;
        UINT key;  // 0: the Close button
        DWORD exitCode;
    };
    const Case cases[] = {
        {"intact, Esc", Fault::none, VK_ESCAPE, 0},
        {"intact, Close", Fault::none, 0, 0},
        {"faulty, Esc", Fault::missingAndChanged, VK_ESCAPE, 1},
        {"faulty, Enter", Fault::missingAndChanged, VK_RETURN, 1},
        {"faulty, Close", Fault::missingAndChanged, 0, 1},
        {"empty, Close", Fault::emptyFolder, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.fault);
        if (HasFatalFailure())
            return;
        DWORD exitCode = 1234;
        if (c.key == 0) {
            exitCode = endWith(closeButton);
        } else {
            ASSERT_TRUE(focusControl(&program, control(fileList)));
            ASSERT_TRUE(postKey(&program, c.key, MapVirtualKeyA(c.key, MAPVK_VK_TO_VSC), false));
            EXPECT_TRUE(waitForExit(&program, 30000, &exitCode)) << "the program did not end";
        }
        EXPECT_EQ(exitCode, c.exitCode);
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

// A folder named on the command line ("vordhaven-check.exe NAME" at a
// prompt) is checked and shown with its full path, also where its name lies
// outside the ANSI code page.
TEST_F(CheckerWindow, AFolderNamedOutsideTheCodePageIsCheckedAndShownInFull)
{
    const std::string name = "\xD0\x9F\xD1\x80\xD0\xBE\xD0\xB2\xD0\xB5\xD1\x80\xD0\xBA\xD0\xB0 \xE6\xA4\x9C\xE6\x9F\xBB";
    const std::string folder = prepareGameFolder(name);
    ASSERT_FALSE(folder.empty());
    launchInEnglish("\"" + name + "\"");
    if (HasFatalFailure())
        return;
    EXPECT_EQ(windowTextUtf8(control(folderEdit)), folder);
    EXPECT_EQ(windowTextUtf8(control(summaryText)), english.twoBadSummary);
    const std::vector<std::vector<std::string>> rows = listViewRows(&program, control(fileList), 1);
    ASSERT_EQ(rows.size(), static_cast<size_t>(installManifestSize));
    EXPECT_EQ(rows[0][0], missingName);
    EXPECT_EQ(rows[1][0], changedName);
    EXPECT_NE(copiedReport().find(english.folderLine + folder + "\r\n"), std::string::npos);
    EXPECT_EQ(endWith(closeButton), 1u);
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

// Tab walks the controls a player uses, in reading order, and round again.
TEST_F(CheckerWindow, TabWalksTheControlsInReadingOrder)
{
    start(Fault::none);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(focusControl(&program, control(closeButton)));
    const WindowControl order[] = {folderEdit, chooseButton, fileList, copyButton,
                                   recheckButton, languageButton, closeButton};
    const UINT tabScanCode = 0x0F;
    for (WindowControl next : order) {
        ASSERT_TRUE(postKey(&program, VK_TAB, tabScanCode, false));
        EXPECT_EQ(waitForFocus(&program, control(next)), control(next)) << "control " << next;
    }
}

// A file dropped on the program, or named by a shortcut, has its folder
// checked: the file stands for the folder that holds it.
TEST_F(CheckerWindow, AFileDroppedOnTheProgramChecksItsFolder)
{
    const std::string folder = prepareGameFolder("Spiel");
    ASSERT_FALSE(folder.empty());
    launchInEnglish("\"" + folder + "\\game.exe\"");
    if (HasFatalFailure())
        return;
    EXPECT_EQ(windowTextUtf8(control(folderEdit)), folder);
    EXPECT_EQ(windowTextUtf8(control(summaryText)), english.twoBadSummary);
}

// Maximized or enlarged, the list takes the room, the buttons keep to their
// edges and are drawn there, without the mouse passing over them.
TEST_F(CheckerWindow, ButtonsStayPaintedWhenTheWindowGrows)
{
    start(Fault::none);
    if (HasFatalFailure())
        return;
    const WindowControl buttons[] = {chooseButton, copyButton, recheckButton, languageButton, closeButton};
    RECT first = {};
    GetWindowRect(program.window, &first);
    const int listHeight = controls[fileList].rect.bottom - controls[fileList].rect.top;
    const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value;
    }();
    const int margin = scaledUnits(11, dpi);
    for (const bool maximize : {false, true}) {
        SCOPED_TRACE(maximize ? "maximized" : "enlarged");
        SetForegroundWindow(program.window);
        if (maximize) {
            ASSERT_TRUE(ShowWindowAsync(program.window, SW_MAXIMIZE));
            const DWORD begin = GetTickCount();
            while (!IsZoomed(program.window) && GetTickCount() - begin < 10000)
                Sleep(20);
            ASSERT_TRUE(IsZoomed(program.window));
        } else {
            ASSERT_TRUE(SetWindowPos(program.window, nullptr, 0, 0, (first.right - first.left) * 5 / 4,
                                     (first.bottom - first.top) * 5 / 4, SWP_NOZORDER | SWP_NOACTIVATE));
        }
        ASSERT_TRUE(settle(&program));
        RECT client = {};
        GetClientRect(program.window, &client);
        const std::vector<ChildControl> now = listChildControls(program.window);
        ASSERT_EQ(now.size(), static_cast<size_t>(windowControlCount));
        EXPECT_GT(now[fileList].rect.bottom - now[fileList].rect.top, listHeight) << "the list takes the room";
        EXPECT_EQ(now[copyButton].rect.left, margin);
        EXPECT_EQ(now[closeButton].rect.right, client.right - margin);
        for (WindowControl button : buttons) {
            EXPECT_TRUE(IsWindowVisible(now[button].handle)) << "button " << button;
            if (button != chooseButton) {
                EXPECT_EQ(now[button].rect.bottom, client.bottom - margin) << "button " << button;
            }
        }
        // Each button's label is drawn: dark pixels inside its frame. The
        // display shows the program's painting in its own time.
        const DWORD begin = GetTickCount();
        std::vector<WindowControl> blank;
        do {
            blank.clear();
            for (WindowControl button : buttons) {
                RECT area = {};
                GetWindowRect(now[button].handle, &area);
                InflateRect(&area, -4, -4);
                const Pixels pixels = captureScreen(area);
                if (inkIn(pixels, 0, 0, pixels.width, pixels.height) < 10)
                    blank.push_back(button);
            }
        } while (!blank.empty() && GetTickCount() - begin < 10000 && (Sleep(50), true));
        for (WindowControl button : blank)
            ADD_FAILURE() << "button " << button << " is not drawn";
    }
}

// The checked folder is not the game folder: Enter opens the folder choice
// instead of closing the window, wherever the focus was left, and the choice
// can be left as it was.
TEST_F(CheckerWindow, InAnotherFolderEnterOpensThePicker)
{
    start(Fault::emptyFolder);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(GetWindowLongA(control(chooseButton), GWL_STYLE) & BS_TYPEMASK, BS_DEFPUSHBUTTON);
    EXPECT_EQ(GetWindowLongA(control(closeButton), GWL_STYLE) & BS_TYPEMASK, BS_PUSHBUTTON);
    for (const bool onTheList : {false, true}) {
        SCOPED_TRACE(onTheList ? "focus on the list" : "focus as the check left it");
        if (onTheList) {
            ASSERT_TRUE(focusControl(&program, control(fileList)));
        }
        ASSERT_TRUE(postKey(&program, VK_RETURN, MapVirtualKeyA(VK_RETURN, MAPVK_VK_TO_VSC), false));
        ShownMessageBox picker = {};
        ASSERT_TRUE(waitForMessageBox(&program, &picker)) << "no folder choice came up";
        EXPECT_EQ(picker.owner, program.window);
        ASSERT_TRUE(PostMessageA(picker.window, WM_COMMAND, IDCANCEL, 0));
        ASSERT_TRUE(waitUntilGone(picker.window, 10000));
        ASSERT_TRUE(settle(&program)) << "the window ended";
        EXPECT_EQ(windowTextUtf8(control(folderEdit)), program.folder);
    }
}

// The folder choice takes a folder typed into its box, and the window then
// checks that folder.
TEST_F(CheckerWindow, ThePickerTakesATypedFolder)
{
    const std::string folder = prepareGameFolder("Spiel");
    ASSERT_FALSE(folder.empty());
    launchInEnglish("");
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(PostMessageA(control(chooseButton), BM_CLICK, 0, 0));
    ShownMessageBox picker = {};
    ASSERT_TRUE(waitForMessageBox(&program, &picker)) << "no folder choice came up";
    HWND box = FindWindowExA(picker.window, nullptr, "Edit", nullptr);
    for (HWND child = FindWindowExA(picker.window, nullptr, nullptr, nullptr); box == nullptr && child != nullptr;
         child = FindWindowExA(picker.window, child, nullptr, nullptr))
        box = FindWindowExA(child, nullptr, "Edit", nullptr);
    ASSERT_NE(box, nullptr) << "the folder choice has no box to type in";
    const std::wstring typed = wideFromUtf8(folder);
    ASSERT_TRUE(SendMessageW(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(typed.c_str())));
    ASSERT_TRUE(PostMessageA(picker.window, WM_COMMAND, IDOK, 0));
    ASSERT_TRUE(waitUntilGone(picker.window, 10000)) << "the typed folder was not taken";
    ASSERT_TRUE(waitForText(control(folderEdit), folder, 10000)) << windowTextUtf8(control(folderEdit));
    waitForCheck();
    if (HasFatalFailure())
        return;
    EXPECT_EQ(windowTextUtf8(control(summaryText)), english.twoBadSummary);
}

int textWidth(HDC dc, const std::string& text)
{
    const std::wstring wide = wideFromUtf8(text);
    SIZE size = {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

// Every summary the counts can give: all intact, and each fault in one, a
// few and all files.
std::vector<std::string> summaries(Language language)
{
    std::vector<std::string> texts;
    CheckSummary summary = {};
    summary.count[static_cast<int>(FileState::ok)] = installManifestSize;
    texts.push_back(summarySentence(summary, language));
    for (int state = 1; state < fileStateCount; ++state) {
        for (const int bad : {1, 2, installManifestSize / 2 + 1, installManifestSize}) {
            CheckSummary some = {};
            some.count[state] = bad;
            some.count[static_cast<int>(FileState::ok)] = installManifestSize - bad;
            texts.push_back(summarySentence(some, language));
        }
    }
    return texts;
}

// In the least window at 100 to 200 %, in both languages, no text is cut:
// each line and button holds its text, the hint holds its lines, and each
// column of the list its widest entry, the advice in the room the list
// leaves it.
TEST(CheckerWindowTexts, EveryTextFitsItsControlAtEveryScale)
{
    HDC dc = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(dc, LOGPIXELSY);
    for (const int dpi : {96, 120, 144, 168, 192}) {
        int widths[listColumnCount] = {};
        ControlRect rects[windowControlCount];
        leastWindowLayout(dpi, widths, rects);
        HFONT font = createWindowFont(dpi, false);
        HFONT bold = createWindowFont(dpi, true);
        // Room a button's frame and a list cell's edges take from the text.
        const int buttonEdges = 2 * scaledUnits(6, dpi);
        const int cellEdges = 2 * scaledUnits(6, dpi);
        const int listFrame = 2 * MulDiv(GetSystemMetrics(SM_CXEDGE), dpi, screenDpi) +
                              MulDiv(GetSystemMetrics(SM_CXVSCROLL), dpi, screenDpi);
        const int adviceRoom = rects[fileList].width - listFrame - widths[fileColumn] - widths[stateColumn];
        for (const Language language : {Language::german, Language::english}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, " + (language == Language::german ? "German" : "English"));
            SelectObject(dc, font);
            for (WindowControl line : {folderLabel, progressText}) {
                for (const std::string& text : ownTexts(line, language))
                    EXPECT_LE(textWidth(dc, text), rects[line].width) << text;
            }
            for (WindowControl button : {chooseButton, copyButton, recheckButton, languageButton, closeButton}) {
                for (const std::string& text : ownTexts(button, language))
                    EXPECT_LE(textWidth(dc, text) + buttonEdges, rects[button].width) << text;
            }
            std::vector<std::string> hints = ownTexts(hintText, language);
            hints.push_back(anotherFolderText(language));
            for (const std::string& text : hints) {
                const std::wstring wide = wideFromUtf8(text);
                RECT room = {0, 0, rects[hintText].width, 0};
                DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &room,
                          DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                EXPECT_LE(room.right, rects[hintText].width) << text;
                EXPECT_LE(room.bottom, rects[hintText].height) << text;
            }

            const std::vector<std::string> titles = ownTexts(fileList, language);
            ASSERT_EQ(titles.size(), static_cast<size_t>(listColumnCount));
            for (int column = 0; column < listColumnCount; ++column)
                EXPECT_LE(textWidth(dc, titles[column]) + cellEdges, widths[column]) << titles[column];
            for (int i = 0; i < installManifestSize; ++i)
                EXPECT_LE(textWidth(dc, installManifest[i].fileName) + cellEdges, widths[fileColumn]);
            for (int state = 0; state < fileStateCount; ++state) {
                const FileState fileState = static_cast<FileState>(state);
                const std::string name = stateName(fileState, language);
                EXPECT_LE(textWidth(dc, name) + cellEdges, widths[stateColumn]) << name;
                for (FileRole role : {FileRole::mod, FileRole::game}) {
                    for (bool anotherFolder : {false, true}) {
                        const std::string advice = adviceText(fileState, role, anotherFolder, language);
                        EXPECT_LE(textWidth(dc, advice) + cellEdges, adviceRoom) << advice;
                    }
                }
            }

            SelectObject(dc, bold);
            std::vector<std::string> lines = ownTexts(summaryText, language);
            for (const std::string& text : summaries(language))
                lines.push_back(text);
            for (const std::string& text : lines)
                EXPECT_LE(textWidth(dc, text), rects[summaryText].width) << text;
        }
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        DeleteObject(bold);
    }
    ReleaseDC(nullptr, dc);
}

}  // namespace

// A folder picked in the window may lie deeper than MAX_PATH characters; its
// files open only in the long form.
TEST(LongPathForm, TakesPathsFromMaxPathOnInTheLongForm)
{
    const std::string deep = "C:\\Spiele\\" + std::string(260, 'x');
    const struct {
        std::string path;
        std::wstring opened;
    } cases[] = {
        {"C:\\Spiele\\game.exe", L"C:\\Spiele\\game.exe"},
        {deep, L"\\\\?\\" + wideFromUtf8(deep)},
        {"C:/Spiele/" + std::string(260, 'x'), L"\\\\?\\" + wideFromUtf8(deep)},
        {"\\\\server\\share\\" + std::string(260, 'x'), L"\\\\?\\UNC\\server\\share\\" + std::wstring(260, L'x')},
        {"\\\\?\\" + deep, L"\\\\?\\" + wideFromUtf8(deep)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(longPathForm(c.path), c.opened) << c.path.substr(0, 30);
}

namespace {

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
