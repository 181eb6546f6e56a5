#include "main.h"

#include "dll_search.h"
#include "globals.h"
#include "messages.h"
#include "panel.h"
#include "settings.h"
#include "settings_file.h"
#include "window_proc.h"

namespace {

const char* const mainWindowClass = "MainWindow";

struct FocusStep {
    HWND* from;
    HWND* to;
};

// Where Tab moves the focus. The same in both languages and every row order;
// orderButton is left out on purpose.
const FocusStep focusChain[] = {
    {&infoCornerCombo, &framerateCheck},
    {&framerateCheck, &clockCombo},
    {&clockCombo, &textureSizesCheck},
    {&textureSizesCheck, &memoryCombo},
    {&memoryCombo, &palettedTextureCheck},
    {&palettedTextureCheck, &sharedPaletteCheck},
    {&sharedPaletteCheck, &packedPixelsCheck},
    {&packedPixelsCheck, &directXVideosCheck},
    {&directXVideosCheck, &textureVideosCheck},
    {&textureVideosCheck, &fixedGammaCheck},
    {&fixedGammaCheck, &refreshCombo},
    {&refreshCombo, &windowedCheck},
    {&windowedCheck, &centeredCheck},
    {&centeredCheck, &confineMouseCheck},
    {&confineMouseCheck, &resizableCheck},
    {&resizableCheck, &desktopResCheck},
    {&desktopResCheck, &fsaaCombo},
    {&fsaaCombo, &languageButton},
    {&languageButton, &saveButton},
    {&saveButton, &quitButton},
    {&quitButton, &infoCornerCombo},
    {&mainWindow, &infoCornerCombo},
};

const UINT tabScanCode = 0x0F;

// Shift+Tab carries the same scan code and is taken as Tab.
bool isTab(const MSG& message)
{
    return message.message == WM_KEYDOWN && keyScanCode(message.lParam) == tabScanCode;
}

void registerMainWindowClass(HINSTANCE instance)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    // No background brush: mainWindowProc paints the whole client area.
    windowClass.lpszMenuName = "Mirtak-Programm";
    windowClass.lpszClassName = mainWindowClass;
    RegisterClassA(&windowClass);
}

void createSharedObjects()
{
    uiFont = CreateFontA(16, 7, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                         CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "TAHOMA");
    faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

}  // namespace

void runMessageLoop()
{
    MSG message = {};
    while (quitRequested == 0) {
        GetMessageA(&message, nullptr, 0, 0);
        TranslateMessage(&message);
        if (message.message == WM_QUIT || (message.message == WM_SYSKEYDOWN && isAltF4(message.lParam)))
            quitRequested = 1;
        if (isTab(message))
            cycleFocus();
        else
            DispatchMessageA(&message);
    }
}

void probeRefreshRates()
{
    DEVMODEA mode;
    for (DWORD index = 0;; ++index) {
        ZeroMemory(&mode, sizeof mode);
        mode.dmSize = sizeof mode;
        if (!enumDisplayModes(nullptr, index, &mode))
            break;
        if (mode.dmPelsWidth == 800 && mode.dmPelsHeight == 600)
            refreshRateCount = refreshCountAfterMode(refreshRateCount, mode.dmDisplayFrequency);
    }
}

void cycleFocus()
{
    HWND focus = GetFocus();
    if (focus == nullptr)
        return;
    for (const FocusStep& step : focusChain) {
        if (*step.from == focus) {
            SetFocus(*step.to);
            return;
        }
    }
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int showCommand)
{
    loadDllsFromSystemFolderOnly();
    registerMainWindowClass(instance);
    createSharedObjects();

    // Created with the German title; the panel build then sets the one of its language.
    mainWindow = CreateWindowExA(0, mainWindowClass, titleTexts[0],
                                 WS_OVERLAPPED | WS_BORDER | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT, 640,
                                 370, nullptr, nullptr, instance, nullptr);
    if (mainWindow == nullptr) {
        MessageBoxA(nullptr, "Das Fenster konnte nicht angelegt werden!", "Ein Fehler trat auf.", MB_OK);
        return 1;
    }

    probeRefreshRates();
    SetCursor(LoadCursorA(nullptr, IDC_WAIT));
    loadSettings();
    buildControls();
    applySettings();

    // Shown twice so that a start that asks for a hidden window still shows it.
    ShowWindow(mainWindow, showCommand);
    ShowWindow(mainWindow, SW_SHOW);
    SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    // Before the focus is set: a closed box leaves the focus on its owner.
    showStartNotices();
    SetFocus(infoCornerCombo);

    runMessageLoop();

    if (uiFont != nullptr)
        DeleteObject(uiFont);
    if (faceBrush != nullptr)
        DeleteObject(faceBrush);
    DestroyWindow(mainWindow);
    return 0;
}
