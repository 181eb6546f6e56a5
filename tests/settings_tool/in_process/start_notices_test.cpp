// The boxes the tool shows once at start, recorded instead of shown.
#include <gtest/gtest.h>

#include <windows.h>
#include <shlobj.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "globals.h"
#include "messages.h"
#include "recorded_boxes.h"
#include "settings.h"
#include "settings_file.h"
#include "settings_writer.h"
#include "test_files.h"
#include "test_folders.h"

namespace {

// A fresh working folder and a hidden main window to own the boxes.
class StartNotices : public ::testing::Test {
protected:
    // Nothing may show a real box, which would wait for a click, so the recorder takes the place
    // of showMessageBox before any other step. Every recorded box is answered with IDOK. The owner
    // window has no WS_VISIBLE and so stays hidden. A failed assertion here skips the test body,
    // but TearDown still runs.
    void SetUp() override
    {
        shownBoxes.clear();
        boxAnswer = IDOK;
        showMessageBox = recordBox;
        mainWindow = CreateWindowExA(0, "STATIC", "notices", WS_OVERLAPPED, 0, 0, 640, 370, nullptr, nullptr,
                                     nullptr, nullptr);
        ASSERT_NE(mainWindow, nullptr);
        ASSERT_TRUE(enterNewFolder(&working, "pixbridge-notices-"));
    }

    // The box function, the read error and the window are globals of the whole test process, so
    // they are put back for the tests that follow.
    void TearDown() override
    {
        leaveFolder(&working);
        showMessageBox = MessageBoxA;
        settingsReadError = 0;
        DestroyWindow(mainWindow);
        mainWindow = nullptr;
    }

