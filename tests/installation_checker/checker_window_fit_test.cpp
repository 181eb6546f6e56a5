// The checker's window at every size: its texts fit its controls at every
// scale, and its buttons stay drawn when it grows.
#include "checker_window_fixture.h"

#include "advice.h"
#include "check.h"
#include "install_manifest.h"
#include "pixels.h"
#include "program_controls.h"
#include "program_driver.h"
#include "wide_text.h"
#include "window_sizing.h"
#include "window_texts.h"

#include <windows.h>

#include <string>
#include <vector>

namespace {

// Maximized or enlarged, the list takes the room, the buttons keep to their
// edges and are drawn there, without the mouse passing over them.
TEST_F(CheckerWindow, ButtonsStayPaintedWhenTheWindowGrows)
{
    start(Fault::none);
    // A fatal assertion ends only the function it stands in. If start fails that way, the test has
    // to leave by itself, before it uses a window that may not be there.
    if (HasFatalFailure())
        return;
    const WindowControl buttons[] = {chooseButton, copyButton, recheckButton, languageButton, closeButton};
    RECT first = {};
    GetWindowRect(program.window, &first);
    // Measured before the window changes, to be compared with the list's height after each change.
    const int listHeight = controls[fileList].rect.bottom - controls[fileList].rect.top;
    const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value;
    }();
    const int margin = scaledUnits(11, dpi);
    for (const bool maximize : {false, true}) {
        SCOPED_TRACE(maximize ? "maximized" : "enlarged");
        // The labels are read from the screen further down, so a window lying over this one would
        // be captured in its place.
        SetForegroundWindow(program.window);
        if (maximize) {
            ASSERT_TRUE(ShowWindowAsync(program.window, SW_MAXIMIZE));
            // ShowWindowAsync returns before the window has changed, so its state is polled for up
            // to ten seconds. The unsigned difference stays right even when the tick count wraps
            // round to zero.
            const DWORD begin = GetTickCount();
            while (!IsZoomed(program.window) && GetTickCount() - begin < 10000)
                Sleep(20);
            ASSERT_TRUE(IsZoomed(program.window));
        } else {
            // Without SWP_NOMOVE the window also moves to the screen's upper left corner, which
            // leaves it room to grow. A width of 800 becomes 1000.
            ASSERT_TRUE(SetWindowPos(program.window, nullptr, 0, 0, (first.right - first.left) * 5 / 4,
                                     (first.bottom - first.top) * 5 / 4, SWP_NOZORDER | SWP_NOACTIVATE));
        }
        ASSERT_TRUE(settle(&program));
        RECT client = {};
        GetClientRect(program.window, &client);
        // The controls are listed again because the rectangles from the start are out of date.
        // Their count is asserted, as a WindowControl serves as the index into this list.
        const std::vector<ChildControl> now = listChildControls(program.window);
        ASSERT_EQ(now.size(), static_cast<size_t>(windowControlCount));
        EXPECT_GT(now[fileList].rect.bottom - now[fileList].rect.top, listHeight) << "the list takes the room";
        EXPECT_EQ(now[copyButton].rect.left, margin);
        EXPECT_EQ(now[closeButton].rect.right, client.right - margin);
        for (WindowControl button : buttons) {
            EXPECT_TRUE(IsWindowVisible(now[button].handle)) << "button " << button;
            // The choose button is not in the bottom row, so only the other four are held to the
            // lower margin.
            if (button != chooseButton) {
                EXPECT_EQ(now[button].rect.bottom, client.bottom - margin) << "button " << button;
            }
        }
        // Each button's label is drawn: dark pixels inside its frame. The
        // display shows the program's painting in its own time.
        const DWORD begin = GetTickCount();
        std::vector<WindowControl> blank;
        // Each round looks at all the buttons anew, so only those still blank in the last round
        // are reported. The comma expression sleeps just when another round follows.
        do {
            blank.clear();
            for (WindowControl button : buttons) {
                RECT area = {};
                // captureScreen needs screen coordinates, while the listed rectangles are compared
                // with the client area above. Four pixels come off each side, so that the button's
                // frame does not count as its label.
                GetWindowRect(now[button].handle, &area);
                InflateRect(&area, -4, -4);
                const Pixels pixels = captureScreen(area);
                if (inkIn(pixels, 0, 0, pixels.width, pixels.height) < 10)
                    blank.push_back(button);
            }
        } while (!blank.empty() && GetTickCount() - begin < 10000 && (Sleep(50), true));
        for (WindowControl button : blank)
            ADD_FAILURE() << "button " << button << " is not drawn";
    }
}

// Measures in pixels with the font now selected into the device context, so the caller has to
// select the control's font first.
int textWidth(HDC dc, const std::string& text)
{
    const std::wstring wide = wideFromUtf8(text);
    SIZE size = {};
    GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size.cx;
}

