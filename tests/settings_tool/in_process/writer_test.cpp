// saveSettings under Wine, with real controls standing for the panel and
// real files in a temporary folder.
#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "default_file.h"
#include "file_holder.h"
#include "file_times.h"
#include "fresh_settings.h"
#include "globals.h"
#include "messages.h"
#include "panel.h"
#include "recorded_boxes.h"
#include "settings.h"
#include "settings_file.h"
#include "settings_lines.h"
#include "settings_writer.h"
#include "test_files.h"
#include "test_folders.h"

namespace {

const char settingsFile[] = "pixbridge.ini";

std::string uniqueName(const char* stem)
{
    static int counter;
    return std::string(stem) + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

std::set<std::string> filesInCurrentFolder()
{
    std::set<std::string> names;
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA("*", &found);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        if (std::strcmp(found.cFileName, ".") != 0 && std::strcmp(found.cFileName, "..") != 0)
            names.insert(found.cFileName);
    } while (FindNextFileA(search, &found));
    FindClose(search);
    return names;
}

HWND createList(int entries)
{
    HWND list = CreateWindowExA(WS_EX_CLIENTEDGE, "COMBOBOX", "", WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST, 0, 0,
                                60, 200, mainWindow, nullptr, nullptr, nullptr);
    for (int i = 0; i < entries; ++i)
        SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(i).c_str()));
    return list;
}

HWND createCheck()
{
    return CreateWindowExA(0, "BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 60, 20, mainWindow, nullptr,
                           nullptr, nullptr);
}

// A hidden window with one control for each value the writer reads. Every
// list is as long as the refresh list ever gets ("auto" and 60..200 Hz).
void createControls()
{
    mainWindow = CreateWindowExA(0, "STATIC", "writer test", WS_OVERLAPPED, 0, 0, 640, 370, nullptr, nullptr,
                                 nullptr, nullptr);
    for (const PanelControl& control : panelControls) {
        if (control.field != nullptr)
            *control.handle = control.kind == checkBox ? createCheck() : createList(30);
    }
    memoryCombo = createList(101);
}

void destroyControls()
{
    if (mainWindow != nullptr)
        DestroyWindow(mainWindow);
    mainWindow = nullptr;
}

void showInControls(const struct WrapperSettings& values)
{
    for (const PanelControl& control : panelControls) {
        if (control.field == nullptr)
            continue;
        const int32_t value = values.*control.field;
        if (control.kind == checkBox)
            SendMessageA(*control.handle, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        else
            SendMessageA(*control.handle, CB_SETCURSEL, value, 0);
    }
    SendMessageA(memoryCombo, CB_SETCURSEL, values.textureMemoryMb - 8, 0);
}

// Runs a shell command of the host system and returns its exit code, or -1
// when it could not be run. Wine starts Unix programs too, but does not wait
// for them, so the command reports its end through a file that is polled.
int runHostCommand(const std::string& command)
{
    const std::string doneFile = "/tmp/" + uniqueName("pixbridge-done-");
    std::string commandLine = "/bin/sh -c \"(" + command + "); echo $? > " + doneFile + ".part; mv " + doneFile +
                              ".part " + doneFile + "\"";
    STARTUPINFOA startup = {};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started = {};
    if (!CreateProcessA(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &started))
        return -1;
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    const std::string doneWindowsPath = "Z:\\tmp\\" + doneFile.substr(5);
    for (int waited = 0; waited < 30000; waited += 20) {
        const std::string result = fileBytes(doneWindowsPath);
        if (result != "<missing>") {
            DeleteFileA(doneWindowsPath.c_str());
            return std::atoi(result.c_str());
        }
        Sleep(20);
    }
    return -1;
}

// What a failed save tells the player to do, German and English.
const char* const readOnlyHint[2] = {"entferne das H\xE4kchen bei \x84Schreibgesch\xFCtzt\x93",
                                     "clear \"Read-only\", then press \"Save\" again"};
const char* const heldHint[2] = {"Schlie\xDF" "e es und klicke dann noch einmal auf \x84Speichern\x93",
                                 "Close it, then press \"Save\" again"};

// Each test starts in a fresh, empty working folder with fresh controls;
// whatever a test leaves, TearDown ends, also after a failed ASSERT.
class SaveSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        shownBoxes.clear();
        boxAnswer = IDOK;
        settingsReadError = 0;
        showMessageBox = recordBox;
        ASSERT_TRUE(startCase());
    }

    void TearDown() override
    {
        showMessageBox = MessageBoxA;
        replaceFile = ReplaceFileA;
        settingsReadError = 0;
        destroyControls();
        leaveFolder(&working);
        // Lazily: Wine may still hold the folder open for a moment.
        if (!mountPoint.empty())
            runHostCommand("umount -l '" + mountPoint + "' && rmdir '" + mountPoint + "'");
    }

    // A case of its own: a new working folder and new controls.
    bool startCase()
    {
        destroyControls();
        if (!enterNewFolder(&working, "pixbridge-writer-"))
            return false;
        createControls();
        return true;
    }

    WorkingFolder working;
    std::string mountPoint;  // of a small file system the test mounted
};

