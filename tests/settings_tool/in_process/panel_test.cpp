// The control panel on a real main window, in this process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "control_order.h"
#include "globals.h"
#include "panel.h"
#include "program_controls.h"
#include "settings.h"
#include "test_main_window.h"
#include "window_proc.h"

namespace {

// Which global holds which control; the creation order comes from
// control_order.h.
struct HandleOf {
    // The position in creation order, which indexes controlLooks and, after a build, the list that
    // listChildControls returns.
    ControlIndex index;
    // Points at the global instead of holding a copy of its value, so the table stays right after
    // a rebuild has given the global a new window.
    HWND* handle;
};

// TearDown clears the handles through this table, so a control left out of it would keep a dead
// handle into the next test. It also drives the handle comparison and the check box test.
const HandleOf handlesOf[] = {
    {infoCorner, &infoCornerCombo}, {order, &orderButton}, {framerate, &framerateCheck},
    {clockList, &clockCombo}, {textureSizes, &textureSizesCheck}, {memory, &memoryCombo},
    {palettedTexture, &palettedTextureCheck}, {sharedPalette, &sharedPaletteCheck},
    {packedPixels, &packedPixelsCheck}, {directXVideos, &directXVideosCheck},
    {textureVideos, &textureVideosCheck}, {fixedGamma, &fixedGammaCheck}, {refresh, &refreshCombo},
    {windowed, &windowedCheck}, {centered, &centeredCheck}, {confineMouse, &confineMouseCheck},
    {resizable, &resizableCheck}, {desktopRes, &desktopResCheck}, {fsaa, &fsaaCombo},
    {language, &languageButton}, {save, &saveButton}, {quit, &quitButton},
};

struct ExpectedList {
    ControlIndex list;
    // Picked by the tests' lang value: 0 for language 0, and 1 for other languages, so a language
    // of 7 expects the English entries.
    std::vector<std::string> entries[2];  // German, English
};

// The memory and refresh lists are not here. Memory has a test of its own, and the refresh entries
// depend on refreshRateCount instead of the language.
const ExpectedList expectedLists[] = {
    {infoCorner,
     {{"keine", "links oben", "rechts oben", "links unten", "rechts unten"},
      {"no", "upper left", "upper right", "lower left", "lower right"}}},
    {clockList, {{"keine", "digitale", "kl. analoge", "gr. analoge"}, {"no", "digital", "sm. analogue", "gr. analogue"}}},
    {fsaa, {{"kein", "2x", "4x", "6x", "8x"}, {"no", "2x", "4x", "6x", "8x"}}},
};

// Controls that stand in one column or on one line, so that they line up.
struct LineUp {
    const char* what;
    // A pointer to a RECT member, so that one loop can compare left, right or top edges, whichever
    // the row names.
    LONG RECT::*edge;
    // The first control is the reference that the others are compared with, so the list must not
    // be empty.
    std::vector<ControlIndex> controls;
};

// A group can have two rows, one for each edge. The extension and video check boxes share one left
// edge but have separate rows for their right edges, so the two groups may differ in width.
const LineUp lineUps[] = {
    {"ordered check boxes", &RECT::left, {framerate, textureSizes}},
    {"ordered check boxes", &RECT::right, {framerate, textureSizes}},
    {"extension and video check boxes",
     &RECT::left, {palettedTexture, sharedPalette, packedPixels, directXVideos, textureVideos, fixedGamma}},
    {"extension check boxes", &RECT::right, {palettedTexture, sharedPalette, packedPixels}},
    {"video check boxes", &RECT::right, {directXVideos, textureVideos}},
    {"left column", &RECT::left, {infoCorner, windowed, confineMouse, desktopRes, fsaa}},
    {"second extras column", &RECT::left, {centered, resizable}},
    {"corner and memory lists", &RECT::top, {infoCorner, memory}},
    {"window-mode line", &RECT::top, {windowed, centered}},
    {"mouse line", &RECT::top, {confineMouse, resizable}},
    {"buttons", &RECT::top, {language, save, quit}},
};

// Controls stacked one below the other at equal steps.
const std::vector<ControlIndex> evenStacks[] = {
    {palettedTexture, sharedPalette, packedPixels, directXVideos, textureVideos, fixedGamma},
    {windowed, confineMouse, desktopRes},
};

bool overlap(const RECT& a, const RECT& b)
{
    // The comparisons are strict because a RECT's right and bottom lie just outside it. A control
    // ending at x = 100 and one starting at x = 100 touch but do not overlap.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

std::string describe(const RECT& r)
{
    return "(" + std::to_string(r.left) + "," + std::to_string(r.top) + ")-(" + std::to_string(r.right) + "," +
           std::to_string(r.bottom) + ")";
}

// Width of a text in the panel font.
int textWidth(const char* text)
{
    HDC dc = GetDC(mainWindow);
    // Without this the text would be measured in the device context's default font. The old font
    // goes back before the release, so that uiFont is not still selected when TearDown deletes it.
    HGDIOBJ old = SelectObject(dc, uiFont);
    SIZE size = {};
    GetTextExtentPoint32A(dc, text, static_cast<int>(std::strlen(text)), &size);
    SelectObject(dc, old);
    ReleaseDC(mainWindow, dc);
    return size.cx;
}

// The styles buildControls asked for, in creation order: a drop-down list
// hands its scroll bar and edge on to the list it opens.
struct AskedStyle {
    DWORD style;
    DWORD extendedStyle;
};

// Global because a hook procedure gets no pointer of the caller's. build() empties it first, so
// entry i belongs to control i of the latest build.
std::vector<AskedStyle> askedStyles;

// Sees each window of this thread just before it is created, while the hook in build() is set. It
// only records and passes the call on, since a non-zero result for HCBT_CREATEWND would stop the
// window from being created.
LRESULT CALLBACK recordStyle(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        // Keeps direct children of the main window and skips windows that have another parent. The
        // null test matters because a top-level window has a null parent, which would equal a
        // mainWindow that is not set.
        if (create->hwndParent == mainWindow && mainWindow != nullptr)
            askedStyles.push_back({static_cast<DWORD>(create->style), create->dwExStyle});
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Made before any control, because buildControls gives uiFont to each of them and
        // textWidth measures with it.
        uiFont = CreateFontA(16, 7, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "TAHOMA");
        mainWindow = createTestMainWindow();
        // A fatal failure here skips the test body, but TearDown still runs.
        ASSERT_NE(mainWindow, nullptr);
        WrapperSettings = {};
        setDefaultSettings(&WrapperSettings);
        // With a count of 1 the refresh list holds "auto" and " 60", so indexes 0 and 1 are valid
        // and 2 is the first beyond it.
        refreshRateCount = 1;
    }

    void TearDown() override
    {
        // This destroys the child controls too, so the handles in the globals are dead from here
        // on and are cleared next. The font is deleted only after the windows that used it are
        // gone.
        DestroyWindow(mainWindow);
        mainWindow = nullptr;
        // ApplySettingsWithoutControlsOnlyNarrowsTheMemory builds no panel and relies on finding
        // null handles here, whichever test ran before it.
        for (const HandleOf& control : handlesOf)
            *control.handle = nullptr;
        DeleteObject(uiFont);
        uiFont = nullptr;
    }

    // The order matters. The states must be read while the old controls exist, and the new ones
    // start without any, so applySettings has to come last. A language or display order changed
    // beforehand survives, because readControls does not touch those two.
    void rebuild()
    {
        readControls();
        buildControls();
        applySettings();
    }

    // Builds the panel and lists the main window's children in z-order.
    std::vector<ChildControl> build(int32_t language, int32_t displayOrder)
    {
        // Both must be set before buildControls, which takes the labels and the row places from
        // them.
        WrapperSettings.language = language;
        WrapperSettings.displayOrder = displayOrder;
        askedStyles.clear();
        // Hooks this thread only, so the module handle can be null. The hook is removed right
        // after the build, so windows created later add nothing to askedStyles.
        HHOOK hook = SetWindowsHookExA(WH_CBT, recordStyle, nullptr, GetCurrentThreadId());
        buildControls();
        UnhookWindowsHookEx(hook);
        return listChildControls(mainWindow);
    }
};

const int32_t languages[] = {0, 1, 7};  // 7 reads as English

std::string where(int32_t language, int32_t displayOrder)
{
    return "language " + std::to_string(language) + ", order " + std::to_string(displayOrder);
}

TEST_F(PanelTest, BuildsTheControlsInCreationOrderWithTheirLabelsAndNoState)
{
    for (int32_t language : languages) {
        // Three rows can be arranged in 3 x 2 x 1 = 6 ways, so 0 to 5 covers every display order.
        for (int32_t displayOrder = 0; displayOrder < 6; ++displayOrder) {
            const std::vector<ChildControl> controls = build(language, displayOrder);
            const int lang = language == 0 ? 0 : 1;
            const std::string at = where(language, displayOrder);
            EXPECT_EQ(windowText(mainWindow), toolTitles[lang]) << at;
            EXPECT_STREQ(titleText, toolTitles[lang]) << at;
            // Fatal, because the loops below index both vectors up to controlCount and would run
            // past the end of a shorter one.
            ASSERT_EQ(controls.size(), static_cast<size_t>(controlCount)) << at;
            ASSERT_EQ(askedStyles.size(), static_cast<size_t>(controlCount)) << at;
            // Ties the three orders together: the window's child at position index must be the
            // very window stored in the matching global.
            for (const HandleOf& h : handlesOf)
                EXPECT_EQ(controls[h.index].handle, *h.handle) << at << ": " << controlLooks[h.index].name;

            for (int i = 0; i < controlCount; ++i) {
                const ChildControl& c = controls[i];
                const DWORD style = askedStyles[i].style;
                const ControlLook& look = controlLooks[i];
                const std::string which = at + ", " + look.name;
                const bool isList = look.kind == listKind;
                // Window class names do not depend on case, so the comparison ignores it.
                EXPECT_EQ(lstrcmpiA(c.className.c_str(), isList ? "ComboBox" : "Button"), 0)
                    << which << " is a " << c.className;
                EXPECT_EQ(c.text, look.label[lang]) << which;
                // Every control has id 0, so an id cannot tell one control from another; only the
                // handle can.
                EXPECT_EQ(GetDlgCtrlID(c.handle), 0) << which;
                EXPECT_EQ(style & (WS_CHILD | WS_VISIBLE), static_cast<DWORD>(WS_CHILD | WS_VISIBLE)) << which;
                // WM_GETFONT gives null for a control that was never sent a font, so this also
                // catches a control left with the system font.
                EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(c.handle, WM_GETFONT, 0, 0)), uiFont) << which;
                switch (look.kind) {
                case listKind:
                    // The combo box type is a number in the low two bits, not a set of flags: 1 is
                    // simple, 2 drop-down and 3 drop-down list. Testing one bit would let another
                    // type pass.
                    EXPECT_EQ(style & 3, static_cast<DWORD>(CBS_DROPDOWNLIST)) << which;
                    // The settings store list positions, so sorting would change what a stored
                    // number means. The German clock list would start with "digitale", and a
                    // stored 0 would no longer select "keine".
                    EXPECT_EQ(style & CBS_SORT, 0u) << which << " sorts its entries";
                    EXPECT_NE(style & WS_VSCROLL, 0u) << which;
                    EXPECT_NE(askedStyles[i].extendedStyle & WS_EX_CLIENTEDGE, 0u) << which;
                    // buildControls only creates and fills the lists. Selecting an entry is left
                    // to applySettings.
                    EXPECT_EQ(listSelection(c.handle), CB_ERR) << which << " has a selection";
                    break;
                case checkBoxKind:
                    // The button type is a value under BS_TYPEMASK, so it is masked and compared
                    // as a whole.
                    EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_AUTOCHECKBOX)) << which;
                    EXPECT_EQ(checkState(c.handle), BST_UNCHECKED) << which;
                    break;
                case buttonKind:
                // The two button kinds share their checks and differ only in the tab stop. That
                // check compares two truth values, so a tab stop too many fails as well as a
                // missing one.
                case buttonWithoutTabStopKind:
                    EXPECT_EQ(style & BS_TYPEMASK, static_cast<DWORD>(BS_PUSHBUTTON)) << which;
                    // BS_CENTER consists of the left and right bits together, so the full value is
                    // compared. A non-zero test would also accept a button aligned to one side.
                    EXPECT_EQ(style & (WS_GROUP | BS_CENTER), static_cast<DWORD>(WS_GROUP | BS_CENTER)) << which;
                    EXPECT_EQ((style & WS_TABSTOP) != 0, look.kind == buttonKind) << which;
                    break;
                }
            }
            for (const ExpectedList& list : expectedLists)
                EXPECT_EQ(listEntries(controls[list.list].handle), list.entries[lang])
                    << at << ", " << controlLooks[list.list].name;
            EXPECT_EQ(listEntries(controls[refresh].handle), (std::vector<std::string>{"auto", " 60"})) << at;
        }
    }
}

