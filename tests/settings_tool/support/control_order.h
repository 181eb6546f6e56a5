// The settings tool's 22 controls in the order it creates them, which is also
// the z-order of the main window's children, with the labels the player
// reads. Shared by the tests that build the panel in-process and those that
// drive the built program; portable.
#pragma once

#include "tool_version.h"

enum ControlIndex {
    infoCorner, order, framerate, clockList, textureSizes, memory, palettedTexture, sharedPalette, packedPixels,
    directXVideos, textureVideos, fixedGamma, refresh, windowed, centered, confineMouse, resizable, desktopRes,
    fsaa, language, save, quit, controlCount
};

enum LookKind { checkBoxKind, listKind, buttonKind, buttonWithoutTabStopKind };

struct ControlLook {
    const char* name;
    LookKind kind;
    const char* label[2];  // German, English; a list has none
};

inline const ControlLook controlLooks[controlCount] = {
    {"infoCornerCombo", listKind, {"", ""}},
    {"orderButton", buttonKind, {"Reihenfolge", "Sequence"}},
    {"framerateCheck", checkBoxKind, {"Framerate", "Framerate"}},
    {"clockCombo", listKind, {"", ""}},
    {"textureSizesCheck", checkBoxKind, {"Texturmasse", "Texturemass"}},
    {"memoryCombo", listKind, {"", ""}},
    {"palettedTextureCheck", checkBoxKind, {"GL_EXT_paletted_texture", "GL_EXT_paletted_texture"}},
    {"sharedPaletteCheck", checkBoxKind, {"GL_EXT_shared_texture_palette", "GL_EXT_shared_texture_palette"}},
    {"packedPixelsCheck", checkBoxKind, {"GL_EXT_packed_pixels", "GL_EXT_packed_pixels"}},
    {"directXVideosCheck", checkBoxKind, {"DirectX f\xFCr Videos", "DirectX for videos"}},
    {"textureVideosCheck", checkBoxKind, {"Textur f\xFCr Videos", "Texture for videos"}},
    {"fixedGammaCheck", checkBoxKind, {"Feste Gamma-Tabelle", "Fixed gamma-table"}},
    {"refreshCombo", listKind, {"", ""}},
    {"windowedCheck", checkBoxKind, {"Fenstermodus", "Window-mode"}},
    {"centeredCheck", checkBoxKind, {"Zentriert", "Centred"}},
    {"confineMouseCheck", checkBoxKind, {"Maus begrenzen", "Captured mouse"}},
    {"resizableCheck", checkBoxKind, {"Fenster variabel", "Window adjustable"}},
    {"desktopResCheck", checkBoxKind, {"Desktopaufl\xF6sung", "Desktopresolution"}},
    {"fsaaCombo", listKind, {"", ""}},
    {"languageButton", buttonKind, {"Deutsch/English", "English/Deutsch"}},
    {"saveButton", buttonKind, {"Speichern", "Save"}},
    {"quitButton", buttonWithoutTabStopKind, {"Beenden", "Quit"}},
};

// The main window's title in each language, around the tool's version.
inline const char* const toolTitles[2] = {
    "Glide3-zu-OpenGL - Initialisierung     (Version" TOOL_VERSION_NAME "(" TOOL_VERSION_STAGE "))",
    "Glide3-to-OpenGL - initialization     (version" TOOL_VERSION_NAME "(" TOOL_VERSION_STAGE "))",
};

// The four framed areas that the window procedure paints around the
// controls, each with the controls it holds. A negative coordinate counts
// back from the client area's right or bottom; frameCoordinate resolves it.
struct FramedArea {
    const char* what;
    ControlIndex first;
    ControlIndex last;
    int left, top, right, bottom;
};

inline const FramedArea framedAreas[4] = {
    {"screen-infos group", infoCorner, textureSizes, 0, 0, 297, 135},
    {"initialization group", memory, refresh, 300, 0, -1, -43},
    {"extras group", windowed, fsaa, 0, 138, 297, -43},
    {"button strip", language, quit, 0, -40, -1, -1},
};

inline int frameCoordinate(int coordinate, int end)
{
    return coordinate < 0 ? end + coordinate : coordinate;
}

// The three info rows that ANZEIGEFOLGE orders, top to bottom for each of
// its values 0..5, and the y of the top, middle and bottom row. The clock
// list sits 3 pixels above its row.
enum InfoRow { framerateRow, clockRow, textureSizesRow };

inline const InfoRow rowsTopToBottom[6][3] = {
    {framerateRow, clockRow, textureSizesRow}, {framerateRow, textureSizesRow, clockRow},
    {textureSizesRow, clockRow, framerateRow}, {textureSizesRow, framerateRow, clockRow},
    {clockRow, textureSizesRow, framerateRow}, {clockRow, framerateRow, textureSizesRow},
};

inline const int rowTops[3] = {60, 85, 110};

inline int rowTop(int displayOrder, InfoRow row)
{
    for (int place = 0; place < 3; ++place) {
        if (rowsTopToBottom[displayOrder][place] == row)
            return rowTops[place];
    }
    return -1;
}
