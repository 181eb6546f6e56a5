// The folder helpers delete recursively: they must never take a path that
// means a drive's root or the current folder, nor follow a link.
// Directory links came with Vista.
#undef _WIN32_WINNT
// Has to stand before windows.h is included, because that header declares CreateSymbolicLinkA only
// for this version and later.
#define _WIN32_WINNT 0x0600

#include "test_files.h"
#include "test_folders.h"

#include <windows.h>

#include <gtest/gtest.h>

TEST(IsRemovableFolderPath, TakesOnlyAbsolutePathsBelowARoot)
{
    const struct {
        const char* path;
        bool removable;
    } cases[] = {
        {"C:\\Temp\\vh_1", true},
        {"z:/tmp/vh_1", true},
        {"C:\\Temp\\vh_1\\", true},
        {"\\\\server\\share\\tests", true},
        {"", false},
        {"C:", false},
        {"C:\\", false},
        {"C:/", false},
        {"C:\\\\", false},
        {"C:folder", false},
        {"folder", false},
        {"\\folder", false},
        {".", false},
        {"..\\folder", false},
        {"C:\\Temp\\..", false},
        {"C:\\Temp\\.\\x", false},
        {"\\\\server\\share", false},
        {"\\\\server\\share\\", false},
        {"\\\\?\\C:\\Temp\\x", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isRemovableFolderPath(c.path), c.removable) << '"' << c.path << '"';
}

// Gives each test two separate folders; outside serves as a link's target. TearDown may meet a
// folder the test already removed, or an empty name after a failed SetUp, and removeFolder copes
// with both.
class RemoveFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = newTempFolder("remove-");
        ASSERT_FALSE(folder.empty());
        outside = newTempFolder("outside-");
        ASSERT_FALSE(outside.empty());
    }
    void TearDown() override
    {
        removeFolder(folder);
        removeFolder(outside);
    }

    std::string folder;
    std::string outside;
};

TEST_F(RemoveFolder, RemovesNestedReadOnlyContent)
{
    const std::string inner = folder + "\\inner";
    ASSERT_TRUE(CreateDirectoryA(inner.c_str(), nullptr));
    ASSERT_TRUE(writeBytes(inner + "\\a.txt", "a"));
    // DeleteFileW refuses a read-only file, which would leave inner and folder non-empty and so
    // undeletable.
    ASSERT_TRUE(SetFileAttributesA((inner + "\\a.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    removeFolder(folder);
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
}

TEST_F(RemoveFolder, RefusesARelativePathThatNamesTheCurrentFolder)
{
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    ASSERT_TRUE(writeBytes(folder + "\\kept.txt", "kept"));
    // With folder as the current directory, a wrongly accepted "." would delete kept.txt, which
    // the last check would notice.
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str()));
    for (const char* path : {"", ".", "kept.txt", "\\"})
        removeFolder(path);
    // Goes back before TearDown, which could not remove folder while it is the current directory.
    SetCurrentDirectoryA(previous);
    EXPECT_EQ(fileBytes(folder + "\\kept.txt"), "kept");
}

TEST_F(RemoveFolder, RemovesALinkButNotWhatItPointsTo)
{
    ASSERT_TRUE(writeBytes(outside + "\\kept.txt", "kept"));
    const std::string link = folder + "\\link";
    if (!CreateSymbolicLinkA(link.c_str(), outside.c_str(), SYMBOLIC_LINK_FLAG_DIRECTORY))
        GTEST_SKIP() << "no directory link can be made here (error " << GetLastError() << ")";
    // Wine 8 reports the link made and makes none; the test then has nothing
    // to remove.
    const DWORD attributes = GetFileAttributesA(link.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        GTEST_SKIP() << "a directory link was reported made but is not there (error " << GetLastError() << ")";
    // Makes sure the entry really is a link; with an ordinary directory the checks below could
    // pass without testing anything about links.
    ASSERT_NE(attributes & FILE_ATTRIBUTE_REPARSE_POINT, 0u);
    removeFolder(folder);
    EXPECT_EQ(GetFileAttributesA(folder.c_str()), INVALID_FILE_ATTRIBUTES);
    // Were the link followed, the file in outside would be gone and this would read "<missing>".
    EXPECT_EQ(fileBytes(outside + "\\kept.txt"), "kept");
}