// Every control within its framed area and clear of the others, its label
// readable in full.
TEST_F(PanelTest, EveryControlFitsItsAreaAndItsLabelWithoutOverlapping)
{
    RECT client;
    GetClientRect(mainWindow, &client);
    // Taken as the width that the check mark uses up inside a check box.
    const int checkMark = GetSystemMetrics(SM_CXMENUCHECK);
    for (int32_t language : languages) {
        for (int32_t displayOrder = 0; displayOrder < 6; ++displayOrder) {
            const std::vector<ChildControl> controls = build(language, displayOrder);
            ASSERT_EQ(controls.size(), static_cast<size_t>(controlCount));
            const int lang = language == 0 ? 0 : 1;
            const std::string at = where(language, displayOrder);
            for (const FramedArea& area : framedAreas) {
                // The frame is worked out from the present client size, horizontal edges from its
                // width and vertical ones from its height.
                const RECT frame = {frameCoordinate(area.left, client.right), frameCoordinate(area.top, client.bottom),
                                    frameCoordinate(area.right, client.right),
                                    frameCoordinate(area.bottom, client.bottom)};
                // An area owns an unbroken run of controls in creation order, with last included.
                // Inserting a control into that order therefore affects these bounds.
                for (int i = area.first; i <= area.last; ++i) {
                    const RECT& r = controls[i].rect;
                    // Strict on all four sides, so a control that only touches the frame line
                    // already fails.
                    EXPECT_TRUE(r.left > frame.left && r.top > frame.top && r.right < frame.right &&
                                r.bottom < frame.bottom)
                        << at << ": " << controlLooks[i].name << " at " << describe(r) << " is not inside the "
                        << area.what << " " << describe(frame);
                }
            }
            for (int i = 0; i < controlCount; ++i) {
                // Starting at i + 1 checks each pair once and never compares a control with
                // itself.
                for (int j = i + 1; j < controlCount; ++j) {
                    EXPECT_FALSE(overlap(controls[i].rect, controls[j].rect))
                        << at << ": " << controlLooks[i].name << " " << describe(controls[i].rect) << " overlaps "
                        << controlLooks[j].name << " " << describe(controls[j].rect);
                }
                const ControlLook& look = controlLooks[i];
                const RECT& r = controls[i].rect;
                // Lists are left out because they have no label to fit. A check box loses the
                // mark's width first: with a mark of 15 pixels, a box 100 wide leaves 85 for its
                // label.
                if (look.kind != listKind) {
                    const int room = r.right - r.left - (look.kind == checkBoxKind ? checkMark : 0);
                    EXPECT_GE(room, textWidth(look.label[lang]))
                        << at << ": \"" << look.label[lang] << "\" does not fit " << look.name;
                }
            }
            for (const LineUp& line : lineUps) {
                for (ControlIndex i : line.controls)
                    EXPECT_EQ(controls[i].rect.*line.edge, controls[line.controls[0]].rect.*line.edge)
                        << at << ": " << controlLooks[i].name << " is out of line with the " << line.what;
            }
            for (const std::vector<ControlIndex>& stack : evenStacks) {
                // The first pair sets the step that the later pairs must repeat, so a stack needs
                // at least two controls. With tops at 60 and 85, the third would have to be at
                // 110.
                const LONG step = controls[stack[1]].rect.top - controls[stack[0]].rect.top;
                for (size_t k = 1; k < stack.size(); ++k)
                    EXPECT_EQ(controls[stack[k]].rect.top - controls[stack[k - 1]].rect.top, step)
                        << at << ": " << controlLooks[stack[k]].name << " is off the step of its stack";
            }
        }
    }
}

