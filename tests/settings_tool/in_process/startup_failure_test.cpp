// Start-up when the main window cannot be created.
#include <gtest/gtest.h>

#include <windows.h>

#include <string>

#include "globals.h"
#include "settings.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR commandLine, int showCommand);

namespace {

// Refuses its own creation, so every window of this class fails to come up.
LRESULT CALLBACK refuseCreation(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE)
        return FALSE;
    return DefWindowProcA(window, message, wParam, lParam);
}

struct SeenBox {
    bool found;
    bool owned;
    bool cancelButton;
    std::string text;
};

// Waits for the error box, notes what it shows and presses its OK button.
// The box exists before it is set up: its template holds more buttons than
// it keeps, and it removes the others before it shows itself. Only a
// visible box is read.
DWORD WINAPI answerErrorBox(void* param)
{
    SeenBox* seen = static_cast<SeenBox*>(param);
    const DWORD start = GetTickCount();
    while (!seen->found && GetTickCount() - start < 10000) {
        HWND box = FindWindowA("#32770", "Ein Fehler trat auf.");
        if (box == nullptr || !IsWindowVisible(box)) {
            Sleep(20);
            continue;
        }
        seen->found = true;
        seen->owned = GetWindow(box, GW_OWNER) != nullptr;
        seen->cancelButton = GetDlgItem(box, IDCANCEL) != nullptr;
        char text[256] = "";
        GetDlgItemTextA(box, 0xFFFF, text, sizeof text);
        seen->text = text;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
    return 0;
}

TEST(StartupFailure, AMainWindowThatCannotBeCreatedEndsWithCodeOne)
{
    HINSTANCE instance = GetModuleHandleA(nullptr);
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = refuseCreation;
    windowClass.hInstance = instance;
    windowClass.lpszClassName = "MainWindow";
    ASSERT_NE(RegisterClassA(&windowClass), 0);

    WrapperSettings = {};
    SeenBox seen = {};
    HANDLE watcher = CreateThread(nullptr, 0, answerErrorBox, &seen, 0, nullptr);
    char commandLine[] = "";
    const int exitCode = WinMain(instance, nullptr, commandLine, SW_SHOWNORMAL);
    WaitForSingleObject(watcher, 15000);
    CloseHandle(watcher);
    UnregisterClassA("MainWindow", instance);

    EXPECT_EQ(exitCode, 1);
    ASSERT_TRUE(seen.found) << "no error box was shown";
    EXPECT_EQ(seen.text, "Das Fenster konnte nicht angelegt werden!");
    EXPECT_FALSE(seen.owned);
    EXPECT_FALSE(seen.cancelButton);
    EXPECT_EQ(mainWindow, nullptr);
    EXPECT_EQ(WrapperSettings.textureMemoryMb, 0) << "the settings were loaded all the same";
}

}  // namespace
