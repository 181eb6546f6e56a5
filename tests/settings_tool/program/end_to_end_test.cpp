// The built settings tool end to end: started in its own folder, driven from
// outside like a player would, its file and its window read back.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control_order.h"
#include "default_file.h"
#include "file_holder.h"
#include "panel_picture.h"
#include "pixels.h"
#include "program_boxes.h"
#include "program_controls.h"
#include "program_driver.h"
#include "program_input.h"
#include "settings_lines.h"
#include "tool_test.h"

namespace {

const ControlIndex checkBoxes[] = {
    framerate, textureSizes, palettedTexture, sharedPalette, packedPixels, directXVideos, textureVideos,
    fixedGamma, windowed, centered, confineMouse, resizable, desktopRes,
};
const ControlIndex lists[] = {infoCorner, clockList, memory, refresh, fsaa};

// A file that sets every control away from its default.
const std::string unusualFile =
    "MEM:064\r\nGL_EXT_paletted_texture:0\r\nZENTRIERT:1\r\nVERSTELLBAR:1\r\nREFRESH:01\r\n"
    "DESKTOPRES:1\r\nFSAA:6\r\nMAUSGRENZEN:1\r\nGL_EXT_shared_texture_palette:0\r\n"
    "GL_EXT_packed_pixels:0\r\nWINDOWED:1\r\nDIRECTXVIDEOS:1\r\nTEXTURVIDEOS:0\r\nFESTESGAMMA:1\r\n"
    "FPS:3\r\nANZEIGEFOLGE:0\r\nFRAMERATE:0\r\nUHRZEIT:2\r\nSTATS:1\r\nSPRACHE:0\r\n";

// Check states and selections of every control that shows a value.
struct PanelState {
    int checks[controlCount];
    int selections[controlCount];
};

// The tool started in its own folder and ended in TearDown. Its controls are
// listed afresh after every press that rebuilds them.
class EndToEnd : public ToolTest {
protected:
    void TearDown() override
    {
        letGoOfFile(&holder);
        // A second window shares the first one's folder, which the first
        // one's end removes.
        second.folder[0] = '\0';
        endProgram(&second);
        ToolTest::TearDown();
    }

    void relist()
    {
        controls = listChildControls(program.window);
        ASSERT_EQ(static_cast<size_t>(controlCount), controls.size());
    }

    // A user's pick in a list: the new selection and the notification that
    // the list sends its parent for it.
    void pick(ControlIndex list, int index)
    {
        HWND handle = control(list);
        SendMessageA(handle, CB_SETCURSEL, index, 0);
        SendMessageA(program.window, WM_COMMAND, MAKEWPARAM(0, CBN_SELCHANGE), reinterpret_cast<LPARAM>(handle));
        ASSERT_TRUE(settle(&program));
    }

    void press(ControlIndex button)
    {
        ASSERT_TRUE(pressButton(&program, control(button)));
        if (button == order || button == language)
            relist();
    }

    std::string savedFile() const
    {
        std::string bytes;
        if (!readProgramFile(&program, "pixbridge.ini", &bytes))
            return "<missing>";
        return bytes;
    }

    // Quits through the quit button and starts again in the same folder.
    void restart()
    {
        press(quit);
        DWORD exitCode = 99;
        ASSERT_TRUE(waitForExit(&program, 10000, &exitCode));
        CloseHandle(program.process.hProcess);
        CloseHandle(program.process.hThread);
        program.process = {};
        ASSERT_TRUE(startProgram(&program, SW_SHOWNORMAL));
        relist();
    }

    PanelState panelState() const
    {
        PanelState state = {};
        for (ControlIndex box : checkBoxes)
            state.checks[box] = checkState(control(box));
        for (ControlIndex list : lists)
            state.selections[list] = listSelection(control(list));
        return state;
    }