// ANZEIGEFOLGE puts the framerate, clock and texture-sizes rows on the rows
// at 60, 85 and 110 in its own order; nothing else moves.
TEST_F(PanelTest, TheOrderedRowsFollowTheDisplayOrderAndNothingElseMoves)
{
    // The position in this array is the InfoRow value, so rowControls[row] turns a row into its
    // control. It must stay in step with that enumeration.
    const ControlIndex rowControls[3] = {framerate, clockList, textureSizes};  // by InfoRow
    for (int32_t language : languages) {
        // The rectangles of order 0 serve as the reference. The next build destroys these windows,
        // so only the stored rectangles may be used afterwards, not the handles.
        const std::vector<ChildControl> first = build(language, 0);
        ASSERT_EQ(first.size(), static_cast<size_t>(controlCount));
        for (int32_t displayOrder = 0; displayOrder < 6; ++displayOrder) {
            const std::vector<ChildControl> controls = build(language, displayOrder);
            ASSERT_EQ(controls.size(), static_cast<size_t>(controlCount));
            const std::string at = where(language, displayOrder);
            for (int place = 0; place < 3; ++place) {
                const InfoRow row = rowsTopToBottom[displayOrder][place];
                // The clock row holds a list, which stands 3 pixels above the row's nominal top.
                // On the middle row at 85 its top is therefore 82, while a check box there has 85.
                const int shift = row == clockRow ? 3 : 0;
                EXPECT_EQ(controls[rowControls[row]].rect.top, rowTops[place] - shift)
                    << at << ": " << controlLooks[rowControls[row]].name << " is not row " << place + 1;
            }
            for (int i = 0; i < controlCount; ++i) {
                const RECT& r = controls[i].rect;
                const RECT& r0 = first[i].rect;
                // These three may change their top, checked above, but must keep their horizontal
                // edges. The other controls must keep the whole rectangle.
                if (i == framerate || i == clockList || i == textureSizes) {
                    EXPECT_EQ(r.left, r0.left) << at << ": " << controlLooks[i].name;
                    EXPECT_EQ(r.right, r0.right) << at << ": " << controlLooks[i].name;
                } else {
                    EXPECT_TRUE(EqualRect(&r, &r0)) << at << ": " << controlLooks[i].name << " moved to "
                                                    << describe(r) << " from " << describe(r0);
                }
            }
        }
    }
}

