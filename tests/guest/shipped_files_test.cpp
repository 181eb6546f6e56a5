// The shipped i686 files themselves, run by 32-bit Wine in the emulated
// 32-bit PC: pixbridgeinit.exe, Vordhaven.dll and vordhaven-check.exe lie
// next to this program,
// copied from dist/, and the installation the module was built for lies in
// the shared folder.
#include "installation_copy.h"
#include <gtest/gtest.h>

#include "host_session.h"
#include "pixels.h"
#include "program_controls.h"
#include "program_driver.h"
#include "program_input.h"
#include "test_files.h"
#include "tool_test.h"
#include "window_layout.h"

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The tool recognises Alt+F4 by the scan code in the key data, not by the virtual key, so a posted
// VK_F4 has to carry this code as well.
const UINT f4ScanCode = 0x3E;

// Every key with a value other than its default, in the canonical order: a
// save writes it back byte for byte.
const char storedFile[] =
    "MEM:064\r\nGL_EXT_paletted_texture:0\r\nZENTRIERT:1\r\nVERSTELLBAR:1\r\nREFRESH:01\r\n"
    "DESKTOPRES:1\r\nFSAA:4\r\nMAUSGRENZEN:1\r\nGL_EXT_shared_texture_palette:0\r\n"
    "GL_EXT_packed_pixels:0\r\nWINDOWED:1\r\nDIRECTXVIDEOS:1\r\nTEXTURVIDEOS:0\r\nFESTESGAMMA:1\r\n"
    "FPS:3\r\nANZEIGEFOLGE:2\r\nFRAMERATE:0\r\nUHRZEIT:2\r\nSTATS:1\r\nSPRACHE:0\r\n";

// Saves the screen under the window, frame included, as a 24-bit BMP.
bool saveWindowPicture(HWND window, const char* path)
{
    RECT rect;
    GetWindowRect(window, &rect);
    return writeBmp(captureScreen(rect), path);
}

// The first GUI start of a boot loads Wine's display driver, which under
// emulation takes minutes rather than seconds.
class SettingsTool : public ToolTest {
protected:
    void SetUp() override
    {
        // Five minutes for a start and two for an answer; both must be set before the test body
        // launches the tool.
        programStartTimeoutMs = 300000;
        answerTimeoutMs = 120000;
    }
};

// Takes one file through the whole tool: the stored values must show in the controls, and a save
// without any change must give the same bytes back.
TEST_F(SettingsTool, ShowsTheFileValuesAndSavesTheCanonicalFile)
{
    const std::string ini = storedFile;
    launch(&ini);
    // An ASSERT that fails inside launch leaves only launch, so the test has to stop here itself
    // before it uses a window that may not exist.
    if (HasFatalFailure())
        return;

    EXPECT_EQ(windowText(program.window), toolTitles[0]);
    EXPECT_EQ(controls[save].text, "Speichern");
    EXPECT_EQ(controls[textureSizes].rect.top, 60) << "ANZEIGEFOLGE:2 puts texture sizes on top";
    EXPECT_EQ(controls[framerate].rect.top, 110);
    struct Expected {
        ControlIndex control;
        int value;
    };
    // Each state follows from a line of storedFile: FRAMERATE:0 leaves its box unchecked, STATS:1
    // checks the texture sizes.
    const Expected checks[] = {
        {framerate, BST_UNCHECKED}, {textureSizes, BST_CHECKED}, {palettedTexture, BST_UNCHECKED},
        {directXVideos, BST_CHECKED}, {textureVideos, BST_UNCHECKED}, {windowed, BST_CHECKED},
        {desktopRes, BST_CHECKED},
    };
    for (const Expected& expected : checks)
        EXPECT_EQ(checkState(control(expected.control)), expected.value) << controlLooks[expected.control].name;
    // List positions are not always the numbers in the file: the memory list starts at 8 MB, so
    // MEM:064 is entry 56, and FSAA:4 is entry 2, while FPS:3 and REFRESH:01 are entries 3 and 1.
    const Expected selections[] = {{infoCorner, 3}, {clockList, 2}, {memory, 64 - 8}, {refresh, 1}, {fsaa, 2}};
    for (const Expected& expected : selections)
        EXPECT_EQ(listSelection(control(expected.control)), expected.value) << controlLooks[expected.control].name;
    EXPECT_EQ(windowText(control(memory)), " 64");

    EXPECT_TRUE(saveWindowPicture(program.window, PICTURE_PATH)) << PICTURE_PATH;

    ASSERT_TRUE(pressButton(&program, control(save)));
    std::string saved;
    ASSERT_TRUE(readProgramFile(&program, "pixbridge.ini", &saved));
    // 20 lines with their CR LF pairs make 297 bytes; had the carriage returns been lost, it would
    // be 277.
    EXPECT_EQ(saved.size(), 297u);
    EXPECT_EQ(saved, storedFile);
}