    WorkingFolder working;
};

TEST_F(StartNotices, AFileThatCouldNotBeReadIsToldOnce)
{
    // The language line matters: a load that gets through switches to English, one that is kept
    // out leaves language 0 and so a German box.
    const std::string ansi = "MEM:032\r\nSPRACHE:1\r\n";
    // The length is given because the text holds zero bytes; without it the string would end after
    // the M. Two bytes of mark and four characters of two bytes each make 10.
    const std::string utf16 = std::string("\xFF\xFEM\0E\0M\0:\0", 10);
    struct Case {
        const char* what;
        const std::string* file;  // the bytes of the file, or null for none
        DWORD heldShare;          // how another holder shares the file, when there is one
        bool held;
        int told;
        const char* advice;  // what the player is told to do
    };
    // The literals are split after \xDF and \x84 because the next letter, e or A, is a hex digit
    // and would be taken into the escape. A row with told 0 has no advice, and the loop leaves it
    // before the null is used.
    const Case cases[] = {
        {"held by a program that shares nothing", &ansi, 0, true, 1, "Schlie\xDF" "e es und starte"},
        {"held by a program that shares reading", &ansi, FILE_SHARE_READ, true, 0, nullptr},
        {"read", &ansi, 0, false, 0, nullptr},
        {"no file", nullptr, 0, false, 0, nullptr},
        {"saved as UTF-16", &utf16, 0, false, 1, "mit der Codierung \x84" "ANSI\x93"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA("pixbridge.ini");
        if (c.file != nullptr) {
            ASSERT_TRUE(writeBytes("pixbridge.ini", *c.file));
        }
        HANDLE held = INVALID_HANDLE_VALUE;
        if (c.held) {
            held = CreateFileA("pixbridge.ini", GENERIC_READ, c.heldShare, nullptr, OPEN_EXISTING, 0, nullptr);
            ASSERT_NE(held, INVALID_HANDLE_VALUE);
        }
        // The language must go back to 0 for each case: the "read" case loads SPRACHE:1, and a
        // load that finds no language keeps the old one, so the UTF-16 case would otherwise get an
        // English box.
        WrapperSettings = {};
        shownBoxes.clear();

        loadSettings();
        showStartNotices();

        // Closed before the first assertion that can leave the function. A handle left open
        // without delete sharing would keep the file, and with it the folder, from being removed.
        if (held != INVALID_HANDLE_VALUE)
            CloseHandle(held);
        // This has to stop the test on a wrong count, since shownBoxes[0] is read below.
        ASSERT_EQ(static_cast<size_t>(c.told), shownBoxes.size());
        if (c.told == 0)
            continue;
        // The defaults are shown, so the box is in German, the default language.
        const ShownBox& box = shownBoxes[0];
        EXPECT_EQ(mainWindow, box.owner);
        EXPECT_EQ("Einstellungen nicht gelesen", box.caption);
        EXPECT_NE(std::string::npos, box.text.find(currentFolder() + "\\pixbridge.ini")) << box.text;
        EXPECT_NE(std::string::npos, box.text.find("\x84Speichern\x93 fragt")) << box.text;
        EXPECT_NE(std::string::npos, box.text.find(c.advice)) << box.text;
    }
}

// The player learns which copy of an interrupted save was put back and
// where the other one was kept.
TEST_F(StartNotices, AnInterruptedSaveIsToldWithTheFilesItLeft)
{
    struct Case {
        const char* what;
        bool settingsThere;
        int32_t language;
        const char* caption;
        const char* putBackFrom;  // the label of the copy put back, or null
        const char* keptAs;       // the label of the copy kept, or null
    };
    // With settingsThere false the backup is moved into the empty place; with true it is moved
    // aside under a kept name. The two rows also cover both languages.
    const Case cases[] = {
        {"put back", false, 0, "Unterbrochenes Speichern", "Zur\xFC" "ckgeholt aus: ", nullptr},
        {"kept beside the settings file", true, 1, "Interrupted save", nullptr, "Another copy kept as: "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case needs an empty folder: the first one leaves a pixbridge.ini, which would turn
        // a second "put back" into "kept", and a kept file from an earlier case would push the
        // number in pixbridge-kept-1.ini up.
        leaveFolder(&working);
        ASSERT_TRUE(enterNewFolder(&working, "pixbridge-notices-"));
        ASSERT_TRUE(writeBytes("pixbridge.ini.replaced.tmp", "MEM:032\r\n"));
        if (c.settingsThere) {
            ASSERT_TRUE(writeBytes("pixbridge.ini", "SPRACHE:1\r\n"));
        }
        WrapperSettings = {};
        // The backup has no SPRACHE line, so in the first case the language set here is still the
        // one in force when the box is built.
        WrapperSettings.language = c.language;
        shownBoxes.clear();

        loadSettings();
        showStartNotices();

        ASSERT_EQ(1u, shownBoxes.size());
        const ShownBox& box = shownBoxes[0];
        EXPECT_EQ(mainWindow, box.owner);
        EXPECT_EQ(c.caption, box.caption);
        if (c.putBackFrom != nullptr) {
            // The box names the place the copy came from, although the file no longer stands there
            // after the load.
            EXPECT_NE(std::string::npos,
                      box.text.find(c.putBackFrom + currentFolder() + "\\pixbridge.ini.replaced.tmp"))
                << box.text;
        }
        if (c.keptAs != nullptr) {
            EXPECT_NE(std::string::npos, box.text.find(c.keptAs + currentFolder() + "\\pixbridge-kept-1.ini"))
                << box.text;
        }
    }
}

// The user's local application data folder, as a player's %LOCALAPPDATA%.
std::string localAppData()
{
    // An unset variable gives an empty string, because a std::string must not be built from null;
    // the fixture refuses to go on with it.
    const char* folder = std::getenv("LOCALAPPDATA");
    return folder != nullptr ? folder : "";
}

// Makes every missing folder of path, noting the ones it made.
bool makeFolders(const std::string& path, std::vector<std::string>* made)
{
    // The search starts at index 3, behind the drive's root. For C:\a\b it finds index 4 and
    // handles C:\a, then finds no more and handles the whole path, since substr takes npos as "to
    // the end". The loop returns there, so npos + 1 is never searched from.
    for (size_t end = path.find('\\', 3); ; end = path.find('\\', end + 1)) {
        const std::string part = path.substr(0, end);
        if (GetFileAttributesA(part.c_str()) == INVALID_FILE_ATTRIBUTES) {
            if (!CreateDirectoryA(part.c_str(), nullptr))
                return false;
            // Parents come before their children in the list, and folders that existed before are
            // not in it, so the clean-up leaves them alone.
            made->push_back(part);
        }
        if (end == std::string::npos)
            return true;
    }
}

// A game folder under Program Files, with a copy of its settings file in the
// VirtualStore of the Wine prefix's profile; everything the test made is
// removed again.
class VirtualStoreNotice : public StartNotices {
protected:
    // The base set-up can only leave itself when one of its assertions fails, so its outcome is
    // checked before going on. Both folders must exist before the game folder becomes the current
    // one, and the base's working folder remains to return to.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(StartNotices::SetUp());
        char programFiles[MAX_PATH] = "";
        ASSERT_TRUE(SUCCEEDED(SHGetFolderPathA(nullptr, CSIDL_PROGRAM_FILESX86, nullptr, 0, programFiles)));
        // The drive is checked because substr(2) below cuts off exactly "C:". C:\Program Files
        // (x86)\pixbridge-game-42 then becomes \Program Files (x86)\pixbridge-game-42 under
        // VirtualStore.
        ASSERT_EQ(std::string(programFiles).rfind("C:\\", 0), 0u) << programFiles;
        // The process id gives test processes that run at the same time folders of their own.
        const std::string name = "pixbridge-game-" + std::to_string(GetCurrentProcessId());
        gameFolder = std::string(programFiles) + "\\" + name;
        ASSERT_FALSE(localAppData().empty());
        copyFolder = localAppData() + "\\VirtualStore" + gameFolder.substr(2);
        ASSERT_TRUE(makeFolders(gameFolder, &madeFolders));
        ASSERT_TRUE(makeFolders(copyFolder, &madeFolders));
        ASSERT_TRUE(SetCurrentDirectoryA(gameFolder.c_str()));
    }

    // The current folder is changed first, as Windows does not remove a folder that a process
    // stands in. The files go next and then the folders from the last made to the first, because
    // RemoveDirectoryA takes only empty ones. The base comes last, since it gives up the working
    // folder.
    void TearDown() override
    {
        SetCurrentDirectoryA(working.folder.c_str());
        // The path is empty when SetUp stopped early; the name would then mean a file in the root
        // of the drive.
        if (!gameFolder.empty())
            DeleteFileA((gameFolder + "\\pixbridge.ini").c_str());
        if (!copyFolder.empty())
            DeleteFileA((copyFolder + "\\pixbridge.ini").c_str());
        for (auto folder = madeFolders.rbegin(); folder != madeFolders.rend(); ++folder)
            RemoveDirectoryA(folder->c_str());
        StartNotices::TearDown();
    }

    std::string gameFolder;
    std::string copyFolder;
    // In the order of their making, both paths in one list; folders the two branches share with
    // the system are not noted.
    std::vector<std::string> madeFolders;
};

TEST_F(VirtualStoreNotice, ACopyInTheVirtualStoreIsNamedBesideTheFileOfTheFolder)
{
    struct Case {
        const char* what;
        bool copy;
        int32_t language;
        const char* caption;
        const char* readsTheCopy;
    };
    const Case cases[] = {
        {"a copy, German", true, 0, "Zweite Einstellungsdatei", "Das Spiel liest die Kopie"},
        {"a copy, English", true, 1, "Second settings file", "The game reads the copy"},
        {"no copy", false, 0, nullptr, nullptr},
    };
    const std::string file = gameFolder + "\\pixbridge.ini";
    const std::string copy = copyFolder + "\\pixbridge.ini";
    // Written once for all cases, since only the copy comes and goes between them.
    ASSERT_TRUE(writeBytes(file, "SPRACHE:0\r\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DeleteFileA(copy.c_str());
        if (c.copy) {
            ASSERT_TRUE(writeBytes(copy, "MEM:032\r\n"));
        }
        // There is no load in this test: the language and the read error are set by hand, so the
        // notice depends on nothing but the two files.
        WrapperSettings = {};
        WrapperSettings.language = c.language;
        settingsReadError = 0;
        shownBoxes.clear();

        showStartNotices();

        ASSERT_EQ(c.copy ? 1u : 0u, shownBoxes.size());
        if (!c.copy)
            continue;
        const ShownBox& box = shownBoxes[0];
        EXPECT_EQ(mainWindow, box.owner);
        EXPECT_EQ(c.caption, box.caption);
        EXPECT_NE(std::string::npos, box.text.find(file)) << box.text;
        EXPECT_NE(std::string::npos, box.text.find(copy)) << box.text;
        EXPECT_NE(std::string::npos, box.text.find(c.readsTheCopy)) << box.text;
        EXPECT_NE(std::string::npos, box.text.find("Program Files")) << box.text;
    }
}

// With no settings file in the game's folder, the copy is what the game
// read: the window starts from its values, names it, and advises nothing
// that would delete it.
TEST_F(VirtualStoreNotice, OnlyACopyInTheVirtualStoreGivesItsValues)
{
    struct Case {
        const char* what;
        int32_t language;
        const char* showsTheCopy;
        const char* deleteAdvice;  // what must not be said
    };
    const Case cases[] = {
        {"German", 0, "das Fenster zeigt ihre Werte", "l\xF6sche"},
        {"English", 1, "the window shows its values", "delete"},
    };
    const std::string file = gameFolder + "\\pixbridge.ini";
    const std::string copy = copyFolder + "\\pixbridge.ini";
    // One copy serves both languages, because the start leaves it as it is.
    ASSERT_TRUE(writeBytes(copy, "MEM:032\r\nWINDOWED:1\r\n"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WrapperSettings = {};
        WrapperSettings.language = c.language;
        shownBoxes.clear();

        loadSettings();
        showStartNotices();

        // The record was zeroed and the defaults are 16 and 0, so 32 and 1 can only have come from
        // the copy.
        EXPECT_EQ(32, WrapperSettings.textureMemoryMb);
        EXPECT_EQ(1, WrapperSettings.windowed);
        EXPECT_EQ(0u, settingsReadError);
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(file.c_str())) << "nothing is written at start";
        ASSERT_EQ(1u, shownBoxes.size());
        const std::string& text = shownBoxes[0].text;
        EXPECT_NE(std::string::npos, text.find(copy)) << text;
        EXPECT_NE(std::string::npos, text.find(c.showsTheCopy)) << text;
        EXPECT_EQ(std::string::npos, text.find(c.deleteAdvice)) << text;
    }
}

// Takes the place of ReplaceFileA and fails as a protected folder would, without touching a file.
// The error code must be set, as it is how the caller learns the reason.
BOOL WINAPI replacementDenied(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID)
{
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

// Deleting the copy is advised once the file in the game's folder holds
// what the player saved; a save that the folder refuses gets the advice to
// run as administrator instead.
TEST_F(VirtualStoreNotice, DeletingTheCopyIsAdvisedOnlyAfterASave)
{
    struct Case {
        const char* what;
        bool fileThere;
        // Chooses the outcome of the save and, compared with ReplaceFileA below, also tells what
        // the box must say.
        BOOL(WINAPI* replace)(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID);
        const char* caption;
        const char* advice;
    };
    const Case cases[] = {
        {"the copy alone, saved", false, ReplaceFileA, "Zweite Einstellungsdatei", "L\xF6sche jetzt die Kopie"},
        {"the file and the copy, saved", true, ReplaceFileA, "Zweite Einstellungsdatei",
         "L\xF6sche jetzt die Kopie"},
        {"the folder refuses the save", true, replacementDenied, "Speichern fehlgeschlagen",
         "Als Administrator ausf\xFChren"},
    };
    const std::string file = gameFolder + "\\pixbridge.ini";
    const std::string copy = copyFolder + "\\pixbridge.ini";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A save of the case before may have left a file here, which would spoil the case that
        // starts with the copy alone.
        DeleteFileA(file.c_str());
        ASSERT_TRUE(writeBytes(copy, "MEM:032\r\n"));
        if (c.fileThere) {
            ASSERT_TRUE(writeBytes(file, "MEM:064\r\n"));
        }
        WrapperSettings = {};
        // The load comes before the save as in the tool, and runs with the real functions; only
        // the save meets the replaced one.
        loadSettings();
        replaceFile = c.replace;
        shownBoxes.clear();

        saveSettings();

        // Put back before the assertions, one of which can leave the test and would hand the
        // failing function on to later tests.
        replaceFile = ReplaceFileA;
        ASSERT_EQ(1u, shownBoxes.size());
        const ShownBox& box = shownBoxes[0];
        EXPECT_EQ(c.caption, box.caption);
        EXPECT_NE(std::string::npos, box.text.find(c.advice)) << box.text;
        // Both sides are truth values: a save that worked must name the copy, and a refused one
        // must not mention its path at all.
        EXPECT_EQ(c.replace == ReplaceFileA, box.text.find(copy) != std::string::npos) << box.text;
        EXPECT_EQ("MEM:032\r\n", fileBytes(copy)) << "the tool never deletes the copy itself";
    }
}

}  // namespace