// Only the order button's place and the width of the resizable-window box
// (for its longer English label) differ between the languages.
TEST_F(PanelTest, TheLanguageMovesOnlyTheOrderButtonAndWidensOneBox)
{
    for (int32_t displayOrder = 0; displayOrder < 6; ++displayOrder) {
        const std::vector<ChildControl> german = build(0, displayOrder);
        const std::vector<ChildControl> english = build(1, displayOrder);
        ASSERT_EQ(german.size(), static_cast<size_t>(controlCount));
        ASSERT_EQ(english.size(), static_cast<size_t>(controlCount));
        for (int i = 0; i < controlCount; ++i) {
            // Starts from the German rectangle and changes only what may differ, so any other
            // shift in English fails the comparison.
            RECT expected = german[i].rect;
            if (i == order) {
                // The button moves without changing size: a German button from 150 to 150 + w is
                // expected from 140 to 140 + w in English.
                expected.left = 140;
                expected.right = 140 + (german[i].rect.right - german[i].rect.left);
            }
            // Copying the English edge takes the width out of this comparison, while left, top and
            // bottom are still checked. The check after the loop then requires the box to be
            // wider.
            if (i == resizable)
                expected.right = english[i].rect.right;
            EXPECT_TRUE(EqualRect(&english[i].rect, &expected))
                << "order " << displayOrder << ": " << controlLooks[i].name << " in English at "
                << describe(english[i].rect) << ", German " << describe(german[i].rect);
        }
        // The loop puts a fixed 140 in place of the German left edge, so a wrong German position
        // would go unnoticed without this line.
        EXPECT_EQ(german[order].rect.left, 150);
        EXPECT_GT(english[resizable].rect.right, german[resizable].rect.right);
    }
}