// The platform's own words for an error.
std::string systemWords(DWORD error)
{
    char words[512] = "";
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, words,
                   sizeof words, nullptr);
    std::string text = words;
    return text.substr(0, text.find_last_not_of("\r\n ") + 1);
}

// One box, owned by the main window, in the tool's language, naming the
// settings file with its folder and giving the system's reason.
void expectOneFailureBox(int32_t language, DWORD error)
{
    ASSERT_EQ(1u, shownBoxes.size());
    const ShownBox& box = shownBoxes[0];
    EXPECT_EQ(mainWindow, box.owner);
    EXPECT_EQ(language == 0 ? "Speichern fehlgeschlagen" : "Saving failed", box.caption);
    EXPECT_NE(std::string::npos,
              box.text.find(language == 0 ? "nicht gespeichert werden" : "could not be saved")) << box.text;
    EXPECT_NE(std::string::npos, box.text.find(currentFolder() + "\\pixbridge.ini")) << box.text;
    const std::string reason = systemWords(error);
    ASSERT_FALSE(reason.empty()) << "the system has no words for error " << error;
    EXPECT_NE(std::string::npos, box.text.find(reason)) << box.text;
}

TEST_F(SaveSettings, FreshPanelWritesTheDefaultFile)
{
    WrapperSettings = freshSettings();
    showInControls(WrapperSettings);

    saveSettings();

    EXPECT_EQ(defaultSettingsFile, fileBytes(settingsFile));
    EXPECT_EQ(std::set<std::string>{settingsFile}, filesInCurrentFolder());
    EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(SaveSettings, ValuesComeFromTheControlsAndThreeRecordFields)
{
    struct Case {
        const char* what;
        void (*change)(struct WrapperSettings& shown, struct WrapperSettings& record);
        const char* key;
        const char* written;
    };
    const Case cases[] = {
        {"box ticked after the record was read",
         [](struct WrapperSettings& shown, struct WrapperSettings&) { shown.windowed = 1; }, "WINDOWED:", "1"},
        {"box cleared while the record still holds 1",
         [](struct WrapperSettings& shown, struct WrapperSettings&) { shown.textureVideos = 0; },
         "TEXTURVIDEOS:", "0"},
        {"flag from the record is not used",
         [](struct WrapperSettings&, struct WrapperSettings& record) { record.centered = 5; }, "ZENTRIERT:", "0"},
        {"multisampling 4x", [](struct WrapperSettings& shown, struct WrapperSettings&) { shown.fsaaIndex = 2; },
         "FSAA:", "4"},
        {"multisampling without selection",
         [](struct WrapperSettings& shown, struct WrapperSettings&) { shown.fsaaIndex = -1; }, "FSAA:", "."},
        {"clock without selection",
         [](struct WrapperSettings& shown, struct WrapperSettings&) { shown.clockStyle = -1; }, "UHRZEIT:", "/"},
        {"corner without selection",
         [](struct WrapperSettings& shown, struct WrapperSettings&) { shown.infoCorner = -1; }, "FPS:", "/"},
        {"refresh without selection",
         [](struct WrapperSettings& shown, struct WrapperSettings&) { shown.refreshIndex = -1; }, "REFRESH:", "0/"},
        {"refresh index 29, 200 Hz",
         [](struct WrapperSettings& shown, struct WrapperSettings&) { shown.refreshIndex = 29; }, "REFRESH:", "29"},
        {"memory from the record, not the list",
         [](struct WrapperSettings&, struct WrapperSettings& record) { record.textureMemoryMb = 64; }, "MEM:", "064"},
        {"row order from the record",
         [](struct WrapperSettings&, struct WrapperSettings& record) { record.displayOrder = 5; }, "ANZEIGEFOLGE:",
         "5"},
        {"language kept as stored",
         [](struct WrapperSettings&, struct WrapperSettings& record) { record.language = 7; }, "SPRACHE:", "7"},
    };
    for (const Case& c : cases) {
        struct WrapperSettings shown = freshSettings();
        struct WrapperSettings record = freshSettings();
        c.change(shown, record);
        showInControls(shown);
        WrapperSettings = record;

        saveSettings();

        const std::string text = fileBytes(settingsFile);
        EXPECT_EQ(297u, text.size()) << c.what;
        EXPECT_EQ(c.written, lineValue(text, c.key)) << c.what;
        EXPECT_EQ(0, std::memcmp(&record, &WrapperSettings, sizeof record)) << c.what << ": record changed";
    }
    EXPECT_TRUE(shownBoxes.empty());
}

TEST_F(SaveSettings, ReplacesTheWholeOldFileAndLeavesNoTemporaryFile)
{
    struct Case {
        const char* what;
        const char* leftover;  // a file in the folder before the save, or null
    };
    const Case cases[] = {
        {"longer file with unknown lines and old keys", nullptr},
        {"temporary file left by an interrupted save", "pixbridge.ini.tmp"},
        {"backup left by an interrupted save", "pixbridge.ini.replaced.tmp"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(startCase());
        ASSERT_TRUE(
            writeBytes(settingsFile, std::string("8BITTEXTURE:0\r\nMEMO:1\r\n") + std::string(600, 'x') + "\r\n"));
        loadSettings();
        // Left where the start could not move it to a name of its own, and
        // named to the player.
        if (c.leftover != nullptr) {
            ASSERT_TRUE(writeBytes(c.leftover, "half a fi"));
        }
        WrapperSettings = freshSettings();
        showInControls(WrapperSettings);

        saveSettings();

        EXPECT_EQ(defaultSettingsFile, fileBytes(settingsFile)) << c.what;
        EXPECT_EQ(std::set<std::string>{settingsFile}, filesInCurrentFolder()) << c.what;
        EXPECT_TRUE(shownBoxes.empty()) << c.what;
    }
}

TEST_F(SaveSettings, AFileThatCannotBeReplacedStaysByteForByteAndThePlayerIsTold)
{
    struct Case {
        const char* what;
        const char* holderShare;  // another process holds the file open, or null
        DWORD attributes;
        int32_t language;
        DWORD reason;
        const char* const* hint;  // what the player is told to do, by language; null for nothing
    };
    const Case cases[] = {
        {"read-only file", nullptr, FILE_ATTRIBUTE_READONLY, 0, ERROR_ACCESS_DENIED, readOnlyHint},
        {"read-only file, English", nullptr, FILE_ATTRIBUTE_READONLY, 1, ERROR_ACCESS_DENIED, readOnlyHint},
        {"system file", nullptr, FILE_ATTRIBUTE_SYSTEM, 0, ERROR_ACCESS_DENIED, nullptr},
        {"held open without sharing by another process", "none", FILE_ATTRIBUTE_ARCHIVE, 0,
         ERROR_SHARING_VIOLATION, heldHint},
        {"held open for reading by another process that shares everything", "all", FILE_ATTRIBUTE_ARCHIVE, 1,
         ERROR_SHARING_VIOLATION, heldHint},
    };
    const std::string oldBytes = "MEM:064\r\nWINDOWED:1\r\nSPRACHE:1\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(startCase());
        ASSERT_TRUE(writeBytes(settingsFile, oldBytes));
        ASSERT_TRUE(SetFileAttributesA(settingsFile, c.attributes));
        const DWORD attributes = GetFileAttributesA(settingsFile);
        ASSERT_EQ(c.attributes, attributes & c.attributes);
        loadSettings();
        FileHolder holder = {nullptr, nullptr};
        if (c.holderShare != nullptr) {
            ASSERT_TRUE(holdFile(settingsFile, c.holderShare, &holder));
        }
        WrapperSettings = freshSettings();
        WrapperSettings.language = c.language;
        showInControls(WrapperSettings);
        shownBoxes.clear();

        saveSettings();

        EXPECT_TRUE(letGoOfFile(&holder));
        EXPECT_EQ(oldBytes, fileBytes(settingsFile));
        EXPECT_EQ(attributes, GetFileAttributesA(settingsFile));
        EXPECT_EQ(std::set<std::string>{settingsFile}, filesInCurrentFolder());
        expectOneFailureBox(c.language, c.reason);
        for (const char* const* hint : {readOnlyHint, heldHint}) {
            for (int language = 0; language < 2; ++language)
                EXPECT_EQ(hint == c.hint && language == c.language,
                          shownBoxes[0].text.find(hint[language]) != std::string::npos)
                    << shownBoxes[0].text;
        }
    }
}

// A player who hid the file expects a save to replace it as it replaces a
// visible one, and the file to stay hidden.
TEST_F(SaveSettings, AHiddenFileIsReplacedAndStaysHidden)
{
    ASSERT_TRUE(writeBytes(settingsFile, "MEM:064\r\n"));
    ASSERT_TRUE(SetFileAttributesA(settingsFile, FILE_ATTRIBUTE_HIDDEN));
    loadSettings();
    WrapperSettings = freshSettings();
    showInControls(WrapperSettings);

    saveSettings();

    EXPECT_EQ(defaultSettingsFile, fileBytes(settingsFile));
    EXPECT_NE(0u, GetFileAttributesA(settingsFile) & FILE_ATTRIBUTE_HIDDEN);
    EXPECT_EQ(std::set<std::string>{settingsFile}, filesInCurrentFolder());
    EXPECT_TRUE(shownBoxes.empty());
}

// Stand-ins for the replacement, each failing the way the platform documents
// for one error: what is left under which name, and the error.
BOOL WINAPI oldFileNotRemoved(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID)
{
    SetLastError(ERROR_UNABLE_TO_REMOVE_REPLACED);
    return FALSE;
}

BOOL WINAPI newFileNotMovedBothInPlace(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID)
{
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return FALSE;
}

BOOL WINAPI newFileNotMovedOldFileGone(LPCSTR replaced, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID)
{
    DeleteFileA(replaced);
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT);
    return FALSE;
}

