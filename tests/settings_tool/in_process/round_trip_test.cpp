// The real panel, writer and reader together, in-process: what a save writes
// from the controls is what the next start reads back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "main.h"
#include "panel.h"
#include "settings.h"

namespace {

std::string readSettingsFile()
{
    HANDLE file = CreateFileA("pixbridge.ini", GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return "<missing>";
    char buffer[1024];
    DWORD got = 0;
    ReadFile(file, buffer, sizeof buffer, &got, nullptr);
    CloseHandle(file);
    return std::string(buffer, got);
}

std::string lineValue(const std::string& text, const std::string& key)
{
    const size_t start = text.find("\n" + key);
    if (start == std::string::npos)
        return text.compare(0, key.size(), key) == 0 ? text.substr(key.size(), text.find("\r\n") - key.size())
                                                     : "<no line>";
    const size_t value = start + 1 + key.size();
    return text.substr(value, text.find("\r\n", value) - value);
}

int32_t WrapperSettings::*const allFields[] = {
    &WrapperSettings::textureMemoryMb, &WrapperSettings::palettedTexture, &WrapperSettings::centered,
    &WrapperSettings::resizableWindow, &WrapperSettings::refreshIndex, &WrapperSettings::desktopResolution,
    &WrapperSettings::fsaaIndex, &WrapperSettings::confineMouse, &WrapperSettings::sharedTexturePalette,
    &WrapperSettings::packedPixels, &WrapperSettings::windowed, &WrapperSettings::directXVideos,
    &WrapperSettings::textureVideos, &WrapperSettings::fixedGamma, &WrapperSettings::infoCorner,
    &WrapperSettings::displayOrder, &WrapperSettings::showFramerate, &WrapperSettings::clockStyle,
    &WrapperSettings::showTextureSizes, &WrapperSettings::language,
};

BOOL WINAPI report240HzMode(LPCSTR, DWORD index, DEVMODEA* mode)
{
    if (index > 0)
        return FALSE;
    mode->dmPelsWidth = 800;
    mode->dmPelsHeight = 600;
    mode->dmDisplayFrequency = 240;
    return TRUE;
}

struct WrapperSettings everythingOn()
{
    struct WrapperSettings values = {};
    values.textureMemoryMb = 108;
    for (int32_t WrapperSettings::*flag :
         {&WrapperSettings::palettedTexture, &WrapperSettings::centered, &WrapperSettings::resizableWindow,
          &WrapperSettings::desktopResolution, &WrapperSettings::confineMouse, &WrapperSettings::sharedTexturePalette,
          &WrapperSettings::packedPixels, &WrapperSettings::windowed, &WrapperSettings::directXVideos,
          &WrapperSettings::textureVideos, &WrapperSettings::fixedGamma, &WrapperSettings::showFramerate,
          &WrapperSettings::showTextureSizes})
        values.*flag = 1;
    values.refreshIndex = 29;
    values.fsaaIndex = 4;
    values.infoCorner = 4;
    values.displayOrder = 5;
    values.clockStyle = 3;
    values.language = 1;
    return values;
}

TEST(SaveAndLoad, WhatIsSavedComesBack)
{
    struct Case {
        const char* what;
        void (*change)(struct WrapperSettings& shown, struct WrapperSettings& expected);
        const char* key;      // a line worth looking at in the file, or null
        const char* written;
    };
    const Case cases[] = {
        {"everything on and at its highest", [](struct WrapperSettings&, struct WrapperSettings&) {}, nullptr,
         nullptr},
        {"everything off and at its lowest",
         [](struct WrapperSettings& shown, struct WrapperSettings& expected) {
             shown = {};
             shown.textureMemoryMb = 8;
             expected = shown;
         },
         "MEM:", "008"},
        {"a flag stored as 5 comes back as 1",
         [](struct WrapperSettings& shown, struct WrapperSettings&) { shown.windowed = 5; }, "WINDOWED:", "1"},
        {"200 Hz, the fastest rate a 240 Hz display is offered, comes back",
         [](struct WrapperSettings& shown, struct WrapperSettings& expected) {
             shown.refreshIndex = 29;
             expected.refreshIndex = 29;
         },
         "REFRESH:", "29"},
        {"a clock without list entry is written as / and read as 0",
         [](struct WrapperSettings& shown, struct WrapperSettings& expected) {
             shown.clockStyle = 5;
             expected.clockStyle = 0;
         },
         "UHRZEIT:", "/"},
        {"a language of 7 stays 7",
         [](struct WrapperSettings& shown, struct WrapperSettings& expected) {
             shown.language = 7;
             expected.language = 7;
         },
         "SPRACHE:", "7"},
        {"memory below the list is shown and saved as 8",
         [](struct WrapperSettings& shown, struct WrapperSettings& expected) {
             shown.textureMemoryMb = 3;
             expected.textureMemoryMb = 8;
         },
         "MEM:", "008"},
    };

    char temp[MAX_PATH] = {};
    GetTempPathA(MAX_PATH, temp);
    const std::string folder = std::string(temp) + "pixbridge-roundtrip-" + std::to_string(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr));
    char previous[MAX_PATH] = {};
    GetCurrentDirectoryA(MAX_PATH, previous);
    SetCurrentDirectoryA(folder.c_str());
    // A display whose 800 x 600 mode reaches 240 Hz: the refresh list is
    // as long as it gets.
    enumDisplayModes = report240HzMode;
    refreshRateCount = 1;
    probeRefreshRates();
    enumDisplayModes = EnumDisplaySettingsA;
    uiFont = CreateFontA(16, 7, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                         CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "TAHOMA");
    mainWindow = CreateWindowExA(0, "STATIC", "round trip", WS_OVERLAPPED, 0, 0, 640, 370, nullptr, nullptr,
                                 nullptr, nullptr);

    for (const Case& c : cases) {
        struct WrapperSettings shown = everythingOn();
        struct WrapperSettings expected = everythingOn();
        c.change(shown, expected);
        WrapperSettings = shown;
        buildControls();
        applySettings();

        saveSettings();
        const std::string saved = readSettingsFile();
        WrapperSettings = {};
        loadSettings();

        EXPECT_EQ(297u, saved.size()) << c.what;
        if (c.key != nullptr) {
            EXPECT_EQ(c.written, lineValue(saved, c.key)) << c.what;
        }
        for (size_t field = 0; field < sizeof allFields / sizeof allFields[0]; ++field)
            EXPECT_EQ(expected.*allFields[field], WrapperSettings.*allFields[field]) << c.what << ", field " << field;
    }

    DestroyWindow(mainWindow);
    mainWindow = nullptr;
    DeleteObject(uiFont);
    uiFont = nullptr;
    DeleteFileA("pixbridge.ini");
    SetCurrentDirectoryA(previous);
    RemoveDirectoryA(folder.c_str());
}

}  // namespace
