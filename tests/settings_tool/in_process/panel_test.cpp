// The control panel on a real main window, in this process.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "main.h"
#include "panel.h"
#include "settings.h"
#include "test_main_window.h"
#include "window_proc.h"

namespace {

const DWORD checkStyle = WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX;
const DWORD listStyle = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST;
const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_CENTER;
const DWORD quitStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | BS_CENTER;

enum RowOf { fixed, framerateRow, clockRow, textureSizesRow };

struct ExpectedControl {
    const char* name;
    HWND* handle;
    const char* className;
    DWORD extendedStyle;
    DWORD style;
    int x[2];  // German, English
    RowOf row;
    int y;
    int width[2];
    int height;  // of a list: with the list opened
    const char* label[2];
};

const ExpectedControl expectedControls[] = {
    {"infoCornerCombo", &infoCornerCombo, "COMBOBOX", WS_EX_CLIENTEDGE, listStyle, {5, 5}, fixed, 32, {110, 110}, 200, {"", ""}},
    {"orderButton", &orderButton, "BUTTON", 0, buttonStyle, {150, 140}, fixed, 5, {110, 110}, 20, {"Reihenfolge", "Sequence"}},
    {"framerateCheck", &framerateCheck, "BUTTON", 0, checkStyle, {120, 120}, framerateRow, 0, {150, 150}, 20, {"Framerate", "Framerate"}},
    {"clockCombo", &clockCombo, "COMBOBOX", WS_EX_CLIENTEDGE, listStyle, {25, 25}, clockRow, 0, {110, 110}, 200, {"", ""}},
    {"textureSizesCheck", &textureSizesCheck, "BUTTON", 0, checkStyle, {120, 120}, textureSizesRow, 0, {150, 150}, 20, {"Texturmasse", "Texturemass"}},
    {"memoryCombo", &memoryCombo, "COMBOBOX", WS_EX_CLIENTEDGE, listStyle, {305, 305}, fixed, 32, {50, 50}, 200, {"", ""}},
    {"palettedTextureCheck", &palettedTextureCheck, "BUTTON", 0, checkStyle, {340, 340}, fixed, 65, {235, 235}, 20, {"GL_EXT_paletted_texture", "GL_EXT_paletted_texture"}},
    {"sharedPaletteCheck", &sharedPaletteCheck, "BUTTON", 0, checkStyle, {340, 340}, fixed, 95, {235, 235}, 20, {"GL_EXT_shared_texture_palette", "GL_EXT_shared_texture_palette"}},
    {"packedPixelsCheck", &packedPixelsCheck, "BUTTON", 0, checkStyle, {340, 340}, fixed, 125, {235, 235}, 20, {"GL_EXT_packed_pixels", "GL_EXT_packed_pixels"}},
    {"directXVideosCheck", &directXVideosCheck, "BUTTON", 0, checkStyle, {340, 340}, fixed, 155, {205, 205}, 20, {"DirectX f\xFCr Videos", "DirectX for videos"}},
    {"textureVideosCheck", &textureVideosCheck, "BUTTON", 0, checkStyle, {340, 340}, fixed, 185, {205, 205}, 20, {"Textur f\xFCr Videos", "Texture for videos"}},
    {"fixedGammaCheck", &fixedGammaCheck, "BUTTON", 0, checkStyle, {340, 340}, fixed, 215, {155, 155}, 20, {"Feste Gamma-Tabelle", "Fixed gamma-table"}},
    {"refreshCombo", &refreshCombo, "COMBOBOX", WS_EX_CLIENTEDGE, listStyle, {302, 302}, fixed, 242, {53, 53}, 200, {"", ""}},
    {"windowedCheck", &windowedCheck, "BUTTON", 0, checkStyle, {5, 5}, fixed, 175, {115, 115}, 20, {"Fenstermodus", "Window-mode"}},
    {"centeredCheck", &centeredCheck, "BUTTON", 0, checkStyle, {150, 150}, fixed, 175, {115, 115}, 20, {"Zentriert", "Centred"}},
    {"confineMouseCheck", &confineMouseCheck, "BUTTON", 0, checkStyle, {5, 5}, fixed, 205, {140, 140}, 20, {"Maus begrenzen", "Captured mouse"}},
    {"resizableCheck", &resizableCheck, "BUTTON", 0, checkStyle, {150, 150}, fixed, 205, {130, 145}, 20, {"Fenster variabel", "Window adjustable"}},
    {"desktopResCheck", &desktopResCheck, "BUTTON", 0, checkStyle, {5, 5}, fixed, 235, {140, 140}, 20, {"Desktopaufl\xF6sung", "Desktopresolution"}},
    {"fsaaCombo", &fsaaCombo, "COMBOBOX", WS_EX_CLIENTEDGE, listStyle, {5, 5}, fixed, 262, {55, 55}, 100, {"", ""}},
    {"languageButton", &languageButton, "BUTTON", 0, buttonStyle, {30, 30}, fixed, 315, {150, 150}, 20, {"Deutsch/English", "English/Deutsch"}},
    {"saveButton", &saveButton, "BUTTON", 0, buttonStyle, {300, 300}, fixed, 315, {150, 150}, 20, {"Speichern", "Save"}},
    {"quitButton", &quitButton, "BUTTON", 0, quitStyle, {470, 470}, fixed, 315, {150, 150}, 20, {"Beenden", "Quit"}},
};

struct ExpectedList {
    const char* name;
    HWND* handle;
    std::vector<std::string> entries[2];  // German, English
};

const ExpectedList expectedLists[] = {
    {"infoCornerCombo", &infoCornerCombo,
     {{"keine", "links oben", "rechts oben", "links unten", "rechts unten"},
      {"no", "upper left", "upper right", "lower left", "lower right"}}},
    {"clockCombo", &clockCombo,
     {{"keine", "digitale", "kl. analoge", "gr. analoge"}, {"no", "digital", "sm. analogue", "gr. analogue"}}},
    {"fsaaCombo", &fsaaCombo, {{"kein", "2x", "4x", "6x", "8x"}, {"no", "2x", "4x", "6x", "8x"}}},
};

// y of the framerate, clock and texture-sizes rows for each displayOrder.
const int rowYs[6][3] = {{60, 85, 110}, {60, 110, 85}, {110, 85, 60}, {85, 110, 60}, {110, 60, 85}, {85, 60, 110}};

const char* const titles[2] = {
    "Glide3-zu-OpenGL - Initialisierung     (Version1.3c(beta4))",
    "Glide3-to-OpenGL - initialization     (version1.3c(beta4))",
};

std::vector<HWND> children(HWND parent)
{
    std::vector<HWND> result;
    for (HWND child = GetWindow(parent, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
        result.push_back(child);
    return result;
}

std::string textOf(HWND window)
{
    char text[256] = "";
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::vector<std::string> entriesOf(HWND list)
{
    std::vector<std::string> entries;
    const LRESULT count = SendMessageA(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        char text[64] = "";
        SendMessageA(list, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(text));
        entries.push_back(text);
    }
    return entries;
}

// What buildControls asked for, as the platform received it.
struct CreatedControl {
    std::string className;
    std::string label;
    DWORD style;
    DWORD extendedStyle;
    int x, y, width, height;
    HWND parent;
    HMENU identifier;
};

std::vector<CreatedControl> createdControls;

LRESULT CALLBACK recordCreation(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND) {
        const CREATESTRUCTA* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs;
        if (create->hwndParent == mainWindow && create->hwndParent != nullptr) {
            CreatedControl c;
            c.className = HIWORD(reinterpret_cast<ULONG_PTR>(create->lpszClass)) != 0 ? create->lpszClass : "#atom";
            c.label = create->lpszName != nullptr ? create->lpszName : "<null>";
            c.style = static_cast<DWORD>(create->style);
            c.extendedStyle = create->dwExStyle;
            c.x = create->x;
            c.y = create->y;
            c.width = create->cx;
            c.height = create->cy;
            c.parent = create->hwndParent;
            c.identifier = create->hMenu;
            createdControls.push_back(c);
        }
    }
    (void)wParam;
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

void buildRecorded()
{
    createdControls.clear();
    HHOOK hook = SetWindowsHookExA(WH_CBT, recordCreation, nullptr, GetCurrentThreadId());
    buildControls();
    UnhookWindowsHookEx(hook);
}

class PanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        uiFont = CreateFontA(16, 7, 0, 0, FW_BOLD, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "TAHOMA");
        mainWindow = createTestMainWindow();
        ASSERT_NE(mainWindow, nullptr);
        WrapperSettings = {};
        setDefaultSettings(&WrapperSettings);
        refreshRateCount = 1;
    }

    void TearDown() override
    {
        DestroyWindow(mainWindow);
        mainWindow = nullptr;
        for (const ExpectedControl& control : expectedControls)
            *control.handle = nullptr;
        DeleteObject(uiFont);
        uiFont = nullptr;
    }

    void rebuild()
    {
        readControls();
        buildControls();
        applySettings();
    }
};

TEST_F(PanelTest, BuildsTheControlsOfEveryLanguageAndRowOrder)
{
    for (int32_t language : {0, 1, 7}) {
        for (int32_t order = 0; order < 6; ++order) {
            WrapperSettings.language = language;
            WrapperSettings.displayOrder = order;
            buildRecorded();
            const int lang = language == 0 ? 0 : 1;
            const std::string where = "language " + std::to_string(language) + ", order " + std::to_string(order);

            EXPECT_EQ(textOf(mainWindow), titles[lang]) << where;
            EXPECT_STREQ(titleText, titles[lang]) << where;
            const std::vector<HWND> windows = children(mainWindow);
            ASSERT_EQ(windows.size(), 22u) << where;
            ASSERT_EQ(createdControls.size(), 22u) << where;
            for (size_t i = 0; i < windows.size(); ++i) {
                const ExpectedControl& e = expectedControls[i];
                const std::string which = where + ", " + e.name;
                HWND window = windows[i];
                EXPECT_EQ(window, *e.handle) << which << " is not created in its place";

                const CreatedControl& created = createdControls[i];
                const bool isList = std::string(e.className) == "COMBOBOX";
                EXPECT_EQ(created.className, e.className) << which;
                EXPECT_EQ(created.style, e.style) << which;
                EXPECT_EQ(created.extendedStyle, e.extendedStyle) << which;
                EXPECT_EQ(created.identifier, nullptr) << which;
                EXPECT_EQ(created.label, e.label[lang]) << which;
                EXPECT_EQ(created.width, e.width[lang]) << which;
                EXPECT_EQ(created.height, e.height) << which;
                EXPECT_EQ(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), uiFont) << which;

                int y = e.y;
                if (e.row == framerateRow)
                    y = rowYs[order][0];
                else if (e.row == clockRow)
                    y = rowYs[order][1] - 3;
                else if (e.row == textureSizesRow)
                    y = rowYs[order][2];
                RECT rect;
                GetWindowRect(window, &rect);
                MapWindowPoints(HWND_DESKTOP, mainWindow, reinterpret_cast<POINT*>(&rect), 2);
                EXPECT_EQ(rect.left, e.x[lang]) << which;
                EXPECT_EQ(rect.top, y) << which;
                EXPECT_EQ(created.x, e.x[lang]) << which;
                EXPECT_EQ(created.y, y) << which;
                EXPECT_EQ(rect.right - rect.left, e.width[lang]) << which;
                if (isList) {
                    EXPECT_EQ(SendMessageA(window, CB_GETCURSEL, 0, 0), CB_ERR) << which << " has a selection";
                } else {
                    EXPECT_EQ(rect.bottom - rect.top, e.height) << which;
                    EXPECT_EQ(textOf(window), e.label[lang]) << which;
                    EXPECT_EQ(SendMessageA(window, BM_GETCHECK, 0, 0), BST_UNCHECKED) << which;
                }
            }
            for (const ExpectedList& list : expectedLists)
                EXPECT_EQ(entriesOf(*list.handle), list.entries[lang]) << where << ", " << list.name;
            EXPECT_EQ(entriesOf(refreshCombo), (std::vector<std::string>{"auto", " 60"})) << where;
        }
    }
}

TEST_F(PanelTest, MemoryListOffers8To108)
{
    buildControls();
    const std::vector<std::string> entries = entriesOf(memoryCombo);
    ASSERT_EQ(entries.size(), 101u);
    EXPECT_EQ(entries[0], "  8");
    EXPECT_EQ(entries[2], " 10");
    EXPECT_EQ(entries[92], "100");
    EXPECT_EQ(entries[100], "108");
}

TEST_F(PanelTest, ReadControlsGivesBackWhatApplySettingsShowed)
{
    buildControls();
    struct WrapperSettings shown = {};
    shown.textureMemoryMb = 77;
    shown.palettedTexture = 0;
    shown.centered = 1;
    shown.resizableWindow = 0;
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
    applySettings();
    for (const ExpectedControl& e : expectedControls) {
        if (e.style == checkStyle) {
            EXPECT_EQ(SendMessageA(*e.handle, BM_GETCHECK, 0, 0), BST_CHECKED) << e.name;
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
        int32_t WrapperSettings::*field;
        int32_t value;
        HWND* list;
    };
    const SelectionCase cases[] = {
        {"clockStyle 4", &WrapperSettings::clockStyle, 4, &clockCombo},
        {"clockStyle 9", &WrapperSettings::clockStyle, 9, &clockCombo},
        {"refreshIndex beyond the list", &WrapperSettings::refreshIndex, 2, &refreshCombo},
        {"refreshIndex 29", &WrapperSettings::refreshIndex, 29, &refreshCombo},
    };
    for (const SelectionCase& c : cases) {
        setDefaultSettings(&WrapperSettings);
        buildControls();
        WrapperSettings.*c.field = c.value;
        applySettings();
        EXPECT_EQ(SendMessageA(*c.list, CB_GETCURSEL, 0, 0), CB_ERR) << c.what;
        readControls();
        EXPECT_EQ(WrapperSettings.*c.field, -1) << c.what;
    }
}

TEST_F(PanelTest, TextureMemoryIsNarrowedTo8To108)
{
    struct MemoryCase {
        int32_t stored;
        int32_t shown;
    };
    const MemoryCase cases[] = {{2, 8}, {7, 8}, {8, 8}, {16, 16}, {108, 108}, {109, 108}, {999, 108}};
    for (const MemoryCase& c : cases) {
        buildControls();
        WrapperSettings.textureMemoryMb = c.stored;
        applySettings();
        EXPECT_EQ(WrapperSettings.textureMemoryMb, c.shown) << c.stored;
        EXPECT_EQ(SendMessageA(memoryCombo, CB_GETCURSEL, 0, 0), c.shown - 8) << c.stored;
    }
}

TEST_F(PanelTest, ApplySettingsWithoutControlsOnlyNarrowsTheMemory)
{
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
    for (int step = 0; step < 14; ++step) {
        const std::vector<HWND> before = children(mainWindow);
        earlier.insert(earlier.end(), before.begin(), before.end());
        if (step % 2 == 0)
            WrapperSettings.language = WrapperSettings.language == 0 ? 1 : 0;
        else
            WrapperSettings.displayOrder = (WrapperSettings.displayOrder + 1) % 6;
        rebuild();

        const std::vector<HWND> after = children(mainWindow);
        ASSERT_EQ(after.size(), 22u) << step;
        EXPECT_EQ(SendMessageA(windowedCheck, BM_GETCHECK, 0, 0), BST_CHECKED) << step;
        EXPECT_EQ(SendMessageA(fsaaCombo, CB_GETCURSEL, 0, 0), 2) << step;
        EXPECT_EQ(SendMessageA(clockCombo, CB_GETCURSEL, 0, 0), 3) << step;
        EXPECT_EQ(SendMessageA(memoryCombo, CB_GETCURSEL, 0, 0), 42) << step;
        EXPECT_EQ(SendMessageA(palettedTextureCheck, BM_GETCHECK, 0, 0), BST_CHECKED) << step;
        EXPECT_EQ(SendMessageA(centeredCheck, BM_GETCHECK, 0, 0), BST_UNCHECKED) << step;
    }
    for (HWND old : earlier)
        EXPECT_FALSE(IsWindow(old)) << "a control of an earlier build is still there";
}

}  // namespace