BOOL WINAPI newFileNotMovedOldFileUnderBackup(LPCSTR replaced, LPCSTR, LPCSTR backup, DWORD, LPVOID, LPVOID)
{
    if (backup == nullptr || !MoveFileA(replaced, backup))
        ADD_FAILURE() << "the old file cannot be put under a backup name";
    SetLastError(ERROR_UNABLE_TO_MOVE_REPLACEMENT_2);
    return FALSE;
}

int replaceCalls;

// A scanner that holds the new file open for the first two tries.
BOOL WINAPI busyTwiceThenReplaced(LPCSTR replaced, LPCSTR replacement, LPCSTR backup, DWORD flags, LPVOID exclude,
                                  LPVOID reserved)
{
    if (++replaceCalls <= 2) {
        SetLastError(ERROR_SHARING_VIOLATION);
        return FALSE;
    }
    return ReplaceFileA(replaced, replacement, backup, flags, exclude, reserved);
}

BOOL WINAPI alwaysDenied(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID)
{
    ++replaceCalls;
    SetLastError(ERROR_ACCESS_DENIED);
    return FALSE;
}

TEST_F(SaveSettings, AReplacementThatFailsNeverLosesTheSettings)
{
    struct Case {
        const char* what;
        BOOL(WINAPI* replace)(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID);
        DWORD reported;  // the reason the player is told, or 0 when the new content is in place
    };
    const Case cases[] = {
        {"old file could not be removed", oldFileNotRemoved, ERROR_UNABLE_TO_REMOVE_REPLACED},
        {"new file could not be moved, both still in place", newFileNotMovedBothInPlace, 0},
        {"new file could not be moved after the old one was removed", newFileNotMovedOldFileGone, 0},
        {"new file could not be moved, the old one lies under the backup name", newFileNotMovedOldFileUnderBackup,
         ERROR_UNABLE_TO_MOVE_REPLACEMENT_2},
        {"sharing violation twice, then replaced", busyTwiceThenReplaced, 0},
        {"access denied on every try", alwaysDenied, ERROR_ACCESS_DENIED},
    };
    const std::string oldBytes = "MEM:064\r\nWINDOWED:1\r\nSPRACHE:1\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(startCase());
        ASSERT_TRUE(writeBytes(settingsFile, oldBytes));
        loadSettings();
        WrapperSettings = freshSettings();
        showInControls(WrapperSettings);
        replaceCalls = 0;
        replaceFile = c.replace;
        shownBoxes.clear();

        saveSettings();

        replaceFile = ReplaceFileA;
        EXPECT_EQ(c.reported == 0 ? defaultSettingsFile : oldBytes, fileBytes(settingsFile));
        EXPECT_EQ(std::set<std::string>{settingsFile}, filesInCurrentFolder());
        if (c.reported == 0)
            EXPECT_TRUE(shownBoxes.empty());
        else
            expectOneFailureBox(0, c.reported);
    }
    EXPECT_GT(replaceCalls, 2) << "a file held busy is tried again";
}

