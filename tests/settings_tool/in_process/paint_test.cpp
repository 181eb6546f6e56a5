// Painting of the main window, read back pixel by pixel: into a memory DC,
// and through WM_PAINT into a real window.
#include "panel_paint.h"
#include "window_proc.h"

#include <gtest/gtest.h>

#include "control_order.h"
#include "globals.h"
#include "panel_picture.h"
#include "pixels.h"
#include "settings.h"

namespace {

const int32_t clientRight = 638;
const int32_t clientBottom = 348;

void createSharedObjects()
{
    uiFont = CreateFontA(16, 7, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                         CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "TAHOMA");
    faceBrush = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
}

void deleteSharedObjects()
{
    DeleteObject(uiFont);
    DeleteObject(faceBrush);
    uiFont = nullptr;
    faceBrush = nullptr;
}

// A memory DC over a bitmap filled with a colour the panel never uses, so
// that any pixel left unpainted shows.
HDC createCanvas(HBITMAP* bitmap)
{
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    *bitmap = CreateCompatibleBitmap(screen, clientRight, clientBottom);
    ReleaseDC(nullptr, screen);
    SelectObject(dc, *bitmap);
    HBRUSH magenta = CreateSolidBrush(RGB(255, 0, 255));
    RECT all = {0, 0, clientRight, clientBottom};
    FillRect(dc, &all, magenta);
    DeleteObject(magenta);
    return dc;
}

TEST(PaintPanel, FramesAndCaptionsInEveryLanguageAndOrder)
{
    createSharedObjects();
    struct Case {
        int32_t language;
        int32_t displayOrder;
    };
    const Case cases[] = {
        {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5},
        {1, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5},
        {7, 0}, {7, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "language " << c.language << ", order " << c.displayOrder);
        WrapperSettings.language = c.language;
        WrapperSettings.displayOrder = c.displayOrder;
        HBITMAP bitmap = nullptr;
        HDC dc = createCanvas(&bitmap);

        paintPanel(dc, clientRight, clientBottom);

        const Pixels pixels = capturePixels(dc, clientRight, clientBottom);
        expectFrames(pixels, clientRight, clientBottom, GetSysColor(COLOR_BTNFACE));
        expectCaptions(pixels, c.language, c.displayOrder);
        for (int32_t row : rowTops) {
            if (row != rowTop(c.displayOrder, clockRow)) {
                EXPECT_EQ(0, inkIn(pixels, 140, row, 160, row + 16)) << "clock caption also at " << row;
            }
        }
        DeleteDC(dc);
        DeleteObject(bitmap);
    }
    deleteSharedObjects();
}

TEST(PaintPanel, LeavesTheDcWithItsOwnObjects)
{
    createSharedObjects();
    HBITMAP bitmap = nullptr;
    HDC dc = createCanvas(&bitmap);
    const HGDIOBJ pen = GetCurrentObject(dc, OBJ_PEN);
    const HGDIOBJ brush = GetCurrentObject(dc, OBJ_BRUSH);
    const HGDIOBJ font = GetCurrentObject(dc, OBJ_FONT);

    paintPanel(dc, clientRight, clientBottom);

    EXPECT_EQ(pen, GetCurrentObject(dc, OBJ_PEN));
    EXPECT_EQ(brush, GetCurrentObject(dc, OBJ_BRUSH));
    EXPECT_EQ(font, GetCurrentObject(dc, OBJ_FONT));
    DeleteDC(dc);
    DeleteObject(bitmap);
    deleteSharedObjects();
}

// Handles everything queued for this thread, paints included, until nothing
// is left. Bounded, so that a paint that never validates its region fails
// the test instead of keeping it here.
void pumpMessages()
{
    MSG message;
    const DWORD start = GetTickCount();
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        DispatchMessageA(&message);
        if (GetTickCount() - start > 5000) {
            ADD_FAILURE() << "messages were still coming after 5 s";
            return;
        }
    }
}

// The whole client area is painted on every WM_PAINT, however small the
// region that needs it, and the default handling erases nothing afterwards.
TEST(PaintPanel, EveryPaintRedrawsTheWholeClientArea)
{
    createSharedObjects();
    WrapperSettings.language = 0;
    WrapperSettings.displayOrder = 4;
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "PaintTestMain";
    RegisterClassA(&windowClass);
    mainWindow = CreateWindowExA(0, "PaintTestMain", "paint", WS_OVERLAPPED | WS_BORDER | WS_CLIPCHILDREN,
                                 20, 20, 640, 370, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
    ASSERT_NE(nullptr, mainWindow);
    ShowWindow(mainWindow, SW_SHOW);
    SetForegroundWindow(mainWindow);
    UpdateWindow(mainWindow);
    pumpMessages();

    RECT client = {};
    GetClientRect(mainWindow, &client);
    HDC dc = GetDC(mainWindow);
    HBRUSH black = CreateSolidBrush(RGB(0, 0, 0));
    FillRect(dc, &client, black);
    DeleteObject(black);
    RECT corner = {client.right - 10, 2, client.right - 2, 10};
    InvalidateRect(mainWindow, &corner, FALSE);
    UpdateWindow(mainWindow);
    pumpMessages();
    EXPECT_FALSE(GetUpdateRect(mainWindow, nullptr, FALSE)) << "the paint left its region invalid";

    const Pixels pixels = capturePixels(dc, client.right, client.bottom);
    ReleaseDC(mainWindow, dc);
    expectFrames(pixels, client.right, client.bottom, GetSysColor(COLOR_BTNFACE));
    expectCaptions(pixels, 0, 4);
    DestroyWindow(mainWindow);
    mainWindow = nullptr;
    deleteSharedObjects();
}

}  // namespace
