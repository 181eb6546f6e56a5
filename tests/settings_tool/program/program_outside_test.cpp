// The built settings tool seen from outside: close requests from the system,
// the keyboard focus after a panel rebuild, and the class, styles and font of
// its own window, read inside the running program by a probe hook.
#include <gtest/gtest.h>

#include "program_controls.h"
#include "program_driver.h"
#include "program_input.h"
#include "tool_test.h"
#include "window_probe.h"

#include <cstdio>
#include <cstring>

namespace {

const UINT tabScanCode = 0x0F;

class OutsideTest : public ToolTest {};

// "End task" posts WM_CLOSE; the taskbar's "Close window" posts SC_CLOSE,
// whose default handling sends WM_CLOSE. Either ends the program like the
// quit button: exit code 0, the settings file untouched.
TEST_F(OutsideTest, CloseRequestsEndTheProgramWithZeroAndWriteNothing)
{
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        bool withFile;
    };
    const Case cases[] = {
        {"WM_CLOSE without a settings file", WM_CLOSE, 0, false},
        {"WM_CLOSE with a settings file", WM_CLOSE, 0, true},
        {"SC_CLOSE", WM_SYSCOMMAND, SC_CLOSE, true},
    };
    const std::string ini = "MEM:064\r\nWINDOWED:1\r\n";
    for (const Case& c : cases) {
        launch(c.withFile ? &ini : nullptr);
        ASSERT_TRUE(PostMessageA(program.window, c.message, c.wParam, 0)) << c.what;
        DWORD exitCode = 1234;
        EXPECT_TRUE(waitForExit(&program, 10000, &exitCode)) << c.what << ": still running";
        EXPECT_EQ(exitCode, 0u) << c.what;
        std::string bytes;
        if (c.withFile) {
            EXPECT_TRUE(readProgramFile(&program, "pixbridge.ini", &bytes)) << c.what;
            EXPECT_EQ(bytes, ini) << c.what;
        } else {
            EXPECT_FALSE(readProgramFile(&program, "pixbridge.ini", &bytes)) << c.what << ": a file was written";
        }
        endProgram(&program);
    }
}

// The clicked button is destroyed while its click is handled, and the panel
// build moves the focus nowhere: it falls back to the main window, from
// which Tab reaches the first control of the new panel.
TEST_F(OutsideTest, FocusAfterARebuildingButtonIsOnTheMainWindow)
{
    struct Case {
        const char* what;
        ControlIndex button;
    };
    const Case cases[] = {
        {"order button", order},
        {"language button", language},
    };
    launch(nullptr);
    for (const Case& c : cases) {
        const HWND clicked = listChildControls(program.window)[c.button].handle;
        ASSERT_TRUE(pressButton(&program, clicked)) << c.what;
        EXPECT_FALSE(IsWindow(clicked)) << c.what << ": the button was not re-created";
        EXPECT_EQ(programFocus(&program), program.window) << c.what;
        ASSERT_TRUE(postKey(&program, VK_TAB, tabScanCode, false)) << c.what;
        const std::vector<ChildControl> rebuilt = listChildControls(program.window);
        ASSERT_EQ(rebuilt.size(), static_cast<size_t>(controlCount)) << c.what;
        EXPECT_EQ(programFocus(&program), rebuilt[infoCorner].handle) << c.what;
    }
}

// What the probe hook reports from inside the program, as key and value.
std::vector<std::pair<std::string, std::string>> probeWindow(DrivenProgram* program)
{
    std::vector<std::pair<std::string, std::string>> lines;
    HMODULE probe = LoadLibraryA(pathNextToTest("window_probe.dll").c_str());
    if (probe == nullptr)
        return lines;
    const HOOKPROC hook = reinterpret_cast<HOOKPROC>(reinterpret_cast<void*>(GetProcAddress(probe, windowProbeHook)));
    HHOOK installed = hook != nullptr ? SetWindowsHookExA(WH_CALLWNDPROC, hook, probe, program->process.dwThreadId)
                                      : nullptr;
    if (installed != nullptr) {
        DWORD_PTR result = 0;
        SendMessageTimeoutA(program->window, RegisterWindowMessageA(windowProbeMessage), 0, 0, SMTO_NORMAL, 10000,
                            &result);
        UnhookWindowsHookEx(installed);
    }
    FreeLibrary(probe);
    std::string report;
    if (!readProgramFile(program, windowProbeReport, &report))
        return lines;
    size_t start = 0;
    while (start < report.size()) {
        const size_t end = report.find('\n', start);
        const std::string line = report.substr(start, end - start);
        const size_t space = line.find(' ');
        lines.emplace_back(line.substr(0, space), space == std::string::npos ? "" : line.substr(space + 1));
        start = end == std::string::npos ? report.size() : end + 1;
    }
    return lines;
}

// The running program's own window, not one a test builds the same way.
TEST_F(OutsideTest, TheWindowHasItsClassStylesAndFont)
{
    launch(nullptr);
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"cursor", "0"},
        {"background", "0"},
        {"menu-name", "Mirtak-Programm"},
        {"menu", "0"},
        {"controls", "22"},
        {"controls-with-the-first-font", "22"},
        {"font", "16 7 700 TAHOMA"},
    };
    EXPECT_EQ(probeWindow(&program), expected);

    // The system adds a caption and sibling clipping to every overlapped
    // window; nothing else: no system menu, no sizing border, no boxes.
    const DWORD style = static_cast<DWORD>(GetWindowLongA(program.window, GWL_STYLE));
    const DWORD created = WS_OVERLAPPED | WS_BORDER | WS_CLIPCHILDREN;
    EXPECT_EQ(style, created | WS_CAPTION | WS_CLIPSIBLINGS | WS_VISIBLE) << std::hex << style;
    EXPECT_EQ(style & WS_SYSMENU, 0u) << "a system menu";
}

}  // namespace
