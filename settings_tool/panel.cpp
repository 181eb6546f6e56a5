#include "panel.h"

#include "main.h"
#include "settings.h"

const char* titleText;

namespace {

enum ControlKind { checkBox, dropDownList, pushButton, pushButtonNoTabStop };

struct KindStyle {
    const char* className;
    DWORD extendedStyle;
    DWORD style;
};

// Indexed by ControlKind.
const KindStyle kindStyles[] = {
    {"BUTTON", 0, WS_CHILD | WS_VISIBLE | BS_AUTOCHECKBOX},
    {"COMBOBOX", WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWNLIST},
    {"BUTTON", 0, WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_CENTER},
    {"BUTTON", 0, WS_CHILD | WS_VISIBLE | WS_GROUP | BS_CENTER},
};

// Where a control's y comes from: a fixed number or one of the ordered rows.
enum RowPlace { fixedRow, framerateRow, clockListRow, textureSizesRow };

enum ListFill { noList, fixedTexts, memoryList, refreshList };

struct PanelControl {
    HWND* handle;
    ControlKind kind;
    int32_t x[2];  // [0] German, [1] English
    RowPlace row;
    int32_t y;
    int32_t width[2];
    int32_t height;
    const char* label[2];
    ListFill fill;
    const ListTexts* texts;  // both languages, for fixedTexts
};

// In creation order; this is also the order of the main window's children.
const PanelControl panelControls[] = {
    {&infoCornerCombo, dropDownList, {5, 5}, fixedRow, 32, {110, 110}, 200, {"", ""}, fixedTexts, infoCornerTexts},
    {&orderButton, pushButton, {150, 140}, fixedRow, 5, {110, 110}, 20, {"Reihenfolge", "Sequence"}, noList, nullptr},
    {&framerateCheck, checkBox, {120, 120}, framerateRow, 0, {150, 150}, 20, {"Framerate", "Framerate"}, noList, nullptr},
    {&clockCombo, dropDownList, {25, 25}, clockListRow, 0, {110, 110}, 200, {"", ""}, fixedTexts, clockTexts},
    {&textureSizesCheck, checkBox, {120, 120}, textureSizesRow, 0, {150, 150}, 20, {"Texturmasse", "Texturemass"}, noList, nullptr},
    {&memoryCombo, dropDownList, {305, 305}, fixedRow, 32, {50, 50}, 200, {"", ""}, memoryList, nullptr},
    {&palettedTextureCheck, checkBox, {340, 340}, fixedRow, 65, {235, 235}, 20, {"GL_EXT_paletted_texture", "GL_EXT_paletted_texture"}, noList, nullptr},
    {&sharedPaletteCheck, checkBox, {340, 340}, fixedRow, 95, {235, 235}, 20, {"GL_EXT_shared_texture_palette", "GL_EXT_shared_texture_palette"}, noList, nullptr},
    {&packedPixelsCheck, checkBox, {340, 340}, fixedRow, 125, {235, 235}, 20, {"GL_EXT_packed_pixels", "GL_EXT_packed_pixels"}, noList, nullptr},
    {&directXVideosCheck, checkBox, {340, 340}, fixedRow, 155, {205, 205}, 20, {"DirectX f\xFCr Videos", "DirectX for videos"}, noList, nullptr},
    {&textureVideosCheck, checkBox, {340, 340}, fixedRow, 185, {205, 205}, 20, {"Textur f\xFCr Videos", "Texture for videos"}, noList, nullptr},
    {&fixedGammaCheck, checkBox, {340, 340}, fixedRow, 215, {155, 155}, 20, {"Feste Gamma-Tabelle", "Fixed gamma-table"}, noList, nullptr},
    {&refreshCombo, dropDownList, {302, 302}, fixedRow, 242, {53, 53}, 200, {"", ""}, refreshList, nullptr},
    {&windowedCheck, checkBox, {5, 5}, fixedRow, 175, {115, 115}, 20, {"Fenstermodus", "Window-mode"}, noList, nullptr},
    {&centeredCheck, checkBox, {150, 150}, fixedRow, 175, {115, 115}, 20, {"Zentriert", "Centred"}, noList, nullptr},
    {&confineMouseCheck, checkBox, {5, 5}, fixedRow, 205, {140, 140}, 20, {"Maus begrenzen", "Captured mouse"}, noList, nullptr},
    {&resizableCheck, checkBox, {150, 150}, fixedRow, 205, {130, 145}, 20, {"Fenster variabel", "Window adjustable"}, noList, nullptr},
    {&desktopResCheck, checkBox, {5, 5}, fixedRow, 235, {140, 140}, 20, {"Desktopaufl\xF6sung", "Desktopresolution"}, noList, nullptr},
    {&fsaaCombo, dropDownList, {5, 5}, fixedRow, 262, {55, 55}, 100, {"", ""}, fixedTexts, fsaaTexts},
    {&languageButton, pushButton, {30, 30}, fixedRow, 315, {150, 150}, 20, {"Deutsch/English", "English/Deutsch"}, noList, nullptr},
    {&saveButton, pushButton, {300, 300}, fixedRow, 315, {150, 150}, 20, {"Speichern", "Save"}, noList, nullptr},
    {&quitButton, pushButtonNoTabStop, {470, 470}, fixedRow, 315, {150, 150}, 20, {"Beenden", "Quit"}, noList, nullptr},
};

int32_t controlY(const PanelControl& control, int32_t displayOrder)
{
    switch (control.row) {
    case framerateRow:
        return framerateRowY(displayOrder);
    case clockListRow:
        return clockListY(displayOrder);
    case textureSizesRow:
        return textureSizesRowY(displayOrder);
    case fixedRow:
        break;
    }
    return control.y;
}

void addEntry(HWND list, const char* text)
{
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void fillList(HWND list, const PanelControl& control, int languageIndex)
{
    char text[4];
    switch (control.fill) {
    case fixedTexts:
        for (int32_t i = 0; i < control.texts[languageIndex].count; ++i)
            addEntry(list, control.texts[languageIndex].entries[i]);
        break;
    case memoryList:
        for (int32_t m = smallestMemoryMb; m <= largestMemoryMb; ++m) {
            memoryListText(m, text);
            addEntry(list, text);
        }
        break;
    case refreshList:
        addEntry(list, "auto");
        // probeRefreshRates never asks for a longer list than the file can hold.
        for (int32_t k = 0; k < refreshRateCount && k < largestRefreshRateCount; ++k) {
            refreshListText(k, text);
            addEntry(list, text);
        }
        break;
    case noList:
        break;
    }
}

}  // namespace

void buildControls()
{
    const int32_t displayOrder = WrapperSettings.displayOrder;
    const int languageIndex = WrapperSettings.language == 0 ? 0 : 1;
    titleText = titleTexts[languageIndex];

    for (const PanelControl& control : panelControls) {
        // The old control goes just before its successor comes, so there is
        // never a second instance of one.
        if (*control.handle != nullptr)
            DestroyWindow(*control.handle);
        const KindStyle& kind = kindStyles[control.kind];
        HWND window = CreateWindowExA(kind.extendedStyle, kind.className, control.label[languageIndex],
                                      kind.style, control.x[languageIndex], controlY(control, displayOrder),
                                      control.width[languageIndex], control.height, mainWindow, nullptr,
                                      nullptr, nullptr);
        *control.handle = window;
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont), TRUE);
        fillList(window, control, languageIndex);
    }

    SendMessageA(mainWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(titleText));
}

void readControls()
{
    for (const FieldControl& shown : fieldControls)
        WrapperSettings.*shown.field = controlValue(shown);
    WrapperSettings.textureMemoryMb =
        static_cast<int32_t>(SendMessageA(memoryCombo, CB_GETCURSEL, 0, 0)) + smallestMemoryMb;
}

void applySettings()
{
    for (const FieldControl& shown : fieldControls) {
        HWND control = *shown.control;
        if (control == nullptr)
            continue;
        const int32_t value = WrapperSettings.*shown.field;
        if (shown.kind == checkBoxControl)
            SendMessageA(control, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        else
            // An index outside the list is passed on as it is and leaves no selection.
            SendMessageA(control, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
    }
    if (WrapperSettings.textureMemoryMb < smallestMemoryMb)
        WrapperSettings.textureMemoryMb = smallestMemoryMb;
    if (WrapperSettings.textureMemoryMb > largestMemoryMb)
        WrapperSettings.textureMemoryMb = largestMemoryMb;
    if (memoryCombo != nullptr)
        SendMessageA(memoryCombo, CB_SETCURSEL, static_cast<WPARAM>(WrapperSettings.textureMemoryMb - smallestMemoryMb), 0);
}
