// The message loop and the focus chain, in this process.
#include <gtest/gtest.h>

#include <vector>

#include "globals.h"
#include "main.h"
#include "panel.h"
#include "settings.h"
#include "test_main_window.h"
#include "window_proc.h"

namespace {

// One key-down as it reached a control's window procedure.
struct Arrival {
    HWND window;
    UINT message;
    WPARAM key;
};

// Global, because the window procedures that fill it are plain callbacks without a pointer to the
// fixture.
std::vector<Arrival> arrivals;
WNDPROC originalCheckProc;
WNDPROC originalComboProc;

// Key-downs only: TranslateMessage turns every key-down, Tab included, into
// characters that go their normal way.
bool isKeyMessage(UINT message)
{
    return message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
}

// Notes the key-down and hands every message on, so the control behaves as usual. The check box
// and the combo box each need their own recorder, since each has its own original procedure to
// call.
LRESULT CALLBACK recordCheckKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (isKeyMessage(message))
        arrivals.push_back({window, message, wParam});
    return CallWindowProcA(originalCheckProc, window, message, wParam, lParam);
}

LRESULT CALLBACK recordComboKeys(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (isKeyMessage(message))
        arrivals.push_back({window, message, wParam});
    return CallWindowProcA(originalComboProc, window, message, wParam, lParam);
}

// Builds the lParam of a key message: repeat count 1 in the low bits, the scan code from bit 16,
// and bit 29 set while Alt is down. Scan code 0x3E with Alt gives 0x203E0001.
LPARAM keyData(UINT scanCode, bool alt)
{
    return 1 | (static_cast<LPARAM>(scanCode) << 16) | (alt ? static_cast<LPARAM>(1) << 29 : 0);
}

class MessageLoopTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mainWindow = createTestMainWindow();
        ASSERT_NE(mainWindow, nullptr);
        setDefaultSettings(&WrapperSettings);
        buildControls();
        applySettings();
        ShowWindow(mainWindow, SW_SHOW);
        SetForegroundWindow(mainWindow);
        // The controls must exist by now. The call returns the procedure it replaces, which the
        // recorder needs from its first message on.
        originalCheckProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(framerateCheck, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordCheckKeys)));
        originalComboProc = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(infoCornerCombo, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(recordComboKeys)));
        arrivals.clear();
        quitRequested = 0;
        drain();
    }

    void TearDown() override
    {
        DestroyWindow(mainWindow);
        mainWindow = nullptr;
        // The loop leaves this at 1, so it is reset for the next case.
        quitRequested = 0;
        drain();
    }

    // Leaves nothing of one case in the queue for the next.
    static void drain()
    {
        MSG message;
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            // A quit message belongs to no window, so it is removed without being dispatched. Left
            // behind, it would end the next case's loop early.
            if (message.message != WM_QUIT)
                DispatchMessageA(&message);
        }
    }

    // Runs the loop over what has been posted, with a quit message behind it
    // so that the loop ends even when nothing else ends it.
    static void runPosted()
    {
        // The quit message is delivered after the messages already posted, so these are all
        // handled first.
        PostQuitMessage(0);
        runMessageLoop();
    }
};

// infoCornerCombo is the last in the chain, so one Tab also checks the wrap to framerateCheck, the
// first.
TEST_F(MessageLoopTest, TabStepsTheFocusAndNeverReachesTheControl)
{
    SetFocus(infoCornerCombo);
    ASSERT_EQ(GetFocus(), infoCornerCombo);
    PostMessageA(infoCornerCombo, WM_KEYDOWN, VK_TAB, keyData(0x0F, false));
    runPosted();
    EXPECT_EQ(GetFocus(), framerateCheck);
    EXPECT_EQ(quitRequested, 1);
    for (const Arrival& a : arrivals)
        EXPECT_NE(a.key, static_cast<WPARAM>(VK_TAB)) << "a Tab key-down reached a control";
}

// The scan code decides, whatever the virtual key says.
TEST_F(MessageLoopTest, TabIsRecognisedByItsScanCode)
{
    SetFocus(infoCornerCombo);
    // The virtual key says Q, but 0x0F is the scan code of Tab.
    PostMessageA(infoCornerCombo, WM_KEYDOWN, 'Q', keyData(0x0F, false));
    runPosted();
    EXPECT_EQ(GetFocus(), framerateCheck);
    EXPECT_TRUE(arrivals.empty());
}

