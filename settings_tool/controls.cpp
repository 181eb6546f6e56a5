#include "controls.h"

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

const FieldControl fieldControls[17] = {
    {&palettedTextureCheck, checkBoxControl, &WrapperSettings::palettedTexture},
    {&sharedPaletteCheck, checkBoxControl, &WrapperSettings::sharedTexturePalette},
    {&fixedGammaCheck, checkBoxControl, &WrapperSettings::fixedGamma},
    {&directXVideosCheck, checkBoxControl, &WrapperSettings::directXVideos},
    {&textureVideosCheck, checkBoxControl, &WrapperSettings::textureVideos},
    {&packedPixelsCheck, checkBoxControl, &WrapperSettings::packedPixels},
    {&textureSizesCheck, checkBoxControl, &WrapperSettings::showTextureSizes},
    {&windowedCheck, checkBoxControl, &WrapperSettings::windowed},
    {&confineMouseCheck, checkBoxControl, &WrapperSettings::confineMouse},
    {&framerateCheck, checkBoxControl, &WrapperSettings::showFramerate},
    {&centeredCheck, checkBoxControl, &WrapperSettings::centered},
    {&desktopResCheck, checkBoxControl, &WrapperSettings::desktopResolution},
    {&resizableCheck, checkBoxControl, &WrapperSettings::resizableWindow},
    {&fsaaCombo, listControl, &WrapperSettings::fsaaIndex},
    {&refreshCombo, listControl, &WrapperSettings::refreshIndex},
    {&clockCombo, listControl, &WrapperSettings::clockStyle},
    {&infoCornerCombo, listControl, &WrapperSettings::infoCorner},
};

int32_t controlValue(const FieldControl& shown)
{
    if (shown.kind == checkBoxControl)
        return SendMessageA(*shown.control, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    return static_cast<int32_t>(SendMessageA(*shown.control, CB_GETCURSEL, 0, 0));
}