    DrivenProgram second = {};  // a second window of the tool on the same folder
    FileHolder holder = {nullptr, nullptr};  // another program holding a file of the tool's folder
};

void expectSameState(const PanelState& expected, const PanelState& actual, const char* when)
{
    for (ControlIndex box : checkBoxes)
        EXPECT_EQ(expected.checks[box], actual.checks[box]) << "check box " << box << " " << when;
    for (ControlIndex list : lists)
        EXPECT_EQ(expected.selections[list], actual.selections[list]) << "list " << list << " " << when;
}

// The client area as the screen shows it at one moment.
Pixels screenPixels(HWND window, int32_t right, int32_t bottom)
{
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    return captureScreen({origin.x, origin.y, origin.x + right, origin.y + bottom});
}

// The client area as it is on the screen once the program has painted it.
// The redraw paints at once; the program hands the picture to the display
// when it next waits for messages, which settling makes sure of. The display
// shows it in its own time, so the picture counts once two captures in a row
// agree (or after 10 s, and the checks then see the last one).
Pixels captureClient(const DrivenProgram* program, int32_t* right, int32_t* bottom)
{
    const HWND window = program->window;
    SetForegroundWindow(window);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    EXPECT_TRUE(settle(program)) << "the program does not answer";
    RECT client = {};
    GetClientRect(window, &client);
    *right = client.right;
    *bottom = client.bottom;
    Pixels last = screenPixels(window, client.right, client.bottom);
    const DWORD start = GetTickCount();
    while (GetTickCount() - start < 10000) {
        Sleep(50);
        Pixels now = screenPixels(window, client.right, client.bottom);
        if (now.bgr == last.bgr)
            break;
        last = now;
    }
    return last;
}

TEST_F(EndToEnd, AStartWithoutAFileAndASaveWriteTheDefaultFile)
{
    ASSERT_NO_FATAL_FAILURE(launch(nullptr));
    press(save);
    EXPECT_EQ(defaultSettingsFile, savedFile());
}

TEST_F(EndToEnd, ChoicesAreSavedAndComeBackAtTheNextStart)
{
    ASSERT_NO_FATAL_FAILURE(launch(nullptr));
    press(windowed);
    pick(fsaa, 2);
    press(save);

    std::string expected = defaultSettingsFile;
    expected.replace(expected.find("WINDOWED:0"), 10, "WINDOWED:1");
    expected.replace(expected.find("FSAA:0"), 6, "FSAA:4");
    EXPECT_EQ(expected, savedFile());

    restart();
    EXPECT_EQ(BST_CHECKED, checkState(control(windowed)));
    EXPECT_EQ(2, listSelection(control(fsaa)));
    EXPECT_EQ("4x", windowText(control(fsaa)));
}

// The file with one line's value replaced.
std::string withLine(const std::string& file, const std::string& key, const std::string& value)
{
    std::string changed = file;
    const size_t start = changed.find(key) + key.size();
    changed.replace(start, changed.find("\r\n", start) - start, value);
    return changed;
}

// Each control that shows a value reaches its own line of the file and no
// other: a tick or a pick, a save, and the file differs from the default
// file in that one line.
TEST_F(EndToEnd, EveryControlIsSavedInItsOwnLine)
{
    struct Case {
        ControlIndex control;
        int entry;  // the entry picked in a list, or -1 for a check box that is pressed
        int defaultEntry;
        const char* key;
        const char* written;
    };
    const Case cases[] = {
        {framerate, -1, -1, "FRAMERATE:", "0"},
        {textureSizes, -1, -1, "STATS:", "1"},
        {palettedTexture, -1, -1, "GL_EXT_paletted_texture:", "0"},
        {sharedPalette, -1, -1, "GL_EXT_shared_texture_palette:", "0"},
        {packedPixels, -1, -1, "GL_EXT_packed_pixels:", "0"},
        {directXVideos, -1, -1, "DIRECTXVIDEOS:", "1"},
        {textureVideos, -1, -1, "TEXTURVIDEOS:", "0"},
        {fixedGamma, -1, -1, "FESTESGAMMA:", "1"},
        {windowed, -1, -1, "WINDOWED:", "1"},
        {centered, -1, -1, "ZENTRIERT:", "1"},
        {confineMouse, -1, -1, "MAUSGRENZEN:", "1"},
        {resizable, -1, -1, "VERSTELLBAR:", "1"},
        {desktopRes, -1, -1, "DESKTOPRES:", "1"},
        {infoCorner, 3, 0, "FPS:", "3"},
        {clockList, 2, 0, "UHRZEIT:", "2"},
        {fsaa, 1, 0, "FSAA:", "2"},
        {refresh, 1, 0, "REFRESH:", "01"},
        {memory, 0, 8, "MEM:", "008"},
    };
    const std::string file = defaultSettingsFile;
    ASSERT_NO_FATAL_FAILURE(launch(&file));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        if (c.entry < 0)
            press(c.control);
        else
            pick(c.control, c.entry);
        press(save);
        EXPECT_EQ(withLine(file, c.key, c.written), savedFile());
        if (c.entry < 0)
            press(c.control);
        else
            pick(c.control, c.defaultEntry);
    }
    press(save);
    EXPECT_EQ(file, savedFile());
}

