// loadSettings against real files in a folder of its own.
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "file_times.h"
#include "globals.h"
#include "settings.h"
#include "settings_canonical.h"
#include "settings_file.h"
#include "test_files.h"
#include "test_folders.h"

namespace {

class LoadSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(enterNewFolder(&working, "loadsettings-"));
        scrambleRecord();
    }

    // Whatever a load leaves must come from the load, not from before it.
    static void scrambleRecord()
    {
        std::memset(&WrapperSettings, 0x5A, sizeof WrapperSettings);
        WrapperSettings.language = 0;
        settingsReadError = 0x5A5A;
    }

    void TearDown() override
    {
        leaveFolder(&working);
        settingsReadError = 0;
    }

    static void writeIni(const std::string& bytes) { ASSERT_TRUE(writeBytes("pixbridge.ini", bytes)); }

    static void expectDefaults()
    {
        EXPECT_EQ(WrapperSettings.textureMemoryMb, 16);
        EXPECT_EQ(WrapperSettings.palettedTexture, 1);
        EXPECT_EQ(WrapperSettings.sharedTexturePalette, 1);
        EXPECT_EQ(WrapperSettings.packedPixels, 1);
        EXPECT_EQ(WrapperSettings.textureVideos, 1);
        EXPECT_EQ(WrapperSettings.showFramerate, 1);
        EXPECT_EQ(WrapperSettings.windowed, 0);
        EXPECT_EQ(WrapperSettings.refreshIndex, 0);
        EXPECT_EQ(WrapperSettings.displayOrder, 0);
        EXPECT_EQ(WrapperSettings.clockStyle, 0);
    }

    WorkingFolder working;
};

const std::string someSettings = "MEM:032\r\nWINDOWED:1\r\nGL_EXT_packed_pixels:0\r\nANZEIGEFOLGE:4\r\nSPRACHE:1\r\n";

