// Link-time stand-ins for the program-wide state that the start-up code and
// the panel own, so that the window procedure and the writer can be tested
// on their own with controls and windows that a test creates.
#include "main.h"
#include "panel.h"

HWND mainWindow;
HFONT uiFont;
HBRUSH faceBrush;
int32_t refreshRateCount = 1;
int32_t quitRequested;

HWND infoCornerCombo;
HWND orderButton;
HWND framerateCheck;
HWND clockCombo;
HWND textureSizesCheck;
HWND memoryCombo;
HWND palettedTextureCheck;
HWND sharedPaletteCheck;
HWND packedPixelsCheck;
HWND directXVideosCheck;
HWND textureVideosCheck;
HWND fixedGammaCheck;
HWND refreshCombo;
HWND windowedCheck;
HWND centeredCheck;
HWND confineMouseCheck;
HWND resizableCheck;
HWND desktopResCheck;
HWND fsaaCombo;
HWND languageButton;
HWND saveButton;
HWND quitButton;
const char* titleText;
