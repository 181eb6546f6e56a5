// The control handles of the panel, one per child control of mainWindow,
// and the one table of the controls: how each is built and which record
// field it shows.
#pragma once

#include <windows.h>

#include <cstdint>

#include "panel_layout.h"
#include "settings.h"

extern HWND infoCornerCombo;
extern HWND orderButton;
extern HWND framerateCheck;
extern HWND clockCombo;
extern HWND textureSizesCheck;
extern HWND memoryCombo;
extern HWND palettedTextureCheck;
extern HWND sharedPaletteCheck;
extern HWND packedPixelsCheck;
extern HWND directXVideosCheck;
extern HWND textureVideosCheck;
extern HWND fixedGammaCheck;
extern HWND refreshCombo;
extern HWND windowedCheck;
extern HWND centeredCheck;
extern HWND confineMouseCheck;
extern HWND resizableCheck;
extern HWND desktopResCheck;
extern HWND fsaaCombo;
extern HWND languageButton;
extern HWND saveButton;
extern HWND quitButton;

enum ControlKind { checkBox, dropDownList, pushButton, pushButtonNoTabStop };

enum ListFill { noList, fixedTexts, memoryList, refreshList };

struct PanelControl {
    HWND* handle;
    ControlKind kind;
    int32_t x[2];  // [0] German, [1] English
    // The y of an ordered row for a displayOrder; null for a control that
    // stands at y.
    int32_t (*orderedY)(int32_t displayOrder);
    int32_t y;
    int32_t width[2];
    int32_t height;
    const char* label[2];
    ListFill fill;
    const ListTexts* texts;  // both languages, for fixedTexts
    // The field that a check box's flag or a list's selection index is.
    // Null for the buttons, and for the memory list: its selection index is
    // textureMemoryMb less smallestMemoryMb.
    int32_t WrapperSettings::*field;
};

// In creation order; this is also the order of the main window's children.
extern const PanelControl panelControls[22];

// Copies into *values the field of every control that has one: 1 for a
// checked box, else 0; a list's selection index, -1 when it has none.
void readFieldControls(struct WrapperSettings* values);