TEST_F(MessageLoopTest, OtherKeysAreDispatchedToTheirControl)
{
    SetFocus(framerateCheck);
    PostMessageA(framerateCheck, WM_KEYDOWN, 'A', keyData(0x1E, false));
    runPosted();
    ASSERT_FALSE(arrivals.empty());
    EXPECT_EQ(arrivals[0].window, framerateCheck);
    EXPECT_EQ(arrivals[0].message, static_cast<UINT>(WM_KEYDOWN));
    EXPECT_EQ(arrivals[0].key, static_cast<WPARAM>('A'));
    EXPECT_EQ(GetFocus(), framerateCheck);
}

// Alt+F4 ends the loop after it has itself been dispatched; what follows it
// is not handled any more.
TEST_F(MessageLoopTest, AltF4EndsTheLoopAfterItsOwnDispatch)
{
    SetFocus(framerateCheck);
    PostMessageA(framerateCheck, WM_SYSKEYDOWN, VK_F4, keyData(0x3E, true));
    PostMessageA(framerateCheck, WM_KEYDOWN, 'B', keyData(0x30, false));
    // Called without a quit message behind the keys, so that Alt+F4 alone has to end the loop. The
    // single arrival below shows that the B posted after it was not dispatched.
    runMessageLoop();
    EXPECT_EQ(quitRequested, 1);
    ASSERT_EQ(arrivals.size(), 1u);
    EXPECT_EQ(arrivals[0].message, static_cast<UINT>(WM_SYSKEYDOWN));
}

// Each of the first two keys meets half of the Alt+F4 condition. Three arrivals for three posted
// keys show that neither ended the loop.
TEST_F(MessageLoopTest, F4WithoutAltAndAltWithAnotherKeyGoOn)
{
    SetFocus(framerateCheck);
    PostMessageA(framerateCheck, WM_KEYDOWN, VK_F4, keyData(0x3E, false));
    PostMessageA(framerateCheck, WM_SYSKEYDOWN, VK_F5, keyData(0x3F, true));
    PostMessageA(framerateCheck, WM_KEYDOWN, 'B', keyData(0x30, false));
    runPosted();
    EXPECT_EQ(arrivals.size(), 3u) << "the loop ended early";
}

TEST_F(MessageLoopTest, CycleFocusWalksTheChainInBothLanguagesAndEveryOrder)
{
    for (int32_t language : {0, 1}) {
        for (int32_t order = 0; order < 6; ++order) {
            WrapperSettings.language = language;
            WrapperSettings.displayOrder = order;
            readControls();
            buildControls();
            applySettings();
            // Holds the addresses of the handle variables, so each handle is read at the moment it
            // is compared.
            HWND* const chain[] = {
                &framerateCheck, &clockCombo, &textureSizesCheck, &memoryCombo, &palettedTextureCheck,
                &sharedPaletteCheck, &packedPixelsCheck, &directXVideosCheck, &textureVideosCheck,
                &fixedGammaCheck, &refreshCombo, &windowedCheck, &centeredCheck, &confineMouseCheck,
                &resizableCheck, &desktopResCheck, &fsaaCombo, &languageButton, &saveButton, &quitButton,
                &infoCornerCombo,
            };
            // Starting from the last entry, the 21 steps visit the whole chain and end where they
            // began.
            SetFocus(infoCornerCombo);
            for (HWND* next : chain) {
                cycleFocus();
                // Fatal, because after one wrong step the later comparisons would be out of place
                // too.
                ASSERT_EQ(GetFocus(), *next) << "language " << language << ", order " << order;
            }
        }
    }
}

// A control outside the chain keeps the focus, and no focus stays no focus. The main window is the
// exception: from there the focus enters the chain at infoCornerCombo.
TEST_F(MessageLoopTest, CycleFocusLeavesOtherWindowsAlone)
{
    SetFocus(orderButton);
    ASSERT_EQ(GetFocus(), orderButton);
    cycleFocus();
    EXPECT_EQ(GetFocus(), orderButton);

    SetFocus(mainWindow);
    cycleFocus();
    EXPECT_EQ(GetFocus(), infoCornerCombo);

    SetFocus(nullptr);
    cycleFocus();
    EXPECT_EQ(GetFocus(), nullptr);
}

// Repeats the rebuild used when language or order changes, with the focus on the main window, so
// that a control taking the focus while being built would show.
TEST_F(MessageLoopTest, BuildingThePanelLeavesTheFocusWhereItWas)
{
    SetFocus(mainWindow);
    ASSERT_EQ(GetFocus(), mainWindow);
    readControls();
    buildControls();
    applySettings();
    EXPECT_EQ(GetFocus(), mainWindow);
}

}  // namespace
