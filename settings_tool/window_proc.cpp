#include "window_proc.h"

#include <cstdint>

#include "globals.h"
#include "panel.h"
#include "panel_layout.h"
#include "panel_paint.h"
#include "settings.h"
#include "settings_writer.h"

LRESULT(WINAPI* defaultWindowProc)(HWND, UINT, WPARAM, LPARAM) = DefWindowProcA;

namespace {

void onPaint()
{
    RECT client = {};
    GetClientRect(mainWindow, &client);
    // GetDC, not BeginPaint: the whole client area is painted every time,
    // whatever the update region, and BeginPaint would clip to that region.
    // The default handling the message goes on to validates the region.
    HDC dc = GetDC(mainWindow);
    paintPanel(dc, client.right, client.bottom);
    ReleaseDC(mainWindow, dc);
}

// Both buttons rebuild the panel so that every text and row follows the
// record, keeping the user's unsaved states.
void rebuildPanel()
{
    readControls();
    buildControls();
    applySettings();
}

void onOrderButton()
{
    WrapperSettings.displayOrder = (WrapperSettings.displayOrder + 1) % 6;
    rebuildPanel();
}

void onLanguageButton()
{
    WrapperSettings.language = WrapperSettings.language == 0 ? 1 : 0;
    rebuildPanel();
}

void onMemoryPicked()
{
    WrapperSettings.textureMemoryMb = static_cast<int32_t>(SendMessageA(memoryCombo, CB_GETCURSEL, 0, 0)) + smallestMemoryMb;
}

// The four button tests are independent: a match does not skip the others.
void onCommand(WORD notification, HWND sender)
{
    if (notification == BN_CLICKED) {
        if (sender == orderButton)
            onOrderButton();
        if (sender == quitButton)
            PostQuitMessage(0);
        if (sender == saveButton)
            saveSettings();
        if (sender == languageButton)
            onLanguageButton();
    }
    if (notification == CBN_SELCHANGE && sender == memoryCombo)
        onMemoryPicked();
}

// A close request from outside (the task manager's "End task", the
// taskbar's "Close window", which reaches here through the default handling
// of SC_CLOSE) ends the program like the quit button. Left to the default
// handling it would destroy the window and leave the message loop waiting.
void onClose()
{
    PostQuitMessage(0);
}

void onSysKeyDown(LPARAM keyData)
{
    if (isAltF4(keyData))
        PostQuitMessage(0);
}

const UINT f4ScanCode = 0x3E;
const LPARAM altHeldBit = static_cast<LPARAM>(1) << 29;

}  // namespace

UINT keyScanCode(LPARAM keyData)
{
    return static_cast<UINT>((keyData >> 16) & 0xFF);
}

bool isAltF4(LPARAM keyData)
{
    return (keyData & altHeldBit) != 0 && keyScanCode(keyData) == f4ScanCode;
}

// Dispatch only; painting and commands go on to the default handling too.
LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT:
        onPaint();
        break;
    case WM_SYSKEYDOWN:
        onSysKeyDown(lParam);
        break;
    case WM_COMMAND:
        onCommand(HIWORD(wParam), reinterpret_cast<HWND>(lParam));
        break;
    case WM_CTLCOLORBTN:
        return reinterpret_cast<LRESULT>(faceBrush);
    case WM_CLOSE:
        onClose();
        return 0;
    }
    return defaultWindowProc(window, message, wParam, lParam);
}