TEST_F(PanelTest, MemoryListOffers8To108)
{
    buildControls();
    const std::vector<std::string> entries = listEntries(memoryCombo);
    // From 8 to 108 inclusive makes 101 entries. Entry i stands for i + 8 and is padded to three
    // characters, so entry 2 is " 10" and entry 92 is "100".
    ASSERT_EQ(entries.size(), 101u);
    EXPECT_EQ(entries[0], "  8");
    EXPECT_EQ(entries[2], " 10");
    EXPECT_EQ(entries[92], "100");
    EXPECT_EQ(entries[100], "108");
}

TEST_F(PanelTest, ReadControlsGivesBackWhatApplySettingsShowed)
{
    buildControls();
    // The word struct is needed because WrapperSettings also names the global variable, which
    // hides the type. Before :: only types are looked up, so the member pointers do without it.
    struct WrapperSettings shown = {};
    shown.textureMemoryMb = 77;
    shown.palettedTexture = 0;
    shown.centered = 1;
    shown.resizableWindow = 0;
    // The highest index that the two-entry refresh list from SetUp can select.
    shown.refreshIndex = 1;
    shown.desktopResolution = 1;
    shown.fsaaIndex = 3;
    shown.confineMouse = 0;
    shown.sharedTexturePalette = 1;
    shown.packedPixels = 0;
    shown.windowed = 1;
    shown.directXVideos = 0;
    shown.textureVideos = 1;
    shown.fixedGamma = 1;
    shown.infoCorner = 4;
    shown.displayOrder = 3;
    shown.showFramerate = 0;
    shown.clockStyle = 2;
    shown.showTextureSizes = 1;
    shown.language = 1;
    WrapperSettings = shown;
    applySettings();

    // Wiped so that what is compared below can only come from the controls. Display order and
    // language get values other than those shown, 4 instead of 3 and 0 instead of 1, which proves
    // that readControls leaves them alone.
    WrapperSettings = {};
    WrapperSettings.displayOrder = 4;
    WrapperSettings.language = 0;
    readControls();
    struct WrapperSettings expected = shown;
    expected.displayOrder = 4;  // neither is read from the controls
    expected.language = 0;
    EXPECT_EQ(std::memcmp(&WrapperSettings, &expected, sizeof expected), 0);
    EXPECT_EQ(WrapperSettings.textureMemoryMb, 77);
    EXPECT_EQ(WrapperSettings.fsaaIndex, 3);
}

