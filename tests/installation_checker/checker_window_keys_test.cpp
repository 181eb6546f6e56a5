// The checker's window at the keyboard: how it ends, and where Tab goes.
#include "checker_window_fixture.h"

#include "program_driver.h"
#include "program_input.h"

#include <windows.h>

namespace {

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

}  // namespace
