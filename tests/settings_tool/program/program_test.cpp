// The built settings tool as a whole, started in its own folder and driven
// from outside through its window.
#include <gtest/gtest.h>

#include "program_controls.h"
#include "program_driver.h"
#include "program_input.h"
#include "tool_test.h"

namespace {

// postKey takes the scan code beside the virtual key, so each key posted here needs the pair to
// match.
const UINT tabScanCode = 0x0F;
const UINT f4ScanCode = 0x3E;

// Tab visits the controls in this order from infoCornerCombo and comes back.
const ControlIndex focusChain[] = {
    framerate, clockList, textureSizes, memory, palettedTexture, sharedPalette, packedPixels, directXVideos,
    textureVideos, fixedGamma, refresh, windowed, centered, confineMouse, resizable, desktopRes, fsaa,
    language, save, quit, infoCorner,
};

// Names a window of the program for failure messages.
std::string describe(HWND window)
{
    if (window == nullptr)
        return "no window";
    // GetClassNameA cuts a longer name to 63 characters and a terminator. The empty start value
    // keeps the text valid if the call fails.
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    return std::string(className) + " \"" + windowText(window) + "\"";
}

// Adds nothing to ToolTest; it only gives these tests a suite name of their own.
class ProgramTest : public ToolTest {};

// Several values differ from what a start without a file shows, such as 64 against 16 for the
// memory and windowed on instead of off. A program that ignored the file would therefore fail
// here.
TEST_F(ProgramTest, ShowsTheFileValuesInItsControls)
{
    const std::string ini =
        "MEM:064\r\nGL_EXT_paletted_texture:0\r\nZENTRIERT:1\r\nVERSTELLBAR:1\r\nREFRESH:01\r\n"
        "DESKTOPRES:1\r\nFSAA:4\r\nMAUSGRENZEN:1\r\nGL_EXT_shared_texture_palette:0\r\n"
        "GL_EXT_packed_pixels:0\r\nWINDOWED:1\r\nDIRECTXVIDEOS:1\r\nTEXTURVIDEOS:0\r\nFESTESGAMMA:1\r\n"
        "FPS:3\r\nANZEIGEFOLGE:2\r\nFRAMERATE:0\r\nUHRZEIT:2\r\nSTATS:1\r\nSPRACHE:1\r\n";
    launch(&ini);

    // SPRACHE:1 picks the second title and the caption "Sequence"; with the defaults the same
    // button reads "Reihenfolge".
    EXPECT_EQ(windowText(program.window), toolTitles[1]);
    EXPECT_EQ(controls[order].text, "Sequence");
    // ANZEIGEFOLGE:2 puts texture sizes on top and the framerate at the bottom.
    EXPECT_EQ(controls[textureSizes].rect.top, 60);
    EXPECT_EQ(controls[framerate].rect.top, 110);

    // For check boxes, check holds a BST_ state; for lists, it holds the zero-based index of the
    // selected entry.
    struct Expected {
        ControlIndex control;
        int check;
    };
    const Expected checks[] = {
        {framerate, BST_UNCHECKED}, {textureSizes, BST_CHECKED}, {palettedTexture, BST_UNCHECKED},
        {sharedPalette, BST_UNCHECKED}, {packedPixels, BST_UNCHECKED}, {directXVideos, BST_CHECKED},
        {textureVideos, BST_UNCHECKED}, {fixedGamma, BST_CHECKED}, {windowed, BST_CHECKED},
        {centered, BST_CHECKED}, {confineMouse, BST_CHECKED}, {resizable, BST_CHECKED},
        {desktopRes, BST_CHECKED},
    };
    for (const Expected& expected : checks)
        EXPECT_EQ(checkState(control(expected.control)), expected.check) << controlLooks[expected.control].name;

    // List indexes are not always the file's values. The memory list starts at 8, so 64 is entry
    // 56, and FSAA:4 is entry 2 after "no" and "2x".
    const Expected selections[] = {
        {infoCorner, 3}, {clockList, 2}, {memory, 64 - 8}, {refresh, 1}, {fsaa, 2},
    };
    for (const Expected& expected : selections)
        EXPECT_EQ(listSelection(control(expected.control)), expected.check) << controlLooks[expected.control].name;

    EXPECT_EQ(listEntries(control(fsaa)), (std::vector<std::string>{"no", "2x", "4x", "6x", "8x"}));
    EXPECT_EQ(listEntries(control(memory)).size(), 101u);
    EXPECT_EQ(windowText(control(memory)), " 64") << "the closed list shows its selection";
}

TEST_F(ProgramTest, StartsWithTheDefaultsWithoutAFile)
{
    launch(nullptr);
    EXPECT_EQ(windowText(program.window), toolTitles[0]);
    EXPECT_EQ(listSelection(control(memory)), 16 - 8);
    EXPECT_EQ(checkState(control(palettedTexture)), BST_CHECKED);
    EXPECT_EQ(checkState(control(windowed)), BST_UNCHECKED);
    EXPECT_EQ(listSelection(control(infoCorner)), 0);
    // The Tab tests build on this starting focus, because focusChain names the controls that
    // follow infoCorner.
    EXPECT_EQ(programFocus(&program), control(infoCorner));
    std::string bytes;
    EXPECT_FALSE(readProgramFile(&program, "pixbridge.ini", &bytes)) << "only the save button writes the file";
}

// The chain ends with infoCorner, so its 21 steps close the circle. A wrong step stops the test at
// once, since each later step starts from the control reached before.
TEST_F(ProgramTest, TabWalksTheFocusChainAndBack)
{
    launch(nullptr);
    ASSERT_EQ(programFocus(&program), control(infoCorner));
    for (ControlIndex next : focusChain) {
        ASSERT_TRUE(postKey(&program, VK_TAB, tabScanCode, false));
        ASSERT_EQ(programFocus(&program), control(next))
            << "expected " << controlLooks[next].name << ", focus on " << describe(programFocus(&program));
    }
}

// Typed on the keyboard, Tab and Shift+Tab both step forward along the chain.
TEST_F(ProgramTest, TypedTabAndShiftTabMoveTheSameWay)
{
    launch(nullptr);
    ASSERT_EQ(programFocus(&program), control(infoCorner));
    // The first round ends on infoCorner, where it began, so the Shift round can expect the same
    // chain without a new start.
    for (bool shift : {false, true}) {
        for (ControlIndex next : focusChain) {
            ASSERT_TRUE(typeKey(&program, VK_TAB, shift));
            // Typed keys take the system's input path, so the focus may move a little later; the
            // test waits for it instead of reading it once.
            const HWND focus = waitForFocus(&program, control(next));
            ASSERT_EQ(focus, control(next)) << "expected " << controlLooks[next].name
                                            << (shift ? " after Shift+Tab" : " after Tab") << ", focus on "
                                            << describe(focus);
        }
    }
}

TEST_F(ProgramTest, TabMovesOnlyAlongTheChain)
{
    launch(nullptr);
    // The focus is set and then checked before the key goes out. Otherwise a failed move would
    // make the result say nothing about Tab on this button.
    ASSERT_TRUE(focusControl(&program, control(order)));
    ASSERT_EQ(programFocus(&program), control(order));
    ASSERT_TRUE(postKey(&program, VK_TAB, tabScanCode, false));
    EXPECT_EQ(programFocus(&program), control(order)) << "the order button is not in the chain";

    ASSERT_TRUE(focusControl(&program, program.window));
    ASSERT_EQ(programFocus(&program), program.window);
    ASSERT_TRUE(postKey(&program, VK_TAB, tabScanCode, false));
    EXPECT_EQ(programFocus(&program), control(infoCorner));
}

TEST_F(ProgramTest, AltF4EndsTheProgramWithExitCodeZero)
{
    launch(nullptr);
    ASSERT_TRUE(postKey(&program, VK_F4, f4ScanCode, true));
    // The start value is not zero, so an exit code that was never filled in cannot pass as
    // success.
    DWORD exitCode = 1234;
    ASSERT_TRUE(waitForExit(&program, 10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

// The message goes to the thread's queue and not to a window, so this covers the end of the
// message loop without any close request.
TEST_F(ProgramTest, AQuitMessageEndsTheProgramWithExitCodeZero)
{
    launch(nullptr);
    ASSERT_TRUE(PostThreadMessageA(program.process.dwThreadId, WM_QUIT, 0, 0));
    DWORD exitCode = 1234;
    ASSERT_TRUE(waitForExit(&program, 10000, &exitCode));
    EXPECT_EQ(exitCode, 0u);
}

TEST_F(ProgramTest, AFileHeldOpenByAnotherProcessGivesTheDefaults)
{
    const std::string ini = "MEM:064\r\nWINDOWED:1\r\nSPRACHE:1\r\n";
    // The folder and the start are separate steps here, because the file must exist and be held
    // open before the program runs.
    ASSERT_TRUE(makeProgramFolder(&program, &ini));
    const std::string path = std::string(program.folder) + "\\pixbridge.ini";
    // Share mode 0 makes any other attempt to open the file fail while this handle is open.
    HANDLE held = CreateFileA(path.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const bool started = startProgram(&program, SW_SHOWNORMAL);
    // Closed before started is checked, so a failed start does not leave the file locked.
    CloseHandle(held);
    ASSERT_TRUE(started);
    const std::vector<ChildControl> shown = listChildControls(program.window);
    // The count must be right before ControlIndex values are used as indexes into the list.
    ASSERT_EQ(shown.size(), static_cast<size_t>(controlCount));
    EXPECT_EQ(listSelection(shown[memory].handle), 16 - 8);
    EXPECT_EQ(checkState(shown[windowed].handle), BST_UNCHECKED);
    EXPECT_EQ(shown[order].text, "Reihenfolge");
}

TEST_F(ProgramTest, AltWithAnotherKeyAndF4AloneKeepItRunning)
{
    launch(nullptr);
    ASSERT_TRUE(postKey(&program, VK_F5, 0x3F, true));
    ASSERT_TRUE(postKey(&program, VK_F4, f4ScanCode, false));
    // Both keys have been handled, and so has a message posted after them.
    DWORD exitCode = 0;
    // A timeout of 0 only asks whether the process has already ended.
    EXPECT_FALSE(waitForExit(&program, 0, &exitCode));
}

TEST_F(ProgramTest, AHiddenStartStillShowsTheWindow)
{
    launch(nullptr, SW_HIDE);
    EXPECT_TRUE(IsWindowVisible(program.window));
    RECT outer;
    GetWindowRect(program.window, &outer);
    // GetWindowRect gives screen coordinates including the frame, so the differences are the outer
    // size, wherever the window stands.
    EXPECT_EQ(outer.right - outer.left, 640);
    EXPECT_EQ(outer.bottom - outer.top, 370);
}

}  // namespace
