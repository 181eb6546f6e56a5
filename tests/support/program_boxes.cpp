/*
 * Polls for a program's message box, reads it, and answers it by posting the button's command and
 * then polling until the window is gone.
 */
#include "program_boxes.h"

#include "program_controls.h"
#include "test_windows.h"

bool waitForMessageBox(const DrivenProgram* program, ShownMessageBox* box)
{
    const DWORD start = GetTickCount();
    // Unsigned subtraction keeps the elapsed time right even when the tick count wraps around.
    while (GetTickCount() - start < answerTimeoutMs) {
        const HWND found = findMessageBox(program->process.dwProcessId);
        if (found != nullptr) {
            box->window = found;
            box->owner = GetWindow(found, GW_OWNER);
            box->caption = windowText(found);
            box->text = messageBoxText(found);
            return true;
        }
        if (!isRunning(program))
            return false;
        Sleep(20);
    }
    return false;
}

bool closeMessageBox(HWND box)
{
    return answerMessageBox(box, IDOK);
}

bool answerMessageBox(HWND box, int button)
{
    // A posted command does not wait for the box to handle it, so success is judged by the window
    // disappearing.
    return PostMessageA(box, WM_COMMAND, static_cast<WPARAM>(button), 0) && waitUntilGone(box, answerTimeoutMs);
}

bool waitUntilGone(HWND window, DWORD timeoutMs)
{
    const DWORD start = GetTickCount();
    while (IsWindow(window)) {
        if (GetTickCount() - start >= timeoutMs)
            return false;
        Sleep(20);
    }
    return true;
}
