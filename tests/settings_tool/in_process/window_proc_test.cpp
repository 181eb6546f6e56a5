// The window procedure under Wine: commands, Alt+F4, button colouring,
// painting and what goes on to the default handling, with the panel's calls
// recorded by link-time stand-ins.
#include "window_proc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globals.h"
#include "panel.h"
#include "panel_calls_stand_in.h"
#include "settings.h"

namespace {

const char testClass[] = "WindowProcTestMain";

// Registering again in the same process fails and does no harm, because the class from the first
// call is still there; the result is therefore not looked at. The procedure under test already
// gets the messages of the creation itself, before the caller has stored the handle.
HWND createMainWindow(DWORD style)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = testClass;
    RegisterClassA(&windowClass);
    return CreateWindowExA(0, testClass, "test", style, 40, 40, 640, 370, nullptr, nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

// mainWindow must be set before this is called. The children get no identifier of their own, so a
// command can be told apart only by the sender's handle. They are destroyed along with their
// parent.
HWND createChild(const char* windowClass, DWORD style)
{
    return CreateWindowExA(0, windowClass, "", WS_CHILD | WS_VISIBLE | style, 0, 0, 60, 200, mainWindow,
                           nullptr, nullptr, nullptr);
}

// WM_QUIT waiting in this thread's queue, with its exit code.
bool takeQuit(WPARAM* exitCode)
{
    // The message is removed, so one case's quit is not counted for the next. exitCode stays
    // untouched when there is none.
    MSG message;
    if (!PeekMessageA(&message, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
        return false;
    *exitCode = message.wParam;
    return true;
}

// WM_QUIT is dropped here instead of ending the loop, so a quit left over from one test cannot
// reach another.
void drainQueue()
{
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
        if (message.message != WM_QUIT)
            DispatchMessageA(&message);
}

// A main window with real child windows standing for the buttons, a check
// box and the memory list with its 101 entries.
void setUpCommandWindow()
{
    WrapperSettings = {};
    panelCalls.clear();
    mainWindow = createMainWindow(WS_OVERLAPPED | WS_BORDER | WS_CLIPCHILDREN);
    ASSERT_NE(nullptr, mainWindow);
    orderButton = createChild("BUTTON", BS_PUSHBUTTON);
    quitButton = createChild("BUTTON", BS_PUSHBUTTON);
    saveButton = createChild("BUTTON", BS_PUSHBUTTON);
    languageButton = createChild("BUTTON", BS_PUSHBUTTON);
    framerateCheck = createChild("BUTTON", BS_AUTOCHECKBOX);
    memoryCombo = createChild("COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL);
    // The entry at index i stands for i + 8 megabytes: index 0 is 8 and index 100 is 108.
    for (int mb = 8; mb <= 108; ++mb)
        SendMessageA(memoryCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(std::to_string(mb).c_str()));
    drainQueue();
}

void tearDownCommandWindow()
{
    DestroyWindow(mainWindow);
    drainQueue();
}

// Calls the procedure directly and not through the queue, so its effect is complete on return. The
// identifier in the low word is 0, as the children have none.
void command(WORD notification, HWND sender)
{
    mainWindowProc(mainWindow, WM_COMMAND, MAKEWPARAM(0, notification), reinterpret_cast<LPARAM>(sender));
}

TEST(WindowProcCommands, ButtonsDoTheirJobs)
{
    setUpCommandWindow();
    struct Case {
        const char* what;
        HWND* sender;
        int32_t orderBefore, languageBefore;
        int32_t orderAfter, languageAfter;
        const char* calls;
        bool quits;
    };
    // The layouts run from 0 to 5, so a step from 5 gives 0. Language 0 becomes 1, and any other
    // tried value, even 7, becomes 0. The recorded calls are compared as one string, which fixes
    // their order as well as their number.
    const Case cases[] = {
        {"order steps on", &orderButton, 0, 0, 1, 0, "read build apply ", false},
        {"order wraps after the sixth layout", &orderButton, 5, 0, 0, 0, "read build apply ", false},
        {"language German to English", &languageButton, 2, 0, 2, 1, "read build apply ", false},
        {"language English to German", &languageButton, 2, 1, 2, 0, "read build apply ", false},
        {"language from a stored 7 to German", &languageButton, 0, 7, 0, 0, "read build apply ", false},
        {"save", &saveButton, 3, 1, 3, 1, "save ", false},
        {"quit", &quitButton, 3, 1, 3, 1, "", true},
        {"a check box click is left to the control", &framerateCheck, 3, 1, 3, 1, "", false},
    };
    for (const Case& c : cases) {
        WrapperSettings.displayOrder = c.orderBefore;
        WrapperSettings.language = c.languageBefore;
        panelCalls.clear();
        command(BN_CLICKED, *c.sender);
        EXPECT_EQ(c.orderAfter, WrapperSettings.displayOrder) << c.what;
        EXPECT_EQ(c.languageAfter, WrapperSettings.language) << c.what;
        EXPECT_EQ(c.calls, panelCalls) << c.what;
        // Starts as 99 so that an exit code of 0 is known to have come from the message.
        WPARAM exitCode = 99;
        EXPECT_EQ(c.quits, takeQuit(&exitCode)) << c.what;
        if (c.quits) {
            EXPECT_EQ(0u, exitCode) << c.what;
        }
    }
    tearDownCommandWindow();
}

TEST(WindowProcCommands, MemoryPickGoesIntoTheRecordOnly)
{
    setUpCommandWindow();
    struct Case {
        const char* what;
        WORD notification;
        HWND* sender;
        int selection;
        int32_t memoryAfter;
    };
    // Index 56 gives 56 + 8 = 64. The last two rows have entry 100 selected, so a procedure that
    // looked at only the sender or only the notification would store 108 instead of leaving 16.
    const Case cases[] = {
        {"first entry", CBN_SELCHANGE, &memoryCombo, 0, 8},
        {"64 MB", CBN_SELCHANGE, &memoryCombo, 56, 64},
        {"last entry", CBN_SELCHANGE, &memoryCombo, 100, 108},
        {"selection change of another control", CBN_SELCHANGE, &framerateCheck, 100, 16},
        {"click code from the memory list", BN_CLICKED, &memoryCombo, 100, 16},
    };
    for (const Case& c : cases) {
        WrapperSettings.textureMemoryMb = 16;
        panelCalls.clear();
        // Setting the selection by message sends no CBN_SELCHANGE, so the command below is the
        // only notice the procedure gets.
        SendMessageA(memoryCombo, CB_SETCURSEL, c.selection, 0);
        command(c.notification, *c.sender);
        EXPECT_EQ(c.memoryAfter, WrapperSettings.textureMemoryMb) << c.what;
        EXPECT_EQ("", panelCalls) << c.what;
    }
    tearDownCommandWindow();
}

TEST(WindowProcKeys, AltF4PostsQuitAndStillGetsTheDefaultHandling)
{
    struct Case {
        const char* what;
        LPARAM keyData;
        bool quits;
    };
    // Bit 29 says that Alt is down, bits 16 to 23 hold the scan code, 0x3E for F4 and 0x3D for F3,
    // and the low word is the repeat count. Every row is sent with VK_F4 as the key, so the Alt+F3
    // row shows that the scan code decides. The last row adds bits 30 and 24, which must not
    // disturb the test for the others.
    const Case cases[] = {
        {"Alt+F4", (1 << 29) | (0x3E << 16) | 1, true},
        {"F4 without Alt", (0x3E << 16) | 1, false},
        {"Alt+F3", (1 << 29) | (0x3D << 16) | 1, false},
        {"Alt+F4 with the repeat and extended bits", (1 << 30) | (1 << 29) | (1 << 24) | (0x3E << 16) | 1, true},
    };
    for (const Case& c : cases) {
        drainQueue();
        // Each case has its own window because the default handling of Alt+F4 asks the window to
        // close. takeQuit picks out WM_QUIT alone, so that request is not carried out before the
        // window is destroyed.
        mainWindow = createMainWindow(WS_OVERLAPPED | WS_BORDER | WS_CLIPCHILDREN);
        ASSERT_NE(nullptr, mainWindow);
        mainWindowProc(mainWindow, WM_SYSKEYDOWN, VK_F4, c.keyData);
        WPARAM exitCode = 99;
        EXPECT_EQ(c.quits, takeQuit(&exitCode)) << c.what;
        if (c.quits) {
            EXPECT_EQ(0u, exitCode) << c.what;
        }
        DestroyWindow(mainWindow);
    }
    drainQueue();
}

TEST(WindowProcColours, ButtonsGetTheFaceBrushAndAnUntouchedDc)
{
    faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    mainWindow = createMainWindow(WS_OVERLAPPED | WS_BORDER | WS_CLIPCHILDREN);
    HWND button = createChild("BUTTON", BS_AUTOCHECKBOX);
    HDC dc = CreateCompatibleDC(nullptr);
    // Colours that no new device context has, so any change made by the procedure would show.
    SetTextColor(dc, RGB(1, 2, 3));
    SetBkColor(dc, RGB(4, 5, 6));
    SetBkMode(dc, OPAQUE);

    LRESULT result = mainWindowProc(mainWindow, WM_CTLCOLORBTN, reinterpret_cast<WPARAM>(dc),
                                    reinterpret_cast<LPARAM>(button));

    EXPECT_EQ(reinterpret_cast<LRESULT>(faceBrush), result);
    EXPECT_EQ(RGB(1, 2, 3), GetTextColor(dc));
    EXPECT_EQ(RGB(4, 5, 6), GetBkColor(dc));
    EXPECT_EQ(OPAQUE, GetBkMode(dc));
    DeleteDC(dc);
    DestroyWindow(mainWindow);
    // The brush goes after the window, as the procedure hands it out for as long as the window
    // lives.
    DeleteObject(faceBrush);
    faceBrush = nullptr;
    drainQueue();
}

// A recorder stands in for DefWindowProcA (and still calls it), so the test
// sees which messages the procedure passes on, unchanged, and whose result it
// then returns.
const LRESULT recorderResult = 0x7E57;

// The four arguments of one call to the default handling, kept for comparison with what was sent.
struct PassedOn {
    HWND window;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

std::vector<PassedOn> passedOn;

// The call is noted before the real handling runs, so messages that this sends in turn come later
// in the list. The result is a fixed value in place of the real one, so the test can recognise it
// when the procedure returns it.
LRESULT WINAPI recordDefaultHandling(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    passedOn.push_back({window, message, wParam, lParam});
    DefWindowProcA(window, message, wParam, lParam);
    return recorderResult;
}

TEST(WindowProcDefaultHandling, EveryMessageButButtonColouringAndCloseIsPassedOnUnchanged)
{
    setUpCommandWindow();
    faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
    const LPARAM altF4 = (1 << 29) | (0x3E << 16) | 1;
    const LPARAM altF5 = (1 << 29) | (0x3F << 16) | 1;
    struct Case {
        const char* what;
        UINT message;
        WPARAM wParam;
        LPARAM lParam;
        bool passed;
    };
    // The table is built after the child windows exist, because it holds their handles by value.
    // The last two rows are the ones the procedure must answer itself; for a close request the
    // default handling would destroy the window.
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
    // Replaced only now, so the messages of creating the windows are not recorded.
    defaultWindowProc = recordDefaultHandling;
    for (const Case& c : cases) {
        WrapperSettings = {};
        passedOn.clear();
        const LRESULT result = mainWindowProc(mainWindow, c.message, c.wParam, c.lParam);
        // Only the call itself: what the default handling posts comes later.
        const std::vector<PassedOn> direct = passedOn;
        // Carries out what the case posted and throws away the quit of Alt+F4 and the quit button.
        // The recorder is still in place and adds to passedOn, which is why the list was copied
        // first.
        drainQueue();
        if (c.passed) {
            EXPECT_EQ(1u, direct.size()) << c.what;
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
    // The real handling is back before the windows are destroyed, and later tests find it in
    // place.
    defaultWindowProc = DefWindowProcA;
    tearDownCommandWindow();
    DeleteObject(faceBrush);
    faceBrush = nullptr;
}

}  // namespace
