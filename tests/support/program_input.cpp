#include "program_input.h"

namespace {

// After an action that may end the program: settled, or ended by it.
bool settleOrEnded(const DrivenProgram* program)
{
    return settle(program) || WaitForSingleObject(program->process.hProcess, answerTimeoutMs) == WAIT_OBJECT_0;
}

// Returns once the program has handled every message posted to it so far,
// or has ended. A sent message is no marker here: the program answers sent
// messages before it takes posted ones. So a marker is posted after them:
// a new item data value for the first entry of one of its lists, which
// the program never uses, seen from here once the list has handled it.
bool postedHandled(const DrivenProgram* program)
{
    static LPARAM markerValue = 0x5e7100;
    HWND list = FindWindowExA(program->window, nullptr, "ComboBox", nullptr);
    if (list == nullptr)
        return settleOrEnded(program);
    const LPARAM marker = ++markerValue;
    if (!PostMessageA(list, CB_SETITEMDATA, 0, marker))
        return !isRunning(program);
    const DWORD start = GetTickCount();
    for (;;) {
        DWORD_PTR value = 0;
        if (SendMessageTimeoutA(list, CB_GETITEMDATA, 0, 0, SMTO_NORMAL, answerTimeoutMs, &value) &&
            static_cast<LPARAM>(value) == marker)
            return true;
        if (!isRunning(program))
            return true;
        if (GetTickCount() - start >= answerTimeoutMs)
            return false;
        Sleep(5);
    }
}

void addKey(INPUT* inputs, UINT* count, WORD key, bool up)
{
    INPUT& input = inputs[(*count)++];
    input = INPUT{};
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = key;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyA(key, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
}

}  // namespace

bool focusControl(const DrivenProgram* program, HWND control)
{
    const DWORD ownThread = GetCurrentThreadId();
    if (!AttachThreadInput(ownThread, program->process.dwThreadId, TRUE))
        return false;
    SetFocus(control);
    AttachThreadInput(ownThread, program->process.dwThreadId, FALSE);
    return settle(program);
}

bool postKey(const DrivenProgram* program, UINT virtualKey, UINT scanCode, bool alt)
{
    HWND target = programFocus(program);
    if (target == nullptr)
        target = program->window;
    const LPARAM down = 1 | (static_cast<LPARAM>(scanCode) << 16) | (alt ? static_cast<LPARAM>(1) << 29 : 0);
    const LPARAM up = down | (static_cast<LPARAM>(3) << 30);
    const UINT downMessage = alt ? WM_SYSKEYDOWN : WM_KEYDOWN;
    const UINT upMessage = alt ? WM_SYSKEYUP : WM_KEYUP;
    if (!PostMessageA(target, downMessage, virtualKey, down))
        return false;
    // The program may end on the key-down; a key-up it never reads does no harm.
    PostMessageA(target, upMessage, virtualKey, up);
    return postedHandled(program);
}

bool typeKey(const DrivenProgram* program, WORD virtualKey, bool shift)
{
    return typeChord(program, shift ? VK_SHIFT : 0, virtualKey);
}

bool typeChord(const DrivenProgram* program, WORD modifier, WORD virtualKey)
{
    SetForegroundWindow(program->window);
    if (!settle(program))
        return false;
    INPUT inputs[4];
    UINT count = 0;
    if (modifier != 0)
        addKey(inputs, &count, modifier, false);
    addKey(inputs, &count, virtualKey, false);
    addKey(inputs, &count, virtualKey, true);
    if (modifier != 0)
        addKey(inputs, &count, modifier, true);
    return SendInput(count, inputs, sizeof(INPUT)) == count;
}

HWND waitForFocus(const DrivenProgram* program, HWND expected)
{
    const DWORD start = GetTickCount();
    HWND focus = programFocus(program);
    while (focus != expected && GetTickCount() - start < answerTimeoutMs) {
        Sleep(5);
        focus = programFocus(program);
    }
    return focus;
}

bool clickButton(const DrivenProgram* program, HWND button)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(program->window, WM_COMMAND, MAKEWPARAM(0, BN_CLICKED), reinterpret_cast<LPARAM>(button),
                             SMTO_NORMAL, answerTimeoutMs, &result))
        return false;
    return settleOrEnded(program);
}

bool pressButton(const DrivenProgram* program, HWND button)
{
    DWORD_PTR result = 0;
    if (!SendMessageTimeoutA(button, BM_CLICK, 0, 0, SMTO_NORMAL, answerTimeoutMs, &result))
        return false;
    return settleOrEnded(program);
}

bool waitForEnabled(const DrivenProgram* program, HWND control, DWORD timeoutMs)
{
    // Another process's control sends no signal that Wine passes on when it
    // is enabled, so look again at short steps; waiting on the process itself
    // ends the wait at once when the program dies instead.
    const DWORD lookAgainMs = 20;
    const DWORD start = GetTickCount();
    while (!IsWindowEnabled(control)) {
        const DWORD waited = GetTickCount() - start;
        if (waited >= timeoutMs)
            return false;
        const DWORD step = timeoutMs - waited < lookAgainMs ? timeoutMs - waited : lookAgainMs;
        if (WaitForSingleObject(program->process.hProcess, step) != WAIT_TIMEOUT)
            return false;
    }
    return true;
}