TEST_F(LoadSettingsTest, ReadsTheFileOfTheCurrentFolder)
{
    writeIni(someSettings);
    loadSettings();
    EXPECT_EQ(WrapperSettings.textureMemoryMb, 32);
    EXPECT_EQ(WrapperSettings.windowed, 1);
    EXPECT_EQ(WrapperSettings.packedPixels, 0);
    EXPECT_EQ(WrapperSettings.displayOrder, 4);
    EXPECT_EQ(WrapperSettings.language, 1);
    EXPECT_EQ(WrapperSettings.textureVideos, 1) << "a key that does not occur keeps its default";

    // The file is closed again: an exclusive open succeeds.
    HANDLE file = CreateFileA("pixbridge.ini", GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(file, INVALID_HANDLE_VALUE);
    CloseHandle(file);
}

TEST_F(LoadSettingsTest, AMissingFileGivesTheDefaultsAndIsNotCreated)
{
    WrapperSettings.language = 1;
    loadSettings();
    expectDefaults();
    EXPECT_EQ(WrapperSettings.language, 1) << "the language is not reset";
    EXPECT_EQ(GetFileAttributesA("pixbridge.ini"), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(settingsReadError, 0u) << "no file is nothing to tell";
}

TEST_F(LoadSettingsTest, AnEmptyFileGivesTheDefaults)
{
    writeIni("");
    loadSettings();
    expectDefaults();
}

// The game, an editor or a virus scanner may have the file open; only one
// that shares nothing keeps it from the tool, which then knows why.
TEST_F(LoadSettingsTest, AFileHeldOpenElsewhereIsReadUnlessNothingIsShared)
{
    writeIni(someSettings);
    struct Holder {
        const char* what;
        DWORD access;
        DWORD share;
        bool read;
    };
    const Holder holders[] = {
        {"held without sharing", GENERIC_READ, 0, false},
        {"held for writing, reads shared", GENERIC_WRITE, FILE_SHARE_READ, true},
        {"held for reading, reads shared", GENERIC_READ, FILE_SHARE_READ, true},
        {"held for reading and writing, both shared", GENERIC_READ | GENERIC_WRITE,
         FILE_SHARE_READ | FILE_SHARE_WRITE, true},
    };
    for (const Holder& h : holders) {
        SCOPED_TRACE(h.what);
        HANDLE held = CreateFileA("pixbridge.ini", h.access, h.share, nullptr, OPEN_EXISTING, 0, nullptr);
        ASSERT_NE(held, INVALID_HANDLE_VALUE);
        scrambleRecord();
        loadSettings();
        CloseHandle(held);
        if (h.read) {
            EXPECT_EQ(WrapperSettings.textureMemoryMb, 32);
            EXPECT_EQ(WrapperSettings.language, 1);
            EXPECT_EQ(settingsReadError, 0u);
        } else {
            expectDefaults();
            EXPECT_EQ(WrapperSettings.language, 0);
            EXPECT_EQ(settingsReadError, static_cast<uint32_t>(ERROR_SHARING_VIOLATION));
        }
        EXPECT_EQ(someSettings, fileBytes("pixbridge.ini"));
    }
}

// Sets the file's time of last change to a day before now, so that another
// copy counts as the newer one.
bool makeOlder(const char* name)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER time = {{now.dwLowDateTime, now.dwHighDateTime}};
    time.QuadPart -= 24ull * 3600 * 10000000;
    return setLastWrite(name, {time.LowPart, time.HighPart});
}

// A save that was cut off (a crash, a power cut) may leave the player's
// settings under the backup name (the old file) and the temporary name (the
// new one, when it was written whole). The start never deletes such a copy:
// the newest complete one is put back when the settings file is missing,
// and every other one is kept under a name of its own.
TEST_F(LoadSettingsTest, TheCopiesOfAnInterruptedSaveAreKept)
{
    const std::string oldSettings = someSettings;
    char canonical[canonicalTextSize + 1];
    struct WrapperSettings saved = {};
    setDefaultSettings(&saved);
    saved.textureMemoryMb = 99;
    formatCanonicalText(saved, canonical);
    const std::string newSettings = canonical;
    const std::string standing = "MEM:064\r\n";

    enum Place { none, file, folder };
    struct Case {
        const char* what;
        Place settings;          // what stands under pixbridge.ini at start
        const char* temporary;   // pixbridge.ini.tmp at start, or null
        const char* older;       // the copy made a day older, or null
        bool keptBefore;         // pixbridge-kept-1.ini is taken already
        int32_t memory;          // as read
        const char* putBack;     // the name put back, or null
        const std::string* inPlace;  // pixbridge.ini afterwards, or null for a folder
        const std::string* kept;     // the other copy, kept, or null
    };
    const Case cases[] = {
        {"only the backup", none, nullptr, nullptr, false, 32, backupFileName, &oldSettings, nullptr},
        {"the backup and a new file cut short", none, "MEM:099\r\n", nullptr, false, 32, backupFileName,
         &oldSettings, nullptr},
        {"the backup and a complete new file: the newer is put back", none, canonical, backupFileName, false, 99,
         temporaryFileName, &newSettings, &oldSettings},
        {"a complete new file older than the backup", none, canonical, temporaryFileName, false, 32,
         backupFileName, &oldSettings, &newSettings},
        {"a settings file beside the backup stays", file, nullptr, nullptr, false, 64, nullptr, &standing,
         &oldSettings},
        {"the kept name is taken already", file, nullptr, nullptr, true, 64, nullptr, &standing, &oldSettings},
        {"a folder in the settings file's place", folder, nullptr, nullptr, false, 16, nullptr, nullptr,
         &oldSettings},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        leaveFolder(&working);
        ASSERT_TRUE(enterNewFolder(&working, "loadsettings-"));
        ASSERT_TRUE(writeBytes("pixbridge.ini.replaced.tmp", oldSettings));
        if (c.settings == file)
            writeIni(standing);
        if (c.settings == folder) {
            ASSERT_TRUE(CreateDirectoryA("pixbridge.ini", nullptr));
        }
        if (c.temporary != nullptr) {
            ASSERT_TRUE(writeBytes("pixbridge.ini.tmp", c.temporary));
        }
        if (c.older != nullptr) {
            ASSERT_TRUE(makeOlder(c.older));
        }
        const std::string keptName = c.keptBefore ? "pixbridge-kept-2.ini" : "pixbridge-kept-1.ini";
        if (c.keptBefore) {
            ASSERT_TRUE(writeBytes("pixbridge-kept-1.ini", "the player's own"));
        }
        scrambleRecord();

        loadSettings();

        EXPECT_EQ(WrapperSettings.textureMemoryMb, c.memory);
        EXPECT_EQ(settingsReadError, 0u);
        EXPECT_EQ(c.putBack, interruptedSave.putBack);
        if (c.inPlace != nullptr) {
            EXPECT_EQ(*c.inPlace, fileBytes("pixbridge.ini"));
        } else {
            RemoveDirectoryA("pixbridge.ini");
        }
        if (c.kept != nullptr) {
            EXPECT_EQ(*c.kept, fileBytes(keptName));
            EXPECT_EQ(working.folder + "\\" + keptName, interruptedSave.kept[0] + interruptedSave.kept[1]);
        } else {
            EXPECT_EQ("", interruptedSave.kept[0] + interruptedSave.kept[1]);
        }
        if (c.keptBefore) {
            EXPECT_EQ("the player's own", fileBytes("pixbridge-kept-1.ini"));
        }
        EXPECT_EQ(GetFileAttributesA("pixbridge.ini.replaced.tmp"), INVALID_FILE_ATTRIBUTES);
        EXPECT_EQ(GetFileAttributesA("pixbridge.ini.tmp"), INVALID_FILE_ATTRIBUTES);
    }
}

// A backup that cannot be moved back (a scanner holds it) is the only copy
// of the settings: the start counts it as a file that could not be read,
// so that a save asks before anything replaces it.
TEST_F(LoadSettingsTest, ABackupThatCannotBePutBackCountsAsUnread)
{
    ASSERT_TRUE(writeBytes("pixbridge.ini.replaced.tmp", someSettings));
    HANDLE held = CreateFileA("pixbridge.ini.replaced.tmp", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    loadSettings();

    CloseHandle(held);
    expectDefaults();
    EXPECT_NE(settingsReadError, 0u);
    EXPECT_EQ(backupFileName, interruptedSave.notPutBack);
    EXPECT_EQ(someSettings, fileBytes("pixbridge.ini.replaced.tmp"));
}

// An editor that saves "Unicode" writes UTF-16 text, in which the reader
// finds no key: such a file counts as one that could not be read, so that
// the player hears of it and a save asks before replacing it.
TEST_F(LoadSettingsTest, AUtf16FileCountsAsUnread)
{
    struct Case {
        const char* what;
        std::string mark;
        bool bigEndian;
    };
    const Case cases[] = {
        {"little-endian, as Notepad saves", "\xFF\xFE", false},
        {"big-endian", "\xFE\xFF", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = c.mark;
        for (char ch : someSettings) {
            bytes += c.bigEndian ? std::string(1, '\0') + ch : std::string(1, ch) + '\0';
        }
        writeIni(bytes);
        scrambleRecord();

        loadSettings();

        expectDefaults();
        EXPECT_EQ(settingsReadError, unicodeSettingsFile);
        EXPECT_EQ(bytes, fileBytes("pixbridge.ini"));
    }
}

TEST_F(LoadSettingsTest, AFileLargerThanAnyRealOneIsReadToItsEnd)
{
    std::string bytes;
    while (bytes.size() < (16u << 20))
        bytes += "LINE-NOBODY-WROTE-ON-PURPOSE:0123456789\r\n";
    bytes += "STATS:1\r\nMEM:099";
    writeIni(bytes);
    loadSettings();
    EXPECT_EQ(WrapperSettings.showTextureSizes, 1);
    EXPECT_EQ(WrapperSettings.textureMemoryMb, 99);
}

// Stands in for the file read: the first call gives at most five bytes, the
// second fails (cutReadFails) or finds the end of the file.
bool cutReadFails;
int cutReadCalls;

BOOL WINAPI cutRead(HANDLE file, LPVOID buffer, DWORD wanted, LPDWORD read, LPOVERLAPPED overlapped)
{
    if (++cutReadCalls == 1)
        return ReadFile(file, buffer, wanted < 5 ? wanted : 5, read, overlapped);
    *read = 0;
    if (cutReadFails) {
        SetLastError(ERROR_NETNAME_DELETED);
        return FALSE;
    }
    return TRUE;
}

TEST_F(LoadSettingsTest, AReadCutShortKeepsTheBytesOnlyWhenTheFileEnded)
{
    struct Case {
        const char* what;
        bool fails;
        int32_t memory;
    };
    const Case cases[] = {
        {"a read that fails after the first bytes leaves the defaults", true, 16},
        {"a file that ends after the first bytes gives what was read", false, 100},
    };
    writeIni("MEM:108\r\nWINDOWED:1\r\n");
    for (const Case& c : cases) {
        cutReadFails = c.fails;
        cutReadCalls = 0;
        scrambleRecord();
        readFileChunk = cutRead;
        loadSettings();
        readFileChunk = ReadFile;
        EXPECT_EQ(cutReadCalls, 2) << c.what;
        EXPECT_EQ(WrapperSettings.textureMemoryMb, c.memory) << c.what;
        EXPECT_EQ(settingsReadError, c.fails ? static_cast<uint32_t>(ERROR_NETNAME_DELETED) : 0u) << c.what;
        EXPECT_EQ(WrapperSettings.windowed, 0) << c.what;
    }
}

TEST_F(LoadSettingsTest, AFolderNamedLikeTheFileGivesTheDefaults)
{
    ASSERT_TRUE(CreateDirectoryA("pixbridge.ini", nullptr));
    loadSettings();
    RemoveDirectoryA("pixbridge.ini");
    expectDefaults();
    EXPECT_EQ(settingsReadError, 0u) << "a folder is no settings file";
}

}  // namespace