// What the failure box tells a player whose folder refuses writes (as
// Program Files does without administrator rights), in each language.
const char* const folderAdvice[2] = {"\x84" "Als Administrator ausf\xFChren\x93", "\"Run as administrator\""};
const char* const outsideAdvice[2] = {"au\xDF" "erhalb von \x84Program Files\x93", "outside \"Program Files\""};

// Wine runs the tests as root, whom no folder refuses; the refusal comes
// from the replacement instead, with the error the platform gives for it.
TEST_F(SaveSettings, AFolderThatRefusesWritesIsToldWhatToDo)
{
    struct Case {
        const char* what;
        BOOL(WINAPI* replace)(LPCSTR, LPCSTR, LPCSTR, DWORD, LPVOID, LPVOID);
        DWORD attributes;
        int32_t language;
        bool advised;
    };
    const Case cases[] = {
        {"access refused in the folder", alwaysDenied, FILE_ATTRIBUTE_ARCHIVE, 0, true},
        {"access refused in the folder, English", alwaysDenied, FILE_ATTRIBUTE_ARCHIVE, 1, true},
        {"a read-only file, refused for its own reason", ReplaceFileA, FILE_ATTRIBUTE_READONLY, 0, false},
        {"a read-only file, English", ReplaceFileA, FILE_ATTRIBUTE_READONLY, 1, false},
        {"the old file could not be removed", oldFileNotRemoved, FILE_ATTRIBUTE_ARCHIVE, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(startCase());
        ASSERT_TRUE(writeBytes(settingsFile, "MEM:064\r\n"));
        ASSERT_TRUE(SetFileAttributesA(settingsFile, c.attributes));
        loadSettings();
        WrapperSettings = freshSettings();
        WrapperSettings.language = c.language;
        showInControls(WrapperSettings);
        replaceFile = c.replace;
        shownBoxes.clear();

        saveSettings();

        replaceFile = ReplaceFileA;
        SetFileAttributesA(settingsFile, FILE_ATTRIBUTE_NORMAL);
        ASSERT_EQ(1u, shownBoxes.size());
        const std::string& text = shownBoxes[0].text;
        for (int language = 0; language < 2; ++language) {
            const bool expected = c.advised && language == c.language;
            EXPECT_EQ(expected, text.find(folderAdvice[language]) != std::string::npos) << text;
            EXPECT_EQ(expected, text.find(outsideAdvice[language]) != std::string::npos) << text;
        }
    }
}

// The file was there at start but could not be read, so the panel shows the
// defaults: a save replaces it only once the player has said yes, and asks
// no more once it has.
TEST_F(SaveSettings, AFileThatCouldNotBeReadAtStartIsReplacedOnlyWhenThePlayerAgrees)
{
    struct Case {
        const char* what;
        const char* oldFile;  // where the old settings lie at the save, or null
        int answer;
        int32_t language;
        bool asked;
        bool replaced;
    };
    const Case cases[] = {
        {"the player declines", settingsFile, IDNO, 0, true, false},
        {"the player declines, English", settingsFile, IDNO, 1, true, false},
        {"the player agrees", settingsFile, IDYES, 0, true, true},
        {"only the backup of an interrupted save holds them, declined", "pixbridge.ini.replaced.tmp", IDNO, 0,
         true, false},
        {"the file is gone by the save: nothing to lose", nullptr, IDNO, 0, false, true},
    };
    const std::string oldBytes = "MEM:064\r\nWINDOWED:1\r\nSPRACHE:1\r\n";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(startCase());
        if (c.oldFile != nullptr) {
            ASSERT_TRUE(writeBytes(c.oldFile, oldBytes));
        }
        settingsReadError = ERROR_SHARING_VIOLATION;
        WrapperSettings = freshSettings();
        WrapperSettings.language = c.language;
        showInControls(WrapperSettings);
        boxAnswer = c.answer;
        shownBoxes.clear();

        saveSettings();

        if (c.replaced) {
            EXPECT_EQ(defaultSettingsFile, fileBytes(settingsFile));
            EXPECT_EQ(std::set<std::string>{settingsFile}, filesInCurrentFolder());
        } else {
            EXPECT_EQ(oldBytes, fileBytes(c.oldFile));
            EXPECT_EQ(std::set<std::string>{c.oldFile}, filesInCurrentFolder());
        }
        ASSERT_EQ(c.asked ? 1u : 0u, shownBoxes.size());
        if (c.asked) {
            const ShownBox& box = shownBoxes[0];
            EXPECT_EQ(mainWindow, box.owner);
            EXPECT_EQ(c.language == 0 ? "Einstellungen ersetzen?" : "Replace the settings?", box.caption);
            EXPECT_NE(std::string::npos, box.text.find(currentFolder() + "\\pixbridge.ini")) << box.text;
            EXPECT_EQ(static_cast<UINT>(MB_YESNO), box.type & MB_TYPEMASK);
            EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), box.type & MB_DEFMASK) << "no is the default";
        }

        // Once the file holds what the player saved, a save asks no more;
        // until then it asks again.
        shownBoxes.clear();
        boxAnswer = IDNO;
        saveSettings();
        EXPECT_EQ(c.replaced ? 0u : 1u, shownBoxes.size());
    }
}

