// The checker's window (vordhaven-check.exe) started as Explorer starts it,
// over copies of the installation the build accepts: the fixture and the
// expected texts that the window's tests share.
#pragma once

#include <gtest/gtest.h>

#include "program_controls.h"
#include "program_driver.h"
#include "window_layout.h"

#include <windows.h>

#include <string>
#include <vector>

enum class Fault { none, missingAndChanged, emptyFolder };

// A game file gone and a MOD file changed.
constexpr char missingName[] = "D2gfx.dll";
constexpr char changedName[] = "Vordhaven.mpq";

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

extern const LanguageTexts english;
extern const LanguageTexts german;
extern const LanguageTexts* const languages[2];

// The path of one of the accepted installation's files.
std::string installationFile(const char* name);

// The report's line for a file: its words, the state's possibly several.
std::vector<std::string> reportLine(const std::string& report, const std::string& name);

// Another process's control changes its text in its own time.
bool waitForText(HWND control, const std::string& expected, DWORD timeoutMs);

// The parts from..to-1 joined by blanks.
std::string joined(const std::vector<std::string>& parts, size_t from, size_t to);

class CheckerWindow : public ::testing::Test {
protected:
    // Ends the program and removes every folder the test made.
    void TearDown() override;

    std::string path(const char* name) const { return std::string(program.folder) + "\\" + name; }

    // A fresh program folder with the installation in it, with the fault.
    void prepare(Fault fault);

    // Moves the installation's files, but for the missing one, into a new
    // folder of that name (UTF-8) below the program's folder; returns its path.
    std::string moveInstallationInto(const std::string& name);

    // The installation with a missing and a changed file, moved into the
    // folder name below the program's; "" when that could not be done.
    std::string prepareGameFolder(const std::string& name);

    // Starts the program with arguments (UTF-8) and shows it in English.
    void launchInEnglish(const std::string& arguments);

    // prepare, then launch without arguments.
    void start(Fault fault);

    // Starts the program in its folder with arguments (UTF-8) and waits for
    // the first check to end.
    void launch(const std::string& arguments);

    HWND control(WindowControl which) const { return controls[which].handle; }

    // A check ends when its actions come back: the copy button is disabled
    // while the files are read.
    void waitForCheck();

    // Switches the window to a language with its own button.
    void useLanguage(const LanguageTexts& texts);

    // Presses the copy button; what it put on the clipboard.
    std::string copiedReport();

    // Presses a button that ends the program; its exit code.
    DWORD endWith(WindowControl button);

    // A game folder under Program Files with the installation, and a copy
    // of the file name in the user's VirtualStore with these bytes (the
    // game's own where bytes is null); "" when that could not be made.
    // *store becomes the copy's folder.
    std::string gameWithACopy(const char* name, const char* bytes, std::string* store);

    DrivenProgram program = {};
    std::vector<ChildControl> controls;
    // Folders a test made outside the program's folder, removed at the end.
    std::vector<std::string> madeFolders;
};