TEST_F(EndToEnd, StoredValuesPassThroughASaveAndTheNextStart)
{
    struct Case {
        const char* what;
        const char* file;
        const char* key;
        const char* written;
        ControlIndex shownIn;  // the list that shows the value after the next start
        int selectionAfterRestart;
    };
    const Case cases[] = {
        {"odd sample count", "FSAA:3\r\n", "FSAA:", "2", fsaa, 1},
        {"clock without a list entry", "UHRZEIT:5\r\n", "UHRZEIT:", "/", clockList, 0},
        {"corner beyond its range", "FPS:7\r\n", "FPS:", "4", infoCorner, 4},
        {"language other than 0 and 1", "SPRACHE:7\r\n", "SPRACHE:", "7", controlCount, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = c.file;
        ASSERT_NO_FATAL_FAILURE(launch(&file));
        press(save);
        const std::string saved = savedFile();
        EXPECT_EQ(297u, saved.size());
        EXPECT_EQ(c.written, lineValue(saved, c.key));

        restart();
        if (c.shownIn != controlCount)
            EXPECT_EQ(c.selectionAfterRestart, listSelection(control(c.shownIn)));
        else
            EXPECT_EQ(toolTitles[1], windowText(program.window));
        endProgram(&program);
    }
}

// A read-only file, as a player may find it after copying the game from a
// disc: the save says so in a box owned by the window, and the program goes
// on with the file as it was.
TEST_F(EndToEnd, ASaveThatFailsIsToldInABoxAndTheProgramGoesOn)
{
    const std::string file = unusualFile;
    ASSERT_NO_FATAL_FAILURE(launch(&file));
    const std::string path = std::string(program.folder) + "\\pixbridge.ini";
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_READONLY));
    const DWORD attributes = GetFileAttributesA(path.c_str());
    press(textureVideos);

    // Posted: the click returns only once the box has been answered.
    ASSERT_TRUE(PostMessageA(control(save), BM_CLICK, 0, 0));
    ShownMessageBox box = {};
    ASSERT_TRUE(waitForMessageBox(&program, &box)) << "no message box appeared";
    EXPECT_EQ(program.window, box.owner);
    EXPECT_EQ("Speichern fehlgeschlagen", box.caption);
    EXPECT_NE(std::string::npos, box.text.find(path)) << box.text;
    EXPECT_TRUE(closeMessageBox(box.window));

    ASSERT_TRUE(settle(&program));
    EXPECT_EQ(WAIT_TIMEOUT, WaitForSingleObject(program.process.hProcess, 0)) << "the program ended";
    EXPECT_EQ(file, savedFile());
    EXPECT_EQ(attributes, GetFileAttributesA(path.c_str()));

    // Once the file may be written, the same edit is saved.
    ASSERT_TRUE(SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL));
    press(save);
    EXPECT_EQ("1", lineValue(savedFile(), "TEXTURVIDEOS:"));
}

// Another program held the file without sharing while the tool started and
// lets go of it later: the tool said so, shows the defaults, and its save
// replaces the player's file only after asking.
TEST_F(EndToEnd, AFileHeldAtStartIsReplacedOnlyAfterThePlayerAgrees)
{
    const std::string file = unusualFile;
    ASSERT_TRUE(makeProgramFolder(&program, &file));
    const std::string path = std::string(program.folder) + "\\pixbridge.ini";
    ASSERT_TRUE(holdFile(path, "none", &holder));
    ASSERT_TRUE(startProgram(&program, SW_SHOWNORMAL));

    ShownMessageBox box = {};
    ASSERT_TRUE(waitForMessageBox(&program, &box)) << "the player was not told";
    EXPECT_EQ(program.window, box.owner);
    EXPECT_EQ("Einstellungen nicht gelesen", box.caption);
    EXPECT_NE(std::string::npos, box.text.find(path)) << box.text;
    ASSERT_TRUE(closeMessageBox(box.window));
    ASSERT_TRUE(letGoOfFile(&holder));
    relist();
    EXPECT_EQ(BST_UNCHECKED, checkState(control(windowed))) << "the defaults are shown";

    struct Step {
        int answer;
        std::string expected;
    };
    const Step steps[] = {{IDNO, unusualFile}, {IDYES, defaultSettingsFile}};
    for (const Step& step : steps) {
        // Posted: the click returns only once the box has been answered.
        ASSERT_TRUE(PostMessageA(control(save), BM_CLICK, 0, 0));
        ASSERT_TRUE(waitForMessageBox(&program, &box)) << "the save did not ask";
        EXPECT_EQ(program.window, box.owner);
        EXPECT_EQ("Einstellungen ersetzen?", box.caption);
        ASSERT_TRUE(answerMessageBox(box.window, step.answer));
        ASSERT_TRUE(settle(&program));
        EXPECT_EQ(step.expected, savedFile()) << "answered " << step.answer;
    }
}