TEST_F(SettingsTool, AltF4EndsItWithExitCodeZero)
{
    launch(nullptr);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(postKey(&program, VK_F4, f4ScanCode, true));
    // A value the tool does not return, so that an exit code left unset cannot pass for zero.
    DWORD exitCode = 1234;
    ASSERT_TRUE(waitForExit(&program, 30000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

class Module : public InstallationCopy {
protected:
    // Runs the host program on the copied installation, with the module's path quoted because it
    // may hold spaces. The scenario word tells the host how to load it, and the run has three
    // minutes.
    HostRun load(const char* scenario)
    {
        HostOptions options;
        options.deadlineMs = 180000;
        return runHost(folder, quoted(binFile("Vordhaven.dll")) + " " + scenario, options);
    }
};

void expectBoxes(const HostRun& run, const std::vector<ShownBox>& expected)
{
    // All boxes are gathered first, so that a wrong count reports what was really shown.
    std::string shown;
    for (const ShownBox& box : run.boxes)
        shown += " [" + box.caption + ": " + box.text + "]";
    // The counts must agree before the loop, which indexes run.boxes by the expected list. The
    // order of the boxes counts too.
    ASSERT_EQ(run.boxes.size(), expected.size()) << "boxes shown:" << shown;
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(run.boxes[i].caption, expected[i].caption) << "box " << i;
        EXPECT_EQ(run.boxes[i].text, expected[i].text) << "box " << i;
    }
}

// The load returned to the host, with no box, the watchdog running and the
// presence mark taken.
void expectSilentLoad(const HostRun& run)
{
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, hostExitCode);
    expectBoxes(run, {});
    // Exactly one report line, checked before report[0] is read.
    ASSERT_EQ(run.report.size(), 1u);
    EXPECT_EQ(run.report[0], "loaded 1 error 0 threads 1 mutex 1");
}

TEST_F(Module, IntactInstallationLoadsSilentlyWithOneMoreThread)
{
    expectSilentLoad(load("load"));
}

// A changed file gives two boxes in order, first its name and then the final text, after which the
// process ends with code 0.
TEST_F(Module, ChangedFileIsNamedThenTheGameEnds)
{
    // Appending one byte changes the file's size and content while its old bytes stay in place.
    FILE* file = fopen((folder + "\\D2client.dll").c_str(), "ab");
    ASSERT_NE(file, nullptr);
    fputc('x', file);
    fclose(file);
    const HostRun run = load("load");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    expectBoxes(run, {{"Warning: Corrupted File", "D2client.dll"}, {"Warning", finalText}});
    // The host reports only after the load returns, so an empty report shows that the process
    // ended inside the load.
    EXPECT_TRUE(run.report.empty());
}

// Unlike a changed file, a missing one is not named: the final text is the only box.
TEST_F(Module, MissingFileEndsTheGameWithTheLastBoxOnly)
{
    ASSERT_TRUE(DeleteFileA((folder + "\\Storm.dll").c_str()));
    const HostRun run = load("load");
    ASSERT_TRUE(run.ended);
    EXPECT_EQ(run.exitCode, 0u);
    expectBoxes(run, {{"Warning", finalText}});
    EXPECT_TRUE(run.report.empty());
}

// The x87 unit rounds to the precision of the loading thread; the digests
// must not depend on it.
TEST_F(Module, IntactInstallationLoadsSilentlyFromAThreadAt24BitPrecision)
{
    expectSilentLoad(load("load-pc24"));
}


// The checker's window over the installation, started as Explorer starts
// it; what it shows is read from its controls.
class Checker : public ::testing::Test {
protected:
    // Runs even when an ASSERT has ended the test early, so no checker window is left for the next
    // test.
    void TearDown() override { endProgram(&program); }

    // Prepares the copy, damages it if asked, starts the checker and returns once the check has
    // ended and the texts are English. The damage has to come before the start, since the checker
    // begins by itself. Callers must test HasFatalFailure afterwards.
    void start(bool damage)
    {
        const std::string folder = newInstallationCopy();
        ASSERT_FALSE(folder.empty()) << "no copy of the installation could be made";
        // Strictly less, so that the terminating null of the strcpy below fits too.
        ASSERT_LT(folder.size(), sizeof program.folder);
        strcpy(program.folder, folder.c_str());
        if (damage) {
            // One file of each kind of fault: D2gfx.dll is missing and Vordhaven.mpq is one byte
            // too long.
            ASSERT_TRUE(DeleteFileA((folder + "\\D2gfx.dll").c_str()));
            FILE* file = fopen((folder + "\\Vordhaven.mpq").c_str(), "ab");
            ASSERT_NE(file, nullptr);
            fputc('x', file);
            fclose(file);
        }
        programStartTimeoutMs = 300000;
        answerTimeoutMs = 120000;
        ASSERT_TRUE(startProgramFile(&program, "vordhaven-check.exe", "", "VordhavenCheckWindow"))
            << "the window did not come up";
        controls = listChildControls(program.window);
        // control() indexes this list by the enum without a check, so the number of child controls
        // has to match first.
        ASSERT_EQ(controls.size(), static_cast<size_t>(windowControlCount));
        // The copy button becomes enabled when the check has ended, which makes it the signal that
        // the results can be read.
        ASSERT_TRUE(waitForEnabled(&program, control(copyButton), 300000)) << "the check did not end";
        // The button names the language it switches to: "English" means that the window shows the
        // other one, and one press gives the texts the tests compare with.
        if (windowTextUtf8(control(languageButton)) == "English") {
            ASSERT_TRUE(pressButton(&program, control(languageButton)));
        }
        ASSERT_TRUE(settle(&program));
    }

    HWND control(WindowControl which) const { return controls[which].handle; }

    // Uses EXPECT rather than ASSERT, because gtest's ASSERT macros can only stand in functions
    // that return void.
    DWORD close()
    {
        EXPECT_TRUE(pressButton(&program, control(closeButton)));
        DWORD exitCode = 1234;
        EXPECT_TRUE(waitForExit(&program, 60000, &exitCode));
        return exitCode;
    }

    DrivenProgram program = {};
    std::vector<ChildControl> controls;
};

// The exit code carries the result as well: 0 when all 32 files are fine, 1 in the damaged case
// below.
TEST_F(Checker, IntactInstallationIsAllFineAndEndsWithZero)
{
    start(false);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(windowTextUtf8(control(summaryText)), "All files are fine: 32 of 32");
    const std::vector<std::vector<std::string>> rows = listViewRows(&program, control(fileList), 2);
    ASSERT_EQ(rows.size(), 32u);
    for (const std::vector<std::string>& row : rows)
        EXPECT_EQ(row[1], "ok") << row[0];
    EXPECT_EQ(close(), 0u);
}

TEST_F(Checker, MissingAndChangedFilesComeFirstAndAreReported)
{
    start(true);
    if (HasFatalFailure())
        return;
    EXPECT_EQ(windowTextUtf8(control(summaryText)), "2 of 32 files need attention");
    const std::vector<std::vector<std::string>> rows = listViewRows(&program, control(fileList), 3);
    ASSERT_EQ(rows.size(), 32u);
    // The advice depends on where the file belongs: a file of the game is restored from the game,
    // one of the MOD by reinstalling the MOD.
    EXPECT_EQ(rows[0], (std::vector<std::string>{"D2gfx.dll", "missing",
                                                 "Restore it from the game's installation or patch."}));
    EXPECT_EQ(rows[1], (std::vector<std::string>{"Vordhaven.mpq", "differs",
                                                 "Reinstall the MOD: this file belongs to the MOD."}));
    // The two faults take rows 0 and 1, so the remaining 30 must all be fine.
    for (size_t r = 2; r < rows.size(); ++r)
        EXPECT_EQ(rows[r][1], "ok") << rows[r][0];

    EXPECT_TRUE(saveWindowPicture(program.window, CHECKER_PICTURE_PATH)) << CHECKER_PICTURE_PATH;

    // Emptied first, so that text left from before cannot pass for the report.
    ASSERT_TRUE(clearClipboard());
    ASSERT_TRUE(pressButton(&program, control(copyButton)));
    const std::string report = clipboardText();
    EXPECT_NE(report.find("\r\n2 of 32 files need attention\r\n"), std::string::npos) << report;
    // Names are padded to 17 characters: 9 letters and 8 spaces here, 13 and 4 for Vordhaven.mpq.
    // The leading line break ties the match to the start of a line.
    EXPECT_NE(report.find("\r\nD2gfx.dll        missing "), std::string::npos) << report;
    EXPECT_NE(report.find("\r\nVordhaven.mpq    differs "), std::string::npos) << report;
    EXPECT_EQ(close(), 1u);
}

}
