/*
 * Creates the checker's window, starts a check as soon as it is shown and runs the message loop
 * until it closes. The check runs on other threads, which post progressMessage and
 * checkDoneMessage; the window procedure answers them on the window's own thread, where the shared
 * state below is updated. Buttons and keys arrive as WM_COMMAND and go through onCommand. The
 * value returned at the end is lastStatus, not the code in the quit message.
 */
#include "window.h"

#include "folder_picker.h"
#include "platform.h"
#include "wide_text.h"
#include "window_check.h"
#include "window_report.h"
#include "window_sizing.h"
#include "window_state.h"
#include "window_texts.h"

#include <commctrl.h>
#include <objbase.h>

const wchar_t checkerWindowClass[] = L"VordhavenCheckWindow";

// Assigned when CreateWindowExW returns, so it is still null for messages sent during creation;
// the procedure therefore hands its own window argument to DefWindowProcW.
HWND checkerWindow;
HWND windowControls[windowControlCount];
HFONT uiFont;
HFONT summaryFont;
int windowDpi = 96;
Language windowLanguage = Language::english;
int columnWidths[listColumnCount];
int listWidth;
// Close, until a check shows another folder.
int defaultButtonId = IDCANCEL;

std::wstring checkFolder;
// Set and cleared on the window's thread, so a plain bool is enough. While it is true,
// chooseFolder and startCheck return at once.
bool checkRunning;
bool haveResults;
// Copied from the workers' own array in onCheckDone, so a running check does not write into it.
FileResult shownResults[installManifestSize];
// Index into the manifest, or -1 while no file has been reported as being read.
int readingIndex = -1;
// Starts at 1, so that closing before a first result does not count as success.
int lastStatus = 1;

namespace {

// The ids stay clear of IDOK and IDCANCEL, which the dialog keys send.
const int chooseId = 101;
const int copyId = 102;
const int recheckId = 103;
const int languageId = 104;
// Esc sends IDCANCEL, as in a dialog.
const int closeId = IDCANCEL;

// Each control in tab order (window_layout.h); its position comes from
// layoutWindow, its text from window_texts.cpp.
struct ControlSpec {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
    int id;
};

// createControls uses one index for this table and for windowControls, so the rows must keep the
// order of WindowControl. Id 0 marks controls whose notifications onCommand ignores. Close starts
// as the default button, in step with defaultButtonId.
const ControlSpec controlSpecs[windowControlCount] = {
    {L"STATIC", SS_LEFT | SS_NOPREFIX, 0, 0},
    {L"EDIT", ES_READONLY | ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, 0},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, chooseId},
    {PROGRESS_CLASSW, 0, 0, 0},
    {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 0},
    {L"STATIC", SS_LEFT | SS_NOPREFIX | SS_ENDELLIPSIS, 0, 0},
    {L"STATIC", SS_LEFT | SS_NOPREFIX, 0, 0},
    {WC_LISTVIEWW, LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER | WS_TABSTOP, WS_EX_CLIENTEDGE,
     0},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, copyId},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, recheckId},
    {L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, languageId},
    {L"BUTTON", BS_DEFPUSHBUTTON | WS_TABSTOP, 0, closeId},
};

void createControls()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (int i = 0; i < windowControlCount; ++i) {
        const ControlSpec& spec = controlSpecs[i];
        // Created with no size; layoutControls places them later. For a child window the menu
        // argument carries the control's id.
        windowControls[i] = CreateWindowExW(spec.extendedStyle, spec.className, L"", WS_CHILD | WS_VISIBLE | spec.style,
                                            0, 0, 0, 0, checkerWindow,
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, nullptr);
        // The fonts must exist by now, so createFonts runs before this function.
        SendMessageW(windowControls[i], WM_SETFONT, reinterpret_cast<WPARAM>(i == summaryText ? summaryFont : uiFont),
                     FALSE);
    }
    SendMessageW(windowControls[progressBar], PBM_SETRANGE32, 0, progressRange);
    HWND list = windowControls[fileList];
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int column = 0; column < listColumnCount; ++column) {
        LVCOLUMNW header = {};
        header.mask = LVCF_TEXT | LVCF_WIDTH;
        // The structure wants a non-const pointer, although inserting a column only reads the
        // text.
        header.pszText = const_cast<wchar_t*>(L"");
        header.cx = columnWidths[column];
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
    }
}