TEST_F(PanelTest, AnyNonZeroFlagShowsCheckedAndReadsBackAsOne)
{
    buildControls();
    // A digit 5 from the file, or any other non-zero value.
    WrapperSettings.palettedTexture = 5;
    WrapperSettings.centered = 5;
    WrapperSettings.resizableWindow = 5;
    WrapperSettings.desktopResolution = 9;
    WrapperSettings.confineMouse = 5;
    WrapperSettings.sharedTexturePalette = 5;
    WrapperSettings.packedPixels = 5;
    WrapperSettings.windowed = 5;
    WrapperSettings.directXVideos = 5;
    WrapperSettings.textureVideos = 5;
    WrapperSettings.fixedGamma = 5;
    WrapperSettings.showFramerate = 4;
    WrapperSettings.showTextureSizes = 5;
    // The settings may hold any non-zero number, but a check box has only two states. The 5, 9 or
    // 4 is lost in the control, and readControls can only give back 1.
    applySettings();
    for (const HandleOf& h : handlesOf) {
        if (controlLooks[h.index].kind == checkBoxKind) {
            EXPECT_EQ(checkState(*h.handle), BST_CHECKED) << controlLooks[h.index].name;
        }
    }
    readControls();
    const int32_t flags[] = {
        WrapperSettings.palettedTexture, WrapperSettings.centered, WrapperSettings.resizableWindow,
        WrapperSettings.desktopResolution, WrapperSettings.confineMouse, WrapperSettings.sharedTexturePalette,
        WrapperSettings.packedPixels, WrapperSettings.windowed, WrapperSettings.directXVideos,
        WrapperSettings.textureVideos, WrapperSettings.fixedGamma, WrapperSettings.showFramerate,
        WrapperSettings.showTextureSizes,
    };
    for (int32_t flag : flags)
        EXPECT_EQ(flag, 1);
}

TEST_F(PanelTest, AnIndexBeyondItsListLeavesNoSelection)
{
    struct SelectionCase {
        const char* what;
        // A member pointer, so one loop can set and read back a different setting for each case.
        int32_t WrapperSettings::*field;
        int32_t value;
        HWND* list;
    };
    // Each setting is tried just past its list and far past it. The clock list has four entries,
    // so 4 is the first without one; the refresh list has two, so there it is 2.
    const SelectionCase cases[] = {
        {"clockStyle 4", &WrapperSettings::clockStyle, 4, &clockCombo},
        {"clockStyle 9", &WrapperSettings::clockStyle, 9, &clockCombo},
        {"refreshIndex beyond the list", &WrapperSettings::refreshIndex, 2, &refreshCombo},
        {"refreshIndex 29", &WrapperSettings::refreshIndex, 29, &refreshCombo},
    };
    for (const SelectionCase& c : cases) {
        // readControls leaves -1 in the field of the case before, so each case starts again from
        // the defaults.
        setDefaultSettings(&WrapperSettings);
        buildControls();
        WrapperSettings.*c.field = c.value;
        applySettings();
        EXPECT_EQ(SendMessageA(*c.list, CB_GETCURSEL, 0, 0), CB_ERR) << c.what;
        readControls();
        // -1 is CB_ERR, which a combo box without a selection reports. readControls stores it as
        // it is, so code that uses these fields must expect a -1.
        EXPECT_EQ(WrapperSettings.*c.field, -1) << c.what;
    }
}

