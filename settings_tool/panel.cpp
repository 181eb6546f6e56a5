/*
 * Creates the child controls of mainWindow from the panelControls table and carries values between
 * them and WrapperSettings. buildControls makes the controls anew in the record's language and row
 * order but sets no values, so applySettings must follow to show the record. Choices not yet
 * copied by readControls are lost in a rebuild.
 */
#include "panel.h"

#include "globals.h"
#include "settings.h"

const char* titleText;

namespace {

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

// Controls of the movable rows have an orderedY function; the others keep their fixed y.
int32_t controlY(const PanelControl& control, int32_t displayOrder)
{
    return control.orderedY != nullptr ? control.orderedY(displayOrder) : control.y;
}

// The combo box style has no CBS_SORT, so entries stay in the order added. That order matters: the
// index is what the record holds.
void addEntry(HWND list, const char* text)
{
    SendMessageA(list, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
}

void fillList(HWND list, const PanelControl& control, int language)
{
    char text[4];
    switch (control.fill) {
    case fixedTexts:
        for (int32_t i = 0; i < control.texts[language].count; ++i)
            addEntry(list, control.texts[language].entries[i]);
        break;
    case memoryList:
        for (int32_t m = smallestMemoryMb; m <= largestMemoryMb; ++m) {
            memoryListText(m, text);
            addEntry(list, text);
        }
        break;
    case refreshList:
        // "auto" takes index 0, so rate k sits at index k + 1: a count of 4 gives auto, 60, 65,
        // 70, 75.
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
    const int language = languageIndex(WrapperSettings.language);
    titleText = titleTexts[language];

    for (const PanelControl& control : panelControls) {
        // The old control goes just before its successor comes, so there is
        // never a second instance of one.
        if (*control.handle != nullptr)
            DestroyWindow(*control.handle);
        const KindStyle& kind = kindStyles[control.kind];
        HWND window = CreateWindowExA(kind.extendedStyle, kind.className, control.label[language],
                                      kind.style, control.x[language], controlY(control, displayOrder),
                                      control.width[language], control.height, mainWindow, nullptr,
                                      nullptr, nullptr);
        *control.handle = window;
        // The control uses the font without owning it, so uiFont must outlive the controls.
        SendMessageA(window, WM_SETFONT, reinterpret_cast<WPARAM>(uiFont), TRUE);
        fillList(window, control, language);
    }

    SendMessageA(mainWindow, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(titleText));
}

void readControls()
{
    readFieldControls(&WrapperSettings);
    // Entry 0 stands for 8 MB, so index 92 is read as 100 MB.
    WrapperSettings.textureMemoryMb =
        static_cast<int32_t>(SendMessageA(memoryCombo, CB_GETCURSEL, 0, 0)) + smallestMemoryMb;
}

void applySettings()
{
    for (const PanelControl& control : panelControls) {
        HWND window = *control.handle;
        // Skips controls that stand for no field of the record and those not built yet.
        if (control.field == nullptr || window == nullptr)
            continue;
        const int32_t value = WrapperSettings.*control.field;
        if (control.kind == checkBox)
            SendMessageA(window, BM_SETCHECK, value != 0 ? BST_CHECKED : BST_UNCHECKED, 0);
        else
            // An index outside the list is passed on as it is and leaves no selection.
            SendMessageA(window, CB_SETCURSEL, static_cast<WPARAM>(value), 0);
    }
    // The limits are written back to the record too, so it matches the list: 4 becomes 8 MB at
    // index 0, 200 becomes 108 MB at index 100.
    if (WrapperSettings.textureMemoryMb < smallestMemoryMb)
        WrapperSettings.textureMemoryMb = smallestMemoryMb;
    if (WrapperSettings.textureMemoryMb > largestMemoryMb)
        WrapperSettings.textureMemoryMb = largestMemoryMb;
    if (memoryCombo != nullptr)
        SendMessageA(memoryCombo, CB_SETCURSEL, static_cast<WPARAM>(WrapperSettings.textureMemoryMb - smallestMemoryMb), 0);
}
