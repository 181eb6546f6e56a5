// Which messages the window procedure passes on to the default handling,
// unchanged, and whose result it then returns; a recorder stands in for
// DefWindowProcA and still calls it.
#include "window_proc.h"

#include <gtest/gtest.h>

#include <vector>

#include "main.h"
#include "panel.h"
#include "panel_calls_stand_in.h"
#include "settings.h"

namespace {

// Returned in place of the real result, so that the test can tell whether the procedure hands back
// what the default handling gave it.
const LRESULT recorderResult = 0x7E57;

struct PassedOn {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<PassedOn> passedOn;

// Still runs the real handling, so that its effects take place, such as ending the paint cycle for
// WM_PAINT; only its result is replaced.
LRESULT WINAPI recordDefaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    passedOn.push_back({window, message, wParam, lParam});
    DefWindowProcA(window, message, wParam, lParam);
    return recorderResult;
}

// PeekMessageA returns true for WM_QUIT as well, so the loop goes on past it and a quit posted in
// one case does not linger into the next.
void drainQueue()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            DispatchMessageA(&message);
}

// mainWindow must exist first, as it is the parent; destroying it destroys these children too. For
// a combo box the height of 200 includes its drop-down list.
HWND createChild(const char* windowClass, DWORD style)
{
    return CreateWindowExA(0, windowClass, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 200, mainWindow, nullptr,
                           nullptr, nullptr);
}

// Calls mainWindowProc directly with one message per case and compares what reached the recorder
// with what went in. The passed flag says whether exactly one call with the same four arguments is
// expected, or none.
TEST(DefaultHandling, EveryMessageButButtonColouringAndCloseIsPassedOnUnchanged)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "DefaultHandlingTestMain";
    RegisterClassA(&windowClass);
    mainWindow = CreateWindowExA(0, windowClass.lpszClassName, "test", WS_OVERLAPPED | WS_BORDER | WS_CLIPCHILDREN,
                                 40, 40, 640, 370, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, mainWindow);
    faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    orderButton = createChild("BUTTON", BS_PUSHBUTTON);
    quitButton = createChild("BUTTON", BS_PUSHBUTTON);
    saveButton = createChild("BUTTON", BS_PUSHBUTTON);
    languageButton = createChild("BUTTON", BS_PUSHBUTTON);
    framerateCheck = createChild("BUTTON", BS_AUTOCHECKBOX);
    memoryCombo = createChild("COMBOBOX", CBS_DROPDOWNLIST);
    // Clears what creating the windows left in the queue before the recorder goes in.
    drainQueue();

    // Built as the keyboard would send it: bit 29 says Alt is down, bits 16 to 23 hold the scan
    // code (0x3E for F4) and the low word is a repeat count of 1, together 0x203E0001.
    const LPARAM altF4 = (1 << 29) | (0x3E << 16) | 1;
    const LPARAM altF5 = (1 << 29) | (0x3F << 16) | 1;
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool passed;
    };
    const Case cases[] = {
        {"paint", WM_PAINT, 0, 0, true},
        {"Alt+F4", WM_SYSKEYDOWN, VK_F4, altF4, true},
        {"Alt+F5", WM_SYSKEYDOWN, VK_F5, altF5, true},
        {"order button click", WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(orderButton), true},
        {"quit button click", WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(quitButton), true},
        {"save button click", WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(saveButton), true},
        {"check box click", WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(framerateCheck), true},
        {"memory pick", WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(memoryCombo), true},
        {"a message the procedure does not handle", WM_NULL, 7, 9, true},
        {"button colouring", WM_CTLCOLORBTN, 0, reinterpret_cast<LPARAM>(framerateCheck), false},
        {"close request", WM_CLOSE, 0, 0, false},
    };
    defaultWindowProc = recordDefaultHandling;
    for (const Case& c : cases) {
        // Each case starts from a zeroed record, so that a setting changed by one click cannot
        // affect the next case.
        WrapperSettings = {};
        passedOn.clear();
        const LRESULT result = mainWindowProc(mainWindow, c.message, c.wParam, c.lParam);
        // Only the call itself: what the default handling posts comes later.
        const std::vector<PassedOn> direct = passedOn;
        // For Alt+F4 the default handling posts a WM_SYSCOMMAND that asks for closing. Dispatching
        // it here, after the copy was taken, keeps it out of this case's count and the next one's.
        drainQueue();
        if (c.passed) {
            EXPECT_EQ(1u, direct.size()) << c.what;
            // EXPECT_EQ does not stop the test, so an empty record must be skipped before
            // direct[0] is read.
            if (direct.empty())
                continue;
            EXPECT_EQ(mainWindow, direct[0].window) << c.what;
            EXPECT_EQ(c.message, direct[0].message) << c.what;
            EXPECT_EQ(c.wParam, direct[0].wParam) << c.what;
            EXPECT_EQ(c.lParam, direct[0].lParam) << c.what;
            EXPECT_EQ(recorderResult, result) << c.what << ": the default handling's result is not returned";
        } else {
            EXPECT_TRUE(direct.empty()) << c.what;
        }
    }
    // Restored before the window goes, so that the messages of its destruction are not recorded
    // and later tests get the real handling.
    defaultWindowProc = DefWindowProcA;
    DestroyWindow(mainWindow);
    DeleteObject(faceBrush);
    // The brush is global, so a deleted handle must not stay in it for later tests.
    faceBrush = nullptr;
    drainQueue();
}

}  // namespace
