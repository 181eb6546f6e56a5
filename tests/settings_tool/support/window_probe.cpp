// Runs inside the settings tool as a WH_CALLWNDPROC hook; see window_probe.h.
#include "window_probe.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

void addLine(std::string* report, const char* key, const std::string& value)
{
    *report += key;
    *report += ' ';
    *report += value;
    *report += '\n';
}

// unsigned long long holds a handle of a 32-bit or a 64-bit build; a null handle gives "0".
std::string number(unsigned long long value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%llu", value);
    return text;
}

// Gives height, width, weight and face name. GetObjectA returns the number of bytes it stored, so
// a handle that is not a font fails the size comparison and gives "none".
std::string describeFont(HFONT font)
{
    LOGFONTA logical = {};
    if (font == nullptr || GetObjectA(font, sizeof logical, &logical) != sizeof logical)
        return "none";
    char text[128];
    std::snprintf(text, sizeof text, "%ld %ld %ld %s", logical.lfHeight, logical.lfWidth, logical.lfWeight,
                  logical.lfFaceName);
    return text;
}

void writeReport(HWND window)
{
    std::string report;
    WNDCLASSEXA windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    char className[64] = "";
    GetClassNameA(window, className, sizeof className);
    // This code runs in the tool's process, where a null module name means the tool's program and
    // not this library. When the lookup fails, the three class lines are left out of the report.
    if (GetClassInfoExA(GetModuleHandleA(nullptr), className, &windowClass)) {
        addLine(&report, "cursor", number(reinterpret_cast<uintptr_t>(windowClass.hCursor)));
        addLine(&report, "background", number(reinterpret_cast<uintptr_t>(windowClass.hbrBackground)));
        addLine(&report, "menu-name", windowClass.lpszMenuName != nullptr ? windowClass.lpszMenuName : "<none>");
    }
    addLine(&report, "menu", number(reinterpret_cast<uintptr_t>(GetMenu(window))));
    HFONT shared = nullptr;
    int sharing = 0;
    int controls = 0;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        HFONT font = reinterpret_cast<HFONT>(SendMessageA(child, WM_GETFONT, 0, 0));
        // The first child's font is the one the others are compared with: 22 controls with one
        // font give 22 for both counts, while a null first font leaves sharing at 0.
        if (controls++ == 0)
            shared = font;
        if (font == shared && font != nullptr)
            ++sharing;
    }
    addLine(&report, "controls", number(controls));
    addLine(&report, "controls-with-the-first-font", number(sharing));
    addLine(&report, "font", describeFont(shared));

    // A share mode of 0 keeps readers out until the handle is closed, so the report cannot be
    // opened half written.
    HANDLE file = CreateFileA(windowProbeReport, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, report.data(), static_cast<DWORD>(report.size()), &written, nullptr);
    CloseHandle(file);
}

}  // namespace

// A WH_CALLWNDPROC hook sees sent messages, not posted ones, and runs before the window procedure,
// so the report is written by the time the sender's SendMessage returns. The registered message
// has the same number in each process that registers the same string. Other messages just go on to
// the next hook.
extern "C" __declspec(dllexport) LRESULT CALLBACK probeHook(int code, WPARAM wParam, LPARAM lParam)
{
    const CWPSTRUCT* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call != nullptr && call->message == RegisterWindowMessageA(windowProbeMessage))
        writeReport(call->hwnd);
    return CallNextHookEx(nullptr, code, wParam, lParam);
}