// A UTF-16 file, as an editor saves "Unicode", was not read at start: the
// panel shows the defaults, so a save asks before it replaces the file.
TEST_F(SaveSettings, AUtf16FileIsReplacedOnlyWhenThePlayerAgrees)
{
    const std::string utf16 = std::string("\xFF\xFEM\0E\0M\0:\0" "0\0" "6\0" "4\0", 16);
    ASSERT_TRUE(writeBytes(settingsFile, utf16));
    loadSettings();
    WrapperSettings = freshSettings();
    showInControls(WrapperSettings);

    boxAnswer = IDNO;
    saveSettings();
    EXPECT_EQ(utf16, fileBytes(settingsFile));

    boxAnswer = IDYES;
    saveSettings();
    EXPECT_EQ(defaultSettingsFile, fileBytes(settingsFile));

    ASSERT_EQ(2u, shownBoxes.size());
    for (const ShownBox& box : shownBoxes) {
        EXPECT_EQ("Einstellungen ersetzen?", box.caption);
        EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), box.type & MB_DEFMASK) << "no is the default";
    }
}

// Another window of the tool, or another program, rewrote the file after
// this window read it: a save asks before it replaces what they saved.
TEST_F(SaveSettings, AFileChangedSinceItWasReadIsReplacedOnlyWhenThePlayerAgrees)
{
    const std::string readBytes = "MEM:064\r\nWINDOWED:1\r\n";
    const std::string otherBytes = "MEM:032\r\nWINDOWED:1\r\nSPRACHE:1\r\n";
    enum Change { none, rewritten, sameSizeAndTime, createdAfterStart, deleted, savedHereBefore };
    struct Case {
        const char* what;
        Change change;
        int answer;
        int32_t language;
        bool asked;
    };
    const Case cases[] = {
        {"unchanged", none, IDNO, 0, false},
        {"rewritten by another program, declined", rewritten, IDNO, 0, true},
        {"rewritten by another program, declined, English", rewritten, IDNO, 1, true},
        {"rewritten by another program, agreed", rewritten, IDYES, 0, true},
        {"other content of the same size and time", sameSizeAndTime, IDNO, 0, true},
        {"created by another window after a start without one", createdAfterStart, IDNO, 0, true},
        {"deleted: nothing to lose", deleted, IDNO, 0, false},
        {"saved by this window before", savedHereBefore, IDNO, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(startCase());
        if (c.change != createdAfterStart) {
            ASSERT_TRUE(writeBytes(settingsFile, readBytes));
        }
        loadSettings();
        WrapperSettings = freshSettings();
        WrapperSettings.language = c.language;
        showInControls(WrapperSettings);
        boxAnswer = c.answer;
        std::string expected = defaultSettingsFile;
        WIN32_FILE_ATTRIBUTE_DATA before = {};
        GetFileAttributesExA(settingsFile, GetFileExInfoStandard, &before);
        switch (c.change) {
        case none:
            break;
        case rewritten:
        case createdAfterStart:
            ASSERT_TRUE(writeBytes(settingsFile, otherBytes));
            expected = otherBytes;
            break;
        case sameSizeAndTime:
            expected = "MEM:099\r\nWINDOWED:0\r\n";
            ASSERT_TRUE(writeBytes(settingsFile, expected));
            ASSERT_TRUE(setLastWrite(settingsFile, before.ftLastWriteTime));
            break;
        case deleted:
            ASSERT_TRUE(DeleteFileA(settingsFile));
            break;
        case savedHereBefore:
            saveSettings();
            break;
        }
        shownBoxes.clear();

        saveSettings();

        const bool replaced = !c.asked || c.answer == IDYES;
        EXPECT_EQ(replaced ? defaultSettingsFile : expected, fileBytes(settingsFile));
        EXPECT_EQ(std::set<std::string>{settingsFile}, filesInCurrentFolder());
        ASSERT_EQ(c.asked ? 1u : 0u, shownBoxes.size());
        if (!c.asked)
            continue;
        const ShownBox& box = shownBoxes[0];
        EXPECT_EQ(mainWindow, box.owner);
        EXPECT_EQ(c.language == 0 ? "Einstellungen ge\xE4ndert" : "Settings changed", box.caption);
        EXPECT_NE(std::string::npos, box.text.find(currentFolder() + "\\pixbridge.ini")) << box.text;
        EXPECT_EQ(static_cast<UINT>(MB_YESNO), box.type & MB_TYPEMASK);
        EXPECT_EQ(static_cast<UINT>(MB_DEFBUTTON2), box.type & MB_DEFMASK) << "no is the default";
    }
}

// A save onto a full disk: the write of the new content fails part-way. The
// working folder is a small tmpfs of the host, filled up after the old file
// was written; Wine shows the host's root as drive Z:. A mount that an
// ended run left there is taken away first.
TEST_F(SaveSettings, AFullDiskLeavesTheOldFileByteForByte)
{
    const std::string mountAt = FULL_DISK_FOLDER;
    const std::string at = "'" + mountAt + "'";
    const std::string mount = "if mountpoint -q " + at + "; then umount -l " + at + "; fi; mkdir -p " + at +
                              " && mount -t tmpfs -o size=16k tmpfs " + at + " >/dev/null 2>&1";
    if (runHostCommand(mount) != 0) {
        runHostCommand("rmdir " + at + " 2>/dev/null");
        GTEST_SKIP() << "no small file system can be mounted here";
    }
    mountPoint = mountAt;
    std::string windowsFolder = "Z:" + mountPoint;
    for (char& c : windowsFolder)
        c = c == '/' ? '\\' : c;
    ASSERT_TRUE(SetCurrentDirectoryA(windowsFolder.c_str()));
    const std::string oldBytes = "MEM:064\r\nWINDOWED:1\r\nSPRACHE:1\r\n";
    ASSERT_TRUE(writeBytes(settingsFile, oldBytes));
    loadSettings();
    runHostCommand("dd if=/dev/zero of='" + mountPoint + "/filler' bs=1024 >/dev/null 2>&1");
    WrapperSettings = freshSettings();
    showInControls(WrapperSettings);

    saveSettings();

    EXPECT_EQ(oldBytes, fileBytes(settingsFile));
    EXPECT_EQ((std::set<std::string>{"filler", settingsFile}), filesInCurrentFolder());
    expectOneFailureBox(0, ERROR_DISK_FULL);
}

// The canonical text has a fixed length; a value character that is a zero
// byte (a language of -48 gives '0' - 48) is written like any other and
// does not cut the file short.
TEST_F(SaveSettings, AZeroByteInTheTextIsWrittenAtItsPlace)
{
    WrapperSettings = freshSettings();
    showInControls(WrapperSettings);
    WrapperSettings.language = -'0';

    saveSettings();

    std::string expected = defaultSettingsFile;
    expected[expected.rfind("SPRACHE:") + 8] = '\0';
    EXPECT_EQ(expected, fileBytes(settingsFile));
    EXPECT_TRUE(shownBoxes.empty());
}

}  // namespace