// Every summary the counts can give: all intact, and each fault in one, a
// few and all files.
std::vector<std::string> summaries(Language language)
{
    std::vector<std::string> texts;
    CheckSummary summary = {};
    summary.count[static_cast<int>(FileState::ok)] = installManifestSize;
    texts.push_back(summarySentence(summary, language));
    // State 0 is ok, which the first sentence covers. Half the manifest plus one, 17 of 32, is the
    // smallest number of missing files that brings up the sentence about another folder.
    for (int state = 1; state < fileStateCount; ++state) {
        for (const int bad : {1, 2, installManifestSize / 2 + 1, installManifestSize}) {
            CheckSummary some = {};
            some.count[state] = bad;
            some.count[static_cast<int>(FileState::ok)] = installManifestSize - bad;
            texts.push_back(summarySentence(some, language));
        }
    }
    return texts;
}

// In the least window at 100 to 200 %, in both languages, no text is cut:
// each line and button holds its text, the hint holds its lines, and each
// column of the list its widest entry, the advice in the room the list
// leaves it.
TEST(CheckerWindowTexts, EveryTextFitsItsControlAtEveryScale)
{
    HDC dc = GetDC(nullptr);
    const int screenDpi = GetDeviceCaps(dc, LOGPIXELSY);
    for (const int dpi : {96, 120, 144, 168, 192}) {
        int widths[listColumnCount] = {};
        ControlRect rects[windowControlCount];
        leastWindowLayout(dpi, widths, rects);
        HFONT font = createWindowFont(dpi, false);
        HFONT bold = createWindowFont(dpi, true);
        // Room a button's frame and a list cell's edges take from the text.
        const int buttonEdges = 2 * scaledUnits(6, dpi);
        const int cellEdges = 2 * scaledUnits(6, dpi);
        // System metrics are in pixels of the screen's own scale, so they are converted to the
        // scale under test: a scroll bar 17 wide at 96 dpi counts as 34 at 192. The scroll bar's
        // width is set aside even if the list might not show one.
        const int listFrame = 2 * MulDiv(GetSystemMetrics(SM_CXEDGE), dpi, screenDpi) +
                              MulDiv(GetSystemMetrics(SM_CXVSCROLL), dpi, screenDpi);
        // The advice column has no fixed need of its own here; it gets what the frame, the scroll
        // bar and the two other columns leave.
        const int adviceRoom = rects[fileList].width - listFrame - widths[fileColumn] - widths[stateColumn];
        for (const Language language : {Language::german, Language::english}) {
            SCOPED_TRACE(std::to_string(dpi) + " dpi, " + (language == Language::german ? "German" : "English"));
            SelectObject(dc, font);
            for (WindowControl line : {folderLabel, progressText}) {
                for (const std::string& text : ownTexts(line, language))
                    EXPECT_LE(textWidth(dc, text), rects[line].width) << text;
            }
            for (WindowControl button : {chooseButton, copyButton, recheckButton, languageButton, closeButton}) {
                for (const std::string& text : ownTexts(button, language))
                    EXPECT_LE(textWidth(dc, text) + buttonEdges, rects[button].width) << text;
            }
            std::vector<std::string> hints = ownTexts(hintText, language);
            hints.push_back(anotherFolderText(language));
            for (const std::string& text : hints) {
                const std::wstring wide = wideFromUtf8(text);
                // DT_CALCRECT draws nothing: it wraps the text at the given width and sets the
                // bottom to the height needed. A single word wider than the room pushes the right
                // edge out, so both edges are checked.
                RECT room = {0, 0, rects[hintText].width, 0};
                DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &room,
                          DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
                EXPECT_LE(room.right, rects[hintText].width) << text;
                EXPECT_LE(room.bottom, rects[hintText].height) << text;
            }

            const std::vector<std::string> titles = ownTexts(fileList, language);
            ASSERT_EQ(titles.size(), static_cast<size_t>(listColumnCount));
            for (int column = 0; column < listColumnCount; ++column)
                EXPECT_LE(textWidth(dc, titles[column]) + cellEdges, widths[column]) << titles[column];
            for (int i = 0; i < installManifestSize; ++i)
                EXPECT_LE(textWidth(dc, installManifest[i].fileName) + cellEdges, widths[fileColumn]);
            for (int state = 0; state < fileStateCount; ++state) {
                const FileState fileState = static_cast<FileState>(state);
                const std::string name = stateName(fileState, language);
                EXPECT_LE(textWidth(dc, name) + cellEdges, widths[stateColumn]) << name;
                // Goes through each pairing of state, role and folder, so the longest advice is
                // among them without being named here.
                for (FileRole role : {FileRole::mod, FileRole::game}) {
                    for (bool anotherFolder : {false, true}) {
                        const std::string advice = adviceText(fileState, role, anotherFolder, language);
                        EXPECT_LE(textWidth(dc, advice) + cellEdges, adviceRoom) << advice;
                    }
                }
            }

            // The summary is measured in the bold font, whose letters run wider; its own texts and
            // the sentences from summaries share the one control.
            SelectObject(dc, bold);
            std::vector<std::string> lines = ownTexts(summaryText, language);
            for (const std::string& text : summaries(language))
                lines.push_back(text);
            for (const std::string& text : lines)
                EXPECT_LE(textWidth(dc, text), rects[summaryText].width) << text;
        }
        // A font must not be deleted while it is selected into a device context, so a stock font
        // takes its place first.
        SelectObject(dc, GetStockObject(SYSTEM_FONT));
        DeleteObject(font);
        DeleteObject(bold);
    }
    ReleaseDC(nullptr, dc);
}

}  // namespace
