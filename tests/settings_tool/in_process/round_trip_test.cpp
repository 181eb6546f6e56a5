// The real panel, writer and reader together, in-process: what a save writes
// from the controls is what the next start reads back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "globals.h"
#include "main.h"
#include "panel.h"
#include "settings.h"
#include "settings_file.h"
#include "settings_lines.h"
#include "settings_writer.h"
#include "test_files.h"
#include "test_folders.h"

namespace {

// Lets the test compare field by field and name a mismatch by its position here: field 0 is
// textureMemoryMb and field 10 is windowed. A field not listed here is not compared.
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
    // There is one mode, at index 0; the next call ends the enumeration.
    if (index > 0)
        return FALSE;
    mode->dmPelsWidth = 800;
    mode->dmPelsHeight = 600;
    mode->dmDisplayFrequency = 240;
    return TRUE;
}

// Each number is the highest its list or range offers, and each flag is 1. The test cases start
// from these values and change only what they are about.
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
    // Selectable only because SetUp probed a 240 Hz mode. In a shorter list it would select
    // nothing and be read back as -1.
    values.refreshIndex = 29;
    values.fsaaIndex = 4;
    values.infoCorner = 4;
    values.displayOrder = 5;
    values.clockStyle = 3;
    values.language = 1;
    return values;
}

// The real panel on a hidden window in a fresh working folder, with a
// refresh list as long as it gets: the display's 800 x 600 mode reaches
// 240 Hz.
class SaveAndLoad : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saving and loading use pixbridge.ini in the current folder, so a new folder keeps the
        // test away from other settings files.
        ASSERT_TRUE(enterNewFolder(&working, "pixbridge-roundtrip-"));
        enumDisplayModes = report240HzMode;
        refreshRateCount = 1;
        probeRefreshRates();
        enumDisplayModes = EnumDisplaySettingsA;
        uiFont = CreateFontA(16, 7, 0, 0, 700, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_TT_PRECIS,
                             CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH, "TAHOMA");
        // Never shown; it only has to be the parent of the controls.
        mainWindow = CreateWindowExA(0, "STATIC", "round trip", WS_OVERLAPPED, 0, 0, 640, 370, nullptr, nullptr,
                                     nullptr, nullptr);
    }

    void TearDown() override
    {
        enumDisplayModes = EnumDisplaySettingsA;
        DestroyWindow(mainWindow);
        mainWindow = nullptr;
        DeleteObject(uiFont);
        uiFont = nullptr;
        leaveFolder(&working);
    }

    WorkingFolder working;
};

TEST_F(SaveAndLoad, WhatIsSavedComesBack)
{
    struct Case {
        const char* what;
        // Receives both copies, so a case can say separately what goes in and what must come back.
        // The lambdas capture nothing, which is why they convert to a plain function pointer.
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
             // With the 0 from the line above, memory would be raised to 8 on the way and not
             // match. 8 is the lowest value that comes back unchanged.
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
             // The list ends at 3, so 5 selects nothing and is read from the control as -1. The
             // character one below '0' is '/', which is what the file then holds.
             shown.clockStyle = 5;
             expected.clockStyle = 0;
         },
         "UHRZEIT:", "/"},
        {"a language of 7 stays 7",
         [](struct WrapperSettings& shown, struct WrapperSettings& expected) {
             // No control holds the language, so the number passes through unchanged even though
             // the panel shows English for it.
             shown.language = 7;
             expected.language = 7;
         },
         "SPRACHE:", "7"},
        {"memory below the list is shown and saved as 8",
         [](struct WrapperSettings& shown, struct WrapperSettings& expected) {
             // applySettings raises the 3 to 8 before the save, so the file already holds the
             // narrowed value.
             shown.textureMemoryMb = 3;
             expected.textureMemoryMb = 8;
         },
         "MEM:", "008"},
    };

    for (const Case& c : cases) {
        struct WrapperSettings shown = everythingOn();
        struct WrapperSettings expected = everythingOn();
        c.change(shown, expected);
        // The values must be in the global before the build, for language and display order, and
        // again for applySettings, which puts the rest into the controls that the save reads.
        WrapperSettings = shown;
        buildControls();
        applySettings();

        saveSettings();
        const std::string saved = fileBytes("pixbridge.ini");
        // Wiped so that a field the reader skips shows up as 0 instead of keeping its saved value.
        WrapperSettings = {};
        loadSettings();

        // The length is the same for every case because values have a fixed width: memory is
        // written as 008 or 108. It also shows that each save replaces the file of the case before
        // instead of adding to it.
        EXPECT_EQ(297u, saved.size()) << c.what;
        if (c.key != nullptr) {
            EXPECT_EQ(c.written, lineValue(saved, c.key)) << c.what;
        }
        for (size_t field = 0; field < sizeof allFields / sizeof allFields[0]; ++field)
            EXPECT_EQ(expected.*allFields[field], WrapperSettings.*allFields[field]) << c.what << ", field " << field;
    }
}

}  // namespace
