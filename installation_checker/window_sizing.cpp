/*
 * Measures the list's texts in the window's font and derives the window's sizes from the result.
 * createFonts comes first, once windowDpi is known: it fills columnWidths and listWidth, which
 * startingWindowSize, limitSize and layoutControls read. These work in client pixels through
 * window_layout, and frameAround adds the border and title bar where Windows wants an outer size.
 * leastWindowLayout takes the same path with its own font and widths and leaves the shared state
 * untouched.
 */
#include "window_sizing.h"

#include "advice.h"
#include "wide_text.h"
#include "window_state.h"
#include "window_texts.h"

#include <commctrl.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Text in a list cell or a header keeps this much room beside it, in units
// of 96 dpi.
const int cellPadding = 16;

// Every text a column of the list can hold, in both languages.
std::vector<std::string> columnTexts(int column)
{
    std::vector<std::string> texts;
    for (Language language : {Language::german, Language::english}) {
        texts.push_back(inLanguage(*listColumnTitles[column], language));
        // The test of the column in the condition lets this loop run for the file column only. The
        // names are added once for each language, which does no harm: only the widest text counts.
        for (int i = 0; column == fileColumn && i < installManifestSize; ++i)
            texts.push_back(installManifest[i].fileName);
        for (int state = 0; state < fileStateCount; ++state) {
            const FileState fileState = static_cast<FileState>(state);
            if (column == stateColumn)
                texts.push_back(stateName(fileState, language));
            for (FileRole role : {FileRole::mod, FileRole::game}) {
                for (bool anotherFolder : {false, true}) {
                    if (column == adviceColumn)
                        texts.push_back(adviceText(fileState, role, anotherFolder, language));
                }
            }
        }
        // These two replace a file's usual advice and depend on neither state nor role, so they
        // stand outside the loops above.
        for (const Text* copyAdvice : {&deleteCopy, &closeCopyReaders}) {
            if (column == adviceColumn)
                texts.push_back(inLanguage(*copyAdvice, language));
        }
    }
    return texts;
}

// The columns' widths and the list's whole width for them, at a scale.
void measureList(int dpi, HFONT font, int widths[listColumnCount], int* wholeWidth)
{
    HDC screen = GetDC(nullptr);
    // The text is measured in the font selected here; without it the widths would be those of the
    // default font.
    const HGDIOBJ old = SelectObject(screen, font);
    *wholeWidth = 2 * MulDiv(GetSystemMetrics(SM_CXEDGE), dpi, screenDpi()) +
                  MulDiv(GetSystemMetrics(SM_CXVSCROLL), dpi, screenDpi());
    // A column is its widest text plus the padding: 100 pixels of text at 96 dpi make 116. The
    // whole width starts with the frame's two edges and the scroll bar, scaled from the screen's
    // dpi to the one asked for.
    for (int column = 0; column < listColumnCount; ++column) {
        int widest = 0;
        for (const std::string& text : columnTexts(column)) {
            const std::wstring wide = wideFromUtf8(text);
            SIZE size = {};
            GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
        widths[column] = widest + scaledUnits(cellPadding, dpi);
        *wholeWidth += widths[column];
    }
    // The font must be out of the device context before leastWindowLayout deletes it.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
}

// The window's outer size around a client area.
SIZE frameAround(int clientWidth, int clientHeight)
{
    RECT frame = {0, 0, clientWidth, clientHeight};
    // FALSE stands for no menu. The rectangle grows to the left and above zero as well, so the
    // size is the difference of its sides.
    AdjustWindowRectEx(&frame, windowStyle, FALSE, windowExtendedStyle);
    return {frame.right - frame.left, frame.bottom - frame.top};
}

}  // namespace

int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

HFONT createWindowFont(int dpi, bool bold)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font = {};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        font = metrics.lfMessageFont;
        // The metrics are for the screen's scale. A height of -12 at 96 dpi becomes -18 for 144;
        // the negative sign, which means character height without the leading, is kept.
        font.lfHeight = MulDiv(font.lfHeight, dpi, screenDpi());
    } else {
        // Nine points in pixels, at 72 points to the inch: -12 at 96 dpi.
        font.lfHeight = -MulDiv(9, dpi, 72);
        lstrcpyW(font.lfFaceName, L"Segoe UI");
    }
    if (bold)
        font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

void createFonts()
{
    uiFont = createWindowFont(windowDpi, false);
    summaryFont = createWindowFont(windowDpi, true);
    measureList(windowDpi, uiFont, columnWidths, &listWidth);
}

SIZE startingWindowSize()
{
    int width = 0;
    int height = 0;
    minimumClientSize(windowDpi, listWidth, &width, &height);
    // The layout gives the added height to the list and the added width to its last column, where
    // the advice stands.
    return frameAround(width + scaledUnits(80, windowDpi), height + scaledUnits(200, windowDpi));
}

void layoutControls()
{
    // A client rectangle starts at 0, 0, so right and bottom are its width and height. A minimized
    // window has none, and layoutWindow then uses the least size.
    RECT client;
    GetClientRect(checkerWindow, &client);
    ControlRect rects[windowControlCount];
    layoutWindow(client.right, client.bottom, windowDpi, listWidth, rects);
    for (int i = 0; i < windowControlCount; ++i)
        MoveWindow(windowControls[i], rects[i].x, rects[i].y, rects[i].width, rects[i].height, FALSE);
    // Moved controls and the background they leave are drawn anew at once;
    // left to the next paint, the moved buttons stay blank until the mouse
    // passes over them.
    RedrawWindow(checkerWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);

    // The last column takes the room the list has beyond its needs.
    HWND list = windowControls[fileList];
    // listWidth already counts the frame and the scroll bar, so the columns still fit when the
    // scroll bar shows. A list of 700 pixels that needs 650 makes the last column 50 wider.
    int rest = rects[fileList].width - listWidth;
    for (int column = 0; column < listColumnCount; ++column) {
        int width = columnWidths[column];
        if (column + 1 == listColumnCount)
            width += std::max(rest, 0);
        SendMessageW(list, LVM_SETCOLUMNWIDTH, column, width);
    }
}

void limitSize(MINMAXINFO* limits)
{
    int width = 0;
    int height = 0;
    minimumClientSize(windowDpi, listWidth, &width, &height);
    const SIZE frame = frameAround(width, height);
    // The tracking size is that of the whole window, so the least client area needs its frame
    // added.
    limits->ptMinTrackSize.x = frame.cx;
    limits->ptMinTrackSize.y = frame.cy;
}

void leastWindowLayout(int dpi, int widths[listColumnCount], ControlRect rects[windowControlCount])
{
    HFONT font = createWindowFont(dpi, false);
    int wholeWidth = 0;
    measureList(dpi, font, widths, &wholeWidth);
    DeleteObject(font);
    int width = 0;
    int height = 0;
    minimumClientSize(dpi, wholeWidth, &width, &height);
    layoutWindow(width, height, dpi, wholeWidth, rects);
}
