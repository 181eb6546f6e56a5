// The control panel: 22 child controls of mainWindow, built in the current
// language and row order, and copied to and from WrapperSettings.
#pragma once

#include <windows.h>

#include "panel_layout.h"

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

// Title of the current language; set by every build.
extern const char* titleText;

void buildControls();
void readControls();
void applySettings();