TEST_F(PanelTest, TextureMemoryIsNarrowedTo8To108)
{
    struct MemoryCase {
        int32_t stored;
        int32_t shown;
    };
    // Covers both limits from either side: 7 becomes 8 and 109 becomes 108, while 8 and 108 stay.
    const MemoryCase cases[] = {{2, 8}, {7, 8}, {8, 8}, {16, 16}, {108, 108}, {109, 108}, {999, 108}};
    for (const MemoryCase& c : cases) {
        buildControls();
        WrapperSettings.textureMemoryMb = c.stored;
        applySettings();
        // applySettings writes the narrowed value back to the global, so the setting itself
        // changes and not only what the list shows.
        EXPECT_EQ(WrapperSettings.textureMemoryMb, c.shown) << c.stored;
        // The list starts at 8, so the index is the size less 8: 16 selects entry 8, and 108
        // selects entry 100.
        EXPECT_EQ(SendMessageA(memoryCombo, CB_GETCURSEL, 0, 0), c.shown - 8) << c.stored;
    }
}

TEST_F(PanelTest, ApplySettingsWithoutControlsOnlyNarrowsTheMemory)
{
    // No panel has been built, so the control handles are null here. The narrowing from 3 to 8
    // must not depend on the list being there.
    WrapperSettings.textureMemoryMb = 3;
    applySettings();
    EXPECT_EQ(WrapperSettings.textureMemoryMb, 8);
}

TEST_F(PanelTest, RebuildsReplaceEveryControlAndKeepTheStates)
{
    WrapperSettings.windowed = 1;
    WrapperSettings.fsaaIndex = 2;
    WrapperSettings.clockStyle = 3;
    WrapperSettings.textureMemoryMb = 50;
    buildControls();
    applySettings();

    std::vector<HWND> earlier;
    // Fourteen steps give seven language switches and seven order steps, enough to go through all
    // six orders and wrap around once.
    for (int step = 0; step < 14; ++step) {
        // Collected before the rebuild, while these windows still exist. Over the run this adds 14
        // x 22 = 308 handles.
        for (const ChildControl& before : listChildControls(mainWindow))
            earlier.push_back(before.handle);
        if (step % 2 == 0)
            WrapperSettings.language = WrapperSettings.language == 0 ? 1 : 0;
        else
            WrapperSettings.displayOrder = (WrapperSettings.displayOrder + 1) % 6;
        rebuild();

        const std::vector<ChildControl> after = listChildControls(mainWindow);
        ASSERT_EQ(after.size(), 22u) << step;
        EXPECT_EQ(SendMessageA(windowedCheck, BM_GETCHECK, 0, 0), BST_CHECKED) << step;
        EXPECT_EQ(SendMessageA(fsaaCombo, CB_GETCURSEL, 0, 0), 2) << step;
        EXPECT_EQ(SendMessageA(clockCombo, CB_GETCURSEL, 0, 0), 3) << step;
        // Entry 42 is 50 MB, because the list starts at 8.
        EXPECT_EQ(SendMessageA(memoryCombo, CB_GETCURSEL, 0, 0), 42) << step;
        // This test sets neither palettedTexture nor centered, so these two lines follow the
        // default states through the rebuilds, one checked and one not.
        EXPECT_EQ(SendMessageA(palettedTextureCheck, BM_GETCHECK, 0, 0), BST_CHECKED) << step;
        EXPECT_EQ(SendMessageA(centeredCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED) << step;
    }
    // Checked after the last rebuild, so a control that outlived any of the builds is found here.
    for (HWND old : earlier)
        EXPECT_FALSE(IsWindow(old)) << "a control of an earlier build is still there";
}

}  // namespace
