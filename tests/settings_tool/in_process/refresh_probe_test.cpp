// probeRefreshRates over display modes of the test's choosing, and the
// refresh list it leads to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "globals.h"
#include "main.h"
#include "panel.h"
#include "program_controls.h"
#include "settings.h"
#include "test_main_window.h"
#include "window_proc.h"

namespace {

struct Mode {
    DWORD width;
    DWORD height;
    DWORD frequency;
};

// Global because the enumeration callback has no parameter for the caller's data. probe() replaces
// the whole list for each case.
std::vector<Mode> reportedModes;

// Has the signature of EnumDisplaySettingsA, so it can stand in for it through enumDisplayModes.
BOOL WINAPI reportModes(LPCSTR device, DWORD index, DEVMODEA* mode)
{
    // FALSE ends the enumeration, at once for an empty list. A named device is refused too, so the
    // modes are seen only if the probe asks for the default display.
    if (device != nullptr || index >= reportedModes.size())
        return FALSE;
    mode->dmPelsWidth = reportedModes[index].width;
    mode->dmPelsHeight = reportedModes[index].height;
    mode->dmDisplayFrequency = reportedModes[index].frequency;
    mode->dmBitsPerPel = 32;
    mode->dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_DISPLAYFREQUENCY | DM_BITSPERPEL;
    return TRUE;
}

class RefreshProbeTest : public ::testing::Test {
protected:
    void SetUp() override { enumDisplayModes = reportModes; }
    // The pointer is global to the process, so the real function must be back before other tests
    // use it.
    void TearDown() override { enumDisplayModes = EnumDisplaySettingsA; }

    int32_t probe(const std::vector<Mode>& modes)
    {
        reportedModes = modes;
        // The probe leaves the count alone when no mode fits, so without this reset the result of
        // the case before would show through.
        refreshRateCount = 1;
        probeRefreshRates();
        return refreshRateCount;
    }
};

TEST_F(RefreshProbeTest, CountsFromThe800x600Modes)
{
    struct ProbeCase {
        const char* what;
        std::vector<Mode> modes;
        int32_t count;
    };
    // The expected count is the number of 5 Hz steps above 55, rounded up and kept between 0 and
    // 29: 75 gives 4, 72 also gives 4, and 200 gives 29. Only modes of exactly 800 x 600 with a
    // frequency above 1 take part, and the last of them decides, so falling rates that end at 60
    // give 1.
    const ProbeCase cases[] = {
        {"no mode at all", {}, 1},
        {"no 800 x 600 mode", {{640, 480, 85}, {1024, 768, 100}, {800, 601, 120}, {801, 600, 120}}, 1},
        {"60 Hz", {{800, 600, 60}}, 1},
        {"72 Hz", {{800, 600, 72}}, 4},
        {"75 Hz", {{800, 600, 75}}, 4},
        {"85 Hz", {{800, 600, 85}}, 6},
        {"100 Hz", {{800, 600, 100}}, 9},
        {"120 Hz", {{800, 600, 120}}, 13},
        {"200 Hz", {{800, 600, 200}}, 29},
        {"rising rates", {{800, 600, 60}, {800, 600, 72}, {800, 600, 75}, {800, 600, 85}}, 6},
        {"falling rates", {{800, 600, 85}, {800, 600, 75}, {800, 600, 72}, {800, 600, 60}}, 1},
        {"other sizes between them", {{800, 600, 100}, {1024, 768, 60}, {640, 480, 60}}, 9},
        {"hardware defaults 0 and 1 are passed over", {{800, 600, 120}, {800, 600, 0}, {800, 600, 1}}, 13},
        {"a 2 Hz mode leaves auto alone", {{800, 600, 2}}, 0},
        {"a 40 Hz mode leaves auto alone", {{800, 600, 40}}, 0},
        {"a 50 Hz mode leaves auto alone", {{800, 600, 50}}, 0},
        {"a 51 Hz mode leaves auto alone", {{800, 600, 51}}, 0},
        {"a 53 Hz mode leaves auto alone", {{800, 600, 53}}, 0},
        {"a 55 Hz mode leaves auto alone", {{800, 600, 55}}, 0},
        {"1 Hz after the count became 0", {{800, 600, 40}, {800, 600, 1}}, 0},
        {"0 Hz after the count became 0", {{800, 600, 51}, {800, 600, 0}}, 0},
        {"201 Hz stops at 200 Hz", {{800, 600, 201}}, 29},
        {"240 Hz, then 60 Hz: the last decides", {{800, 600, 240}, {800, 600, 60}}, 1},
        {"the largest frequency stops at 200 Hz", {{800, 600, 0xFFFFFFFFu}}, 29},
        {"240 Hz stops at 200 Hz, the highest rate the file keeps", {{800, 600, 240}}, 29},
        {"5000 Hz stops at 200 Hz", {{800, 600, 5000}}, 29},
    };
    for (const ProbeCase& c : cases)
        EXPECT_EQ(probe(c.modes), c.count) << c.what;
}

// The real enumeration stops; under a virtual display it reports no 800 x 600.
TEST_F(RefreshProbeTest, TheRealEnumerationEnds)
{
    // Replaces the function SetUp put in. The result depends on the machine, so only its limits
    // are checked.
    enumDisplayModes = EnumDisplaySettingsA;
    refreshRateCount = 1;
    probeRefreshRates();
    EXPECT_GE(refreshRateCount, 0);
    EXPECT_LE(refreshRateCount, 29);
}

TEST_F(RefreshProbeTest, TheRefreshListEndsAtTheProbedRate)
{
    // The fixture makes no window, so this test creates its own for buildControls and destroys it
    // at the end.
    mainWindow = createTestMainWindow();
    ASSERT_NE(mainWindow, nullptr);
    setDefaultSettings(&WrapperSettings);

    struct ListCase {
        const char* what;
        std::vector<Mode> modes;
        std::vector<std::string> entries;
    };
    // The list holds "auto" plus one entry for each counted rate: 100 Hz counts 9 and gives 10
    // entries, and 52 Hz counts 0 and leaves "auto" alone.
    const ListCase cases[] = {
        {"60 Hz", {{800, 600, 60}}, {"auto", " 60"}},
        {"100 Hz", {{800, 600, 100}}, {"auto", " 60", " 65", " 70", " 75", " 80", " 85", " 90", " 95", "100"}},
        {"52 Hz", {{800, 600, 52}}, {"auto"}},
    };
    for (const ListCase& c : cases) {
        // Must come before buildControls, which fills the list from the count at that moment.
        probe(c.modes);
        buildControls();
        EXPECT_EQ(listEntries(refreshCombo), c.entries) << c.what;
    }

    probe({{800, 600, 240}});
    buildControls();
    const std::vector<std::string> longest = listEntries(refreshCombo);
    // A count of 29 plus "auto" makes 30 entries, and the last is 55 + 29 x 5 = 200.
    ASSERT_EQ(longest.size(), 30u);
    EXPECT_EQ(longest.back(), "200");

    DestroyWindow(mainWindow);
    mainWindow = nullptr;
}

}  // namespace