// Two windows of the tool on one folder: the first saves, then the second's
// save asks before it writes the settings it read at its start over the
// first one's, and leaves the file alone on No.
TEST_F(EndToEnd, ASecondWindowAsksBeforeItSavesOverTheFirstOnesSave)
{
    ASSERT_NO_FATAL_FAILURE(launch(&unusualFile));
    lstrcpynA(second.folder, program.folder, MAX_PATH);
    ASSERT_TRUE(startProgram(&second, SW_SHOWNORMAL));
    const std::vector<ChildControl> secondControls = listChildControls(second.window);
    ASSERT_EQ(static_cast<size_t>(controlCount), secondControls.size());

    press(windowed);
    press(save);
    const std::string firstSave = savedFile();
    ASSERT_EQ("0", lineValue(firstSave, "WINDOWED:"));

    struct Step {
        int answer;
        const char* windowed;
    };
    const Step steps[] = {{IDNO, "0"}, {IDYES, "1"}};
    for (const Step& step : steps) {
        // Posted: the click returns only once the box has been answered.
        ASSERT_TRUE(PostMessageA(secondControls[save].handle, BM_CLICK, 0, 0));
        ShownMessageBox box = {};
        ASSERT_TRUE(waitForMessageBox(&second, &box)) << "the second window did not ask";
        EXPECT_EQ(second.window, box.owner);
        EXPECT_EQ("Einstellungen ge\xE4ndert", box.caption);
        ASSERT_TRUE(answerMessageBox(box.window, step.answer));
        ASSERT_TRUE(settle(&second));
        EXPECT_EQ(step.windowed, lineValue(savedFile(), "WINDOWED:")) << "answered " << step.answer;
    }
    EXPECT_NE(firstSave, savedFile());
}

TEST_F(EndToEnd, SixOrderPressesBringBackTheLayoutAndKeepEveryState)
{
    ASSERT_NO_FATAL_FAILURE(launch(&unusualFile));
    press(textureVideos);  // an edit that is not saved
    const PanelState before = panelState();
    std::vector<RECT> placesBefore;
    for (const ChildControl& child : controls)
        placesBefore.push_back(child.rect);

    for (int step = 1; step <= 6; ++step) {
        press(order);
        const int displayOrder = step % 6;
        EXPECT_EQ(rowTop(displayOrder, framerateRow), controls[framerate].rect.top) << "after press " << step;
        EXPECT_EQ(rowTop(displayOrder, clockRow) - 3, controls[clockList].rect.top) << "after press " << step;
        EXPECT_EQ(rowTop(displayOrder, textureSizesRow), controls[textureSizes].rect.top)
            << "after press " << step;
        expectSameState(before, panelState(), "after an order press");
    }
    for (int i = 0; i < controlCount; ++i) {
        EXPECT_EQ(placesBefore[i].left, controls[i].rect.left) << "control " << i;
        EXPECT_EQ(placesBefore[i].top, controls[i].rect.top) << "control " << i;
    }
    press(save);
    EXPECT_EQ("0", lineValue(savedFile(), "ANZEIGEFOLGE:"));
    EXPECT_EQ("1", lineValue(savedFile(), "TEXTURVIDEOS:"));
}

