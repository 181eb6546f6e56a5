/*
 * Reads the state of another process's controls by sending them messages, and the clipboard
 * directly. Plain window texts can use local buffers because the system carries standard messages
 * across processes, while list view cells go through memory allocated inside the program. Texts
 * come back as UTF-8 from utf8(), except in the ANSI readers and listEntries, which return code
 * page bytes.
 */
#include "program_controls.h"

#include <commctrl.h>

namespace {

// Whole at any length: a copied report is longer than any fixed buffer.
std::string utf8(const WCHAR* text)
{
    // The size counts the terminator, so 1 means empty text and 0 a failed conversion; both return
    // an empty string.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return "";
    std::string bytes(size, '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &bytes[0], size, nullptr, nullptr);
    bytes.resize(size - 1);
    return bytes;
}

}  // namespace

std::vector<ChildControl> listChildControls(HWND window)
{
    std::vector<ChildControl> controls;
    for (HWND child = GetWindow(window, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
        ChildControl control;
        control.handle = child;
        char className[64] = "";
        GetClassNameA(child, className, sizeof className);
        control.className = className;
        control.style = static_cast<DWORD>(GetWindowLongA(child, GWL_STYLE));
        control.extendedStyle = static_cast<DWORD>(GetWindowLongA(child, GWL_EXSTYLE));
        GetWindowRect(child, &control.rect);
        // The rectangle is passed as two points, turning both corners from screen into client
        // coordinates of window.
        MapWindowPoints(HWND_DESKTOP, window, reinterpret_cast<POINT*>(&control.rect), 2);
        control.text = windowText(child);
        controls.push_back(control);
    }
    return controls;
}

std::string windowText(HWND window)
{
    char text[512] = "";
    DWORD_PTR length = 0;
    SendMessageTimeoutA(window, WM_GETTEXT, sizeof text, reinterpret_cast<LPARAM>(text), SMTO_NORMAL,
                        answerTimeoutMs, &length);
    return std::string(text, length < sizeof text ? length : sizeof text - 1);
}

std::string windowTextUtf8(HWND window)
{
    WCHAR text[1024] = L"";
    DWORD_PTR length = 0;
    // The wide message takes its buffer size in characters, not bytes, hence the division.
    SendMessageTimeoutW(window, WM_GETTEXT, sizeof text / sizeof text[0], reinterpret_cast<LPARAM>(text),
                        SMTO_NORMAL, answerTimeoutMs, &length);
    return utf8(text);
}

// The list's messages carry pointers, which the system does not carry into
// another process: the item and its text buffer live in the program's memory.
std::vector<std::vector<std::string>> listViewRows(const DrivenProgram* program, HWND list, int columnCount)
{
    std::vector<std::vector<std::string>> rows;
    const int textLength = 512;
    // One remote block serves every cell: the item structure first, its 512-character text buffer
    // right behind it.
    const SIZE_T bytes = sizeof(LVITEMW) + textLength * sizeof(WCHAR);
    HANDLE process = program->process.hProcess;
    char* remote = static_cast<char*>(VirtualAllocEx(process, nullptr, bytes, MEM_COMMIT, PAGE_READWRITE));
    if (remote == nullptr)
        return rows;
    WCHAR* remoteText = reinterpret_cast<WCHAR*>(remote + sizeof(LVITEMW));
    DWORD_PTR count = 0;
    SendMessageTimeoutW(list, LVM_GETITEMCOUNT, 0, 0, SMTO_NORMAL, answerTimeoutMs, &count);
    for (DWORD_PTR row = 0; row < count; ++row) {
        std::vector<std::string> cells;
        for (int column = 0; column < columnCount; ++column) {
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = static_cast<int>(row);
            item.iSubItem = column;
            // This address is valid only in the program's process; here it may only be handed to
            // ReadProcessMemory.
            item.pszText = remoteText;
            item.cchTextMax = textLength;
            WCHAR text[textLength] = L"";
            DWORD_PTR length = 0;
            SIZE_T moved = 0;
            // The item is written afresh for each cell since its column changes. The read leaves
            // out the last character, so text stays terminated by its initial zero. If a step
            // fails, an empty cell is still added and later columns keep their places.
            if (WriteProcessMemory(process, remote, &item, sizeof item, &moved) &&
                SendMessageTimeoutW(list, LVM_GETITEMTEXTW, row, reinterpret_cast<LPARAM>(remote), SMTO_NORMAL,
                                    answerTimeoutMs, &length))
                ReadProcessMemory(process, remoteText, text, sizeof text - sizeof text[0], &moved);
            cells.push_back(utf8(text));
        }
        rows.push_back(cells);
    }
    VirtualFreeEx(process, remote, 0, MEM_RELEASE);
    return rows;
}

std::string clipboardText()
{
    std::string text;
    if (!OpenClipboard(nullptr))
        return text;
    // The clipboard keeps ownership of this handle: it is not freed here, and its text is copied
    // before the clipboard closes.
    HANDLE data = GetClipboardData(CF_UNICODETEXT);
    if (data != nullptr) {
        const WCHAR* wide = static_cast<const WCHAR*>(GlobalLock(data));
        if (wide != nullptr)
            text = utf8(wide);
        GlobalUnlock(data);
    }
    CloseClipboard();
    return text;
}

bool clearClipboard()
{
    if (!OpenClipboard(nullptr))
        return false;
    const bool emptied = EmptyClipboard() != 0;
    CloseClipboard();
    return emptied;
}

int checkState(HWND control)
{
    // Sent without a timeout, so this blocks until the program handles the message.
    return static_cast<int>(SendMessageA(control, BM_GETCHECK, 0, 0));
}

int listSelection(HWND control)
{
    return static_cast<int>(SendMessageA(control, CB_GETCURSEL, 0, 0));
}

// Asked in UTF-16 and turned back into the program's code page: Wine cuts
// the last character off an ANSI entry that crosses a process boundary.
std::vector<std::string> listEntries(HWND control)
{
    std::vector<std::string> entries;
    const LRESULT count = SendMessageW(control, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        WCHAR wide[256] = L"";
        const LRESULT length = SendMessageW(control, CB_GETLBTEXTLEN, i, 0);
        // CB_GETLBTEXT takes no buffer size, so the length is checked first: 255 characters still
        // fit with the terminator, 256 do not. The placeholder keeps later entries at their own
        // index.
        if (length < 0 || length >= static_cast<LRESULT>(sizeof wide / sizeof wide[0])) {
            entries.push_back("<unreadable>");
            continue;
        }
        SendMessageW(control, CB_GETLBTEXT, i, reinterpret_cast<LPARAM>(wide));
        char text[512] = "";
        // The code page is fixed at 1252, so the result does not depend on the system's own ANSI
        // code page.
        WideCharToMultiByte(1252, 0, wide, -1, text, sizeof text, nullptr, nullptr);
        entries.push_back(text);
    }
    return entries;
}
