// Which folder the checker's window checks: one named on the command line,
// the folder of a file dropped on the program, and one chosen in the folder
// picker.
#include "checker_window_fixture.h"

#include "install_manifest.h"
#include "program_boxes.h"
#include "program_controls.h"
#include "program_driver.h"
#include "program_input.h"
#include "wide_text.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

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

}  // namespace