TEST_F(EndToEnd, ALanguageSwitchKeepsEveryStateAndChangesEveryText)
{
    struct Texts {
        const char* title;
        const char* orderButton;
        const char* windowedCheck;
        const char* languageButton;
        const char* saveButton;
        const char* quitButton;
        const char* cornerShown;  // the selected entries, which a list shows as its text
        const char* clockShown;
    };
    const Texts german = {toolTitles[0], "Reihenfolge", "Fenstermodus", "Deutsch/English", "Speichern", "Beenden",
                          "links unten", "kl. analoge"};
    const Texts english = {toolTitles[1], "Sequence", "Window-mode", "English/Deutsch", "Save", "Quit", "lower left", "sm. analogue"};
    ASSERT_NO_FATAL_FAILURE(launch(&unusualFile));
    press(directXVideos);
    pick(memory, 100);
    relist();
    const PanelState before = panelState();
    std::vector<std::string> germanLabels;
    for (const ChildControl& child : controls)
        germanLabels.push_back(child.text);

    for (const Texts* texts : {&english, &german}) {
        press(language);
        SCOPED_TRACE(texts->saveButton);
        EXPECT_EQ(texts->title, windowText(program.window));
        EXPECT_EQ(texts->orderButton, controls[order].text);
        EXPECT_EQ(texts->windowedCheck, controls[windowed].text);
        EXPECT_EQ(texts->languageButton, controls[language].text);
        EXPECT_EQ(texts->saveButton, controls[save].text);
        EXPECT_EQ(texts->quitButton, controls[quit].text);
        EXPECT_EQ(texts->cornerShown, windowText(control(infoCorner)));
        EXPECT_EQ(texts->clockShown, windowText(control(clockList)));
        expectSameState(before, panelState(), "after a language switch");
        if (texts == &english) {
            for (ControlIndex box : {directXVideos, textureVideos, fixedGamma, confineMouse, desktopRes})
                EXPECT_NE(germanLabels[box], controls[box].text) << "label of control " << box;
        }
    }
    for (int i = 0; i < controlCount; ++i)
        EXPECT_EQ(germanLabels[i], controls[i].text) << "control " << i << " after switching back";
}

TEST_F(EndToEnd, AMemoryPickReachesTheFileOnlyOnSave)
{
    const std::string file = defaultSettingsFile;
    ASSERT_NO_FATAL_FAILURE(launch(&file));
    pick(memory, 56);
    EXPECT_EQ(file, savedFile());
    press(save);
    EXPECT_EQ("064", lineValue(savedFile(), "MEM:"));
}

TEST_F(EndToEnd, QuitButtonAndAltF4EndWithExitCodeZero)
{
    struct Case {
        const char* what;
        bool altF4;
    };
    const Case cases[] = {{"quit button", false}, {"Alt+F4", true}};
    for (const Case& c : cases) {
        ASSERT_NO_FATAL_FAILURE(launch(nullptr));
        if (c.altF4)
            ASSERT_TRUE(postKey(&program, VK_F4, 0x3E, true));
        else
            ASSERT_TRUE(pressButton(&program, control(quit)));
        DWORD exitCode = 99;
        EXPECT_TRUE(waitForExit(&program, 10000, &exitCode)) << c.what;
        EXPECT_EQ(0u, exitCode) << c.what;
        EXPECT_EQ("<missing>", savedFile()) << c.what;
        endProgram(&program);
    }
}

TEST_F(EndToEnd, TheWindowShowsItsFramesAndCaptions)
{
    struct Case {
        const char* file;
        int32_t language;
        int32_t displayOrder;
    };
    const Case cases[] = {
        {"ANZEIGEFOLGE:0\r\n", 0, 0},
        {"ANZEIGEFOLGE:1\r\nSPRACHE:1\r\n", 1, 1},
        {"ANZEIGEFOLGE:4\r\n", 0, 4},
        {"ANZEIGEFOLGE:4\r\nSPRACHE:1\r\n", 1, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::string file = c.file;
        ASSERT_NO_FATAL_FAILURE(launch(&file));
        int32_t right = 0;
        int32_t bottom = 0;
        const Pixels pixels = captureClient(&program, &right, &bottom);
        expectFrames(pixels, right, bottom, GetSysColor(COLOR_BTNFACE));
        expectCaptions(pixels, c.language, c.displayOrder);
        endProgram(&program);
    }
}

TEST_F(EndToEnd, CaptionsFollowTheButtons)
{
    ASSERT_NO_FATAL_FAILURE(launch(nullptr));
    press(language);
    press(order);
    int32_t right = 0;
    int32_t bottom = 0;
    const Pixels pixels = captureClient(&program, &right, &bottom);
    expectFrames(pixels, right, bottom, GetSysColor(COLOR_BTNFACE));
    expectCaptions(pixels, 1, 1);
}

}  // namespace
