/*
 * Defines the panel's control handles and the table that ties each one to its geometry, its texts
 * in two languages and its settings field. Reading the panel back is one walk over that table:
 * each row with a field has its control queried through the handle, and the result lands in the
 * record through the member pointer. A new setting of the check box or list kind therefore needs a
 * row here, not code of its own in the read.
 */
#include "controls.h"

// All handles start null. The table below and the focus chain hold their addresses, not their
// values, so both see a handle as soon as it is stored.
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

// The size is fixed at 22: one row more does not compile, but one row less leaves a zeroed entry
// with a null handle pointer. Pairs are German first, so orderButton stands at x 150 in German and
// 140 in English. Rows with a row function carry y 0, as their place comes from the display order.
// For the lists, the height includes the opened drop-down part. A hex escape in a label takes in
// every hex digit after it, so a letter from a to f there would need a split literal.
const PanelControl panelControls[22] = {
    {&infoCornerCombo, dropDownList, {5, 5}, nullptr, 32, {110, 110}, 200, {"", ""}, fixedTexts, infoCornerTexts, &WrapperSettings::infoCorner},
    {&orderButton, pushButton, {150, 140}, nullptr, 5, {110, 110}, 20, {"Reihenfolge", "Sequence"}, noList, nullptr, nullptr},
    {&framerateCheck, checkBox, {120, 120}, framerateRowY, 0, {150, 150}, 20, {"Framerate", "Framerate"}, noList, nullptr, &WrapperSettings::showFramerate},
    {&clockCombo, dropDownList, {25, 25}, clockListY, 0, {110, 110}, 200, {"", ""}, fixedTexts, clockTexts, &WrapperSettings::clockStyle},
    {&textureSizesCheck, checkBox, {120, 120}, textureSizesRowY, 0, {150, 150}, 20, {"Texturmasse", "Texturemass"}, noList, nullptr, &WrapperSettings::showTextureSizes},
    {&memoryCombo, dropDownList, {305, 305}, nullptr, 32, {50, 50}, 200, {"", ""}, memoryList, nullptr, nullptr},
    {&palettedTextureCheck, checkBox, {340, 340}, nullptr, 65, {235, 235}, 20, {"GL_EXT_paletted_texture", "GL_EXT_paletted_texture"}, noList, nullptr, &WrapperSettings::palettedTexture},
    {&sharedPaletteCheck, checkBox, {340, 340}, nullptr, 95, {235, 235}, 20, {"GL_EXT_shared_texture_palette", "GL_EXT_shared_texture_palette"}, noList, nullptr, &WrapperSettings::sharedTexturePalette},
    {&packedPixelsCheck, checkBox, {340, 340}, nullptr, 125, {235, 235}, 20, {"GL_EXT_packed_pixels", "GL_EXT_packed_pixels"}, noList, nullptr, &WrapperSettings::packedPixels},
    {&directXVideosCheck, checkBox, {340, 340}, nullptr, 155, {205, 205}, 20, {"DirectX f\xFCr Videos", "DirectX for videos"}, noList, nullptr, &WrapperSettings::directXVideos},
    {&textureVideosCheck, checkBox, {340, 340}, nullptr, 185, {205, 205}, 20, {"Textur f\xFCr Videos", "Texture for videos"}, noList, nullptr, &WrapperSettings::textureVideos},
    {&fixedGammaCheck, checkBox, {340, 340}, nullptr, 215, {155, 155}, 20, {"Feste Gamma-Tabelle", "Fixed gamma-table"}, noList, nullptr, &WrapperSettings::fixedGamma},
    {&refreshCombo, dropDownList, {302, 302}, nullptr, 242, {53, 53}, 200, {"", ""}, refreshList, nullptr, &WrapperSettings::refreshIndex},
    {&windowedCheck, checkBox, {5, 5}, nullptr, 175, {115, 115}, 20, {"Fenstermodus", "Window-mode"}, noList, nullptr, &WrapperSettings::windowed},
    {&centeredCheck, checkBox, {150, 150}, nullptr, 175, {115, 115}, 20, {"Zentriert", "Centred"}, noList, nullptr, &WrapperSettings::centered},
    {&confineMouseCheck, checkBox, {5, 5}, nullptr, 205, {140, 140}, 20, {"Maus begrenzen", "Captured mouse"}, noList, nullptr, &WrapperSettings::confineMouse},
    {&resizableCheck, checkBox, {150, 150}, nullptr, 205, {130, 145}, 20, {"Fenster variabel", "Window adjustable"}, noList, nullptr, &WrapperSettings::resizableWindow},
    {&desktopResCheck, checkBox, {5, 5}, nullptr, 235, {140, 140}, 20, {"Desktopaufl\xF6sung", "Desktopresolution"}, noList, nullptr, &WrapperSettings::desktopResolution},
    {&fsaaCombo, dropDownList, {5, 5}, nullptr, 262, {55, 55}, 100, {"", ""}, fixedTexts, fsaaTexts, &WrapperSettings::fsaaIndex},
    {&languageButton, pushButton, {30, 30}, nullptr, 315, {150, 150}, 20, {"Deutsch/English", "English/Deutsch"}, noList, nullptr, nullptr},
    {&saveButton, pushButton, {300, 300}, nullptr, 315, {150, 150}, 20, {"Speichern", "Save"}, noList, nullptr, nullptr},
    {&quitButton, pushButtonNoTabStop, {470, 470}, nullptr, 315, {150, 150}, 20, {"Beenden", "Quit"}, noList, nullptr, nullptr},
};

namespace {

// Expects a check box or a list: every other kind falls through to the list query, which a button
// cannot answer. The buttons stay out because their rows have no field.
int32_t controlValue(const PanelControl& control)
{
    // A check state other than BST_CHECKED counts as 0, so a flag field only ever gets 0 or 1.
    if (control.kind == checkBox)
        return SendMessageA(*control.handle, BM_GETCHECK, 0, 0) == BST_CHECKED ? 1 : 0;
    return static_cast<int32_t>(SendMessageA(*control.handle, CB_GETCURSEL, 0, 0));
}

}  // namespace

// The handles must belong to existing controls by now. Fields without a row of their own, such as
// textureMemoryMb, keep what *values held before, so the caller has to set them separately.
void readFieldControls(struct WrapperSettings* values)
{
    for (const PanelControl& control : panelControls) {
        // The member pointer picks the target: with the third entry of infoCornerCombo selected,
        // infoCorner becomes 2.
        if (control.field != nullptr)
            values->*control.field = controlValue(control);
    }
}
