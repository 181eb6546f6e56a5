// The control handles of the panel, one per child control of mainWindow, and
// beside them which record field each value-showing control shows.
#pragma once

#include <windows.h>

#include <cstdint>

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

// A check box shows a flag as checked or not; a list's selection index is
// the field itself.
enum FieldControlKind { checkBoxControl, listControl };

struct FieldControl {
    HWND* control;
    FieldControlKind kind;
    int32_t WrapperSettings::*field;
};

// Every control whose state is a record field, check boxes first. The
// memory list is not here: its selection is the field less 8, and the
// writer takes the field from the record.
extern const FieldControl fieldControls[17];

// What a control shows: 1 for a checked box, else 0; a list's selection
// index, -1 when it has none.
int32_t controlValue(const FieldControl& shown);