void chooseFolder()
{
    if (checkRunning)
        return;
    std::wstring folder;
    const Picked picked = pickFolder(checkerWindow, checkFolder, pick(browseTitle), &folder);
    // A path that is too long leaves its message on the progress line and then returns below, with
    // checkFolder unchanged; a cancelled dialog returns without a message.
    if (picked == Picked::tooLong)
        setText(progressText, pick(pathTooLongText));
    if (picked != Picked::folder)
        return;
    checkFolder = folder;
    startCheck();
}

void onCommand(int id)
{
    switch (id) {
    case chooseId:
        chooseFolder();
        break;
    case copyId:
        copyReport();
        break;
    case recheckId:
        startCheck();
        break;
    case languageId:
        switchLanguage();
        break;
    // IsDialogMessageW sends IDOK for Enter when it finds no default button; here that closes the
    // window too.
    case IDOK:
    case closeId:
        DestroyWindow(checkerWindow);
        break;
    }
}

LRESULT CALLBACK checkerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        // A minimized window has no client area to lay out.
        if (wParam != SIZE_MINIMIZED)
            layoutControls();
        return 0;
    case WM_GETMINMAXINFO:
        limitSize(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wParam));
        return 0;
    // IsDialogMessageW asks this to learn which button Enter presses. The window is not of the
    // dialog class, so it must answer for itself.
    case DM_GETDEFID:
        return MAKELRESULT(defaultButtonId, DC_HASDEFID);
    case progressMessage:
        onProgressPosted();
        return 0;
    case checkDoneMessage:
        onCheckDone();
        return 0;
    case WM_DESTROY:
        // Closed during a check: the folder was not shown to be intact.
        if (checkRunning)
            lastStatus = 1;
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

bool registerCheckerWindowClass(HINSTANCE instance)
{
    WNDCLASSEXW windowClass = {};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = checkerWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_APPLICATION));
    windowClass.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    // A system color used as a class brush is passed as its index plus one.
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = checkerWindowClass;
    return RegisterClassExW(&windowClass) != 0;
}

// Ctrl+C copies the report, as message boxes copy their text, unless the
// folder field has a selection of its own to copy.
bool isCopyChord(const MSG& message)
{
    // GetKeyState sets the high bit while a key is down, which makes the result negative.
    if (message.message != WM_KEYDOWN || message.wParam != 'C' || GetKeyState(VK_CONTROL) >= 0)
        return false;
    if (message.hwnd == windowControls[folderEdit]) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(message.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        // Equal ends mean an empty selection, so the report is copied. With characters 3 to 8
        // selected, the key goes on to the field, which copies them itself.
        return start == end;
    }
    return true;
}

int runMessageLoop()
{
    MSG message;
    // GetMessageW returns 0 for WM_QUIT and -1 on an error; both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        // Tested before IsDialogMessageW, which would otherwise pass the key to the focused
        // control.
        if (isCopyChord(message)) {
            copyReport();
            continue;
        }
        // Handles Tab, Enter and Esc; a message it has processed must not be dispatched again.
        if (IsDialogMessageW(checkerWindow, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return lastStatus;
}

}  // namespace

int runCheckerWindow(const std::string& folder)
{
    checkFolder = wideFromUtf8(absoluteFolder(folder));
    windowLanguage = startLanguage();
    windowDpi = screenDpi();

    // Registers the list and progress bar classes, without which createControls could not create
    // those two controls.
    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    // The folder dialog's new style needs an apartment thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerCheckerWindowClass(instance))
        return 1;
    createFonts();

    const SIZE size = startingWindowSize();
    checkerWindow = CreateWindowExW(windowExtendedStyle, checkerWindowClass, L"", windowStyle, CW_USEDEFAULT,
                                    CW_USEDEFAULT, size.cx, size.cy, nullptr, nullptr, instance, nullptr);
    if (checkerWindow == nullptr)
        return 1;
    // The order matters: controls need the window and the fonts, layout needs the controls, and
    // startCheck disables buttons and moves the focus, so it comes last. Messages its thread posts
    // before the loop runs wait in the queue.
    createControls();
    layoutControls();
    showTexts();
    ShowWindow(checkerWindow, SW_SHOWDEFAULT);
    startCheck();
    const int status = runMessageLoop();
    // Closed during a check: the workers still read the folder and write
    // their results, so the process ends here, before anything they use is
    // torn down.
    if (checkRunning)
        ExitProcess(status);
    // The window and its controls are gone once the loop has ended, so nothing still draws with
    // these fonts.
    DeleteObject(uiFont);
    DeleteObject(summaryFont);
    CoUninitialize();
    return status;
}
