// The file dialog's interfaces are declared for Vista on. The dialog is made
// at run time, and where it is missing the older one is used, so the
// program still starts on XP.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600

#include "window.h"

#include "advice.h"
#include "check.h"
#include "platform.h"
#include "report.h"
#include "report_text.h"
#include "texts.h"
#include "wide_text.h"
#include "window_layout.h"

#include <windows.h>

#include <commctrl.h>
#include <shlobj.h>
#include <shobjidl.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>
#include <vector>

const wchar_t checkerWindowClass[] = L"VordhavenCheckWindow";

namespace {

const UINT progressMessage = WM_APP + 1;
const UINT checkDoneMessage = WM_APP + 2;
const int progressRange = 1000;

const int chooseId = 101;
const int copyId = 102;
const int recheckId = 103;
const int languageId = 104;
// Esc sends IDCANCEL, as in a dialog.
const int closeId = IDCANCEL;

// The children are left out of the window's own painting: its background,
// erased after a resize, would otherwise cover the moved buttons.
const DWORD windowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

// Each control in tab order (window_layout.h); its position comes from
// layoutWindow, its text from the tables below.
struct ControlSpec {
    const wchar_t* className;
    DWORD style;
    DWORD extendedStyle;
    int id;
};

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

struct ButtonText {
    WindowControl control;
    const Text& text;
};

const ButtonText buttonTexts[] = {
    {chooseButton, chooseFolderButton}, {copyButton, copyReportButton}, {recheckButton, checkAgainButton},
    {languageButton, otherLanguageButton}, {closeButton, closeWindowButton},
};

const Text* const columnTitles[listColumnCount] = {&fileTitle, &stateTitle, &adviceTitle};

// Text in a list cell or a header keeps this much room beside it, in units
// of 96 dpi.
const int cellPadding = 16;

HWND checkerWindow;
HWND windowControls[windowControlCount];
HFONT uiFont;
HFONT summaryFont;
int windowDpi = 96;
Language windowLanguage = Language::english;
// Each column as wide as its widest text in either language, so that none
// is cut; the window is at least as wide as the list this needs.
int columnWidths[listColumnCount];
int listWidth;
// The button Enter presses: Close, or the folder choice when the folder
// checked is not the game folder.
int defaultButtonId = closeId;

std::wstring checkFolder;
HANDLE checkThread;
bool checkRunning;
bool haveResults;
FileResult shownResults[installManifestSize];
// The paths of the files' copies in the VirtualStore, "" where none.
std::string shownCopies[installManifestSize];
int lastStatus = 1;

// Written by the check's workers, read by the window.
FileResult workerResults[installManifestSize];
std::string workerCopies[installManifestSize];
std::string workerFolder;
std::atomic<unsigned long long> totalBytes;
std::atomic<unsigned long long> doneBytes;
// One more than the size of each file being read, 0 for the others.
std::atomic<unsigned long long> readingSizes[installManifestSize];
// A progress message waits in the queue: the workers post no other.
std::atomic<bool> progressPosted;

std::wstring pick(const Text& text)
{
    return wideFromUtf8(inLanguage(text, windowLanguage));
}

void setText(WindowControl control, const std::wstring& text)
{
    SetWindowTextW(windowControls[control], text.c_str());
}

// The version Windows itself reports; GetVersionEx answers for the program's
// manifest instead.
std::string windowsVersion()
{
    typedef LONG(WINAPI * RtlGetVersionCall)(OSVERSIONINFOW*);
    OSVERSIONINFOW info = {};
    info.dwOSVersionInfoSize = sizeof info;
    const RtlGetVersionCall getVersion = reinterpret_cast<RtlGetVersionCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    if (getVersion == nullptr || getVersion(&info) != 0)
        return "unknown";
    return std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
           std::to_string(info.dwBuildNumber);
}

Language startLanguage()
{
    return PRIMARYLANGID(GetUserDefaultUILanguage()) == LANG_GERMAN ? Language::german : Language::english;
}

void postProgress()
{
    if (!progressPosted.exchange(true) && !PostMessageW(checkerWindow, progressMessage, 0, 0))
        progressPosted = false;
}

void onStarted(void*, unsigned long long total)
{
    totalBytes = total;
    postProgress();
}

void onFileStarted(void*, int index, unsigned long long size)
{
    readingSizes[index] = size + 1;
    postProgress();
}

void onBytesRead(void*, int, unsigned long long bytes)
{
    doneBytes += bytes;
    postProgress();
}

void onFileDone(void*, int index)
{
    readingSizes[index] = 0;
    postProgress();
}

DWORD WINAPI checkThreadMain(void*)
{
    static const CheckProgress progress = {nullptr, onStarted, onFileStarted, onBytesRead, onFileDone};
    checkInstallation(workerFolder, processorCount(), workerResults, &progress);
    findVirtualStoreCopies(workerFolder, workerCopies);
    PostMessageW(checkerWindow, checkDoneMessage, 0, 0);
    return 0;
}

void enableActions(bool enable)
{
    const WindowControl actions[] = {chooseButton, copyButton, recheckButton};
    for (WindowControl control : actions)
        EnableWindow(windowControls[control], enable);
}

void fillList()
{
    HWND list = windowControls[fileList];
    SendMessageW(list, LVM_DELETEALLITEMS, 0, 0);
    if (!haveResults)
        return;
    const bool anotherFolder = looksLikeAnotherFolder(summarize(shownResults));
    int row = 0;
    // The files that need attention first, then the intact ones, each in the
    // module's order.
    for (int pass = 0; pass < 2; ++pass) {
        for (int i = 0; i < installManifestSize; ++i) {
            const FileState state = shownResults[i].state;
            const bool copied = !shownCopies[i].empty();
            if ((state == FileState::ok && !copied) != (pass == 1))
                continue;
            const char* name = installManifest[i].fileName;
            const std::string advice = copied ? virtualStoreAdvice(windowLanguage)
                                              : adviceText(state, fileRole(name), anotherFolder, windowLanguage);
            const std::wstring cells[listColumnCount] = {
                wideFromUtf8(name),
                wideFromUtf8(stateName(state, windowLanguage)),
                wideFromUtf8(advice),
            };
            LVITEMW item = {};
            item.mask = LVIF_TEXT;
            item.iItem = row;
            item.pszText = const_cast<wchar_t*>(cells[0].c_str());
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
            for (int column = 1; column < listColumnCount; ++column) {
                item.iSubItem = column;
                item.pszText = const_cast<wchar_t*>(cells[column].c_str());
                SendMessageW(list, LVM_SETITEMTEXTW, row, reinterpret_cast<LPARAM>(&item));
            }
            ++row;
        }
    }
}

// The largest file still being read, the one that keeps the check going;
// -1 when none is.
int largestFileBeingRead()
{
    int largest = -1;
    unsigned long long largestSize = 0;
    for (int i = 0; i < installManifestSize; ++i) {
        const unsigned long long size = readingSizes[i];
        if (size > largestSize) {
            largest = i;
            largestSize = size;
        }
    }
    return largest;
}

std::string readingLine(int index, Language language)
{
    return inLanguage(readingBefore, language) + std::string(installManifest[index].fileName) +
           inLanguage(readingAfter, language);
}

void showProgress()
{
    const unsigned long long total = totalBytes;
    const unsigned long long done = std::min<unsigned long long>(doneBytes, total);
    const int position = total == 0 ? 0 : static_cast<int>(done * progressRange / total);
    SendMessageW(windowControls[progressBar], PBM_SETPOS, position, 0);
    const int index = largestFileBeingRead();
    if (checkRunning && index >= 0)
        setText(progressText, wideFromUtf8(readingLine(index, windowLanguage)));
}

// Enter presses this button; it is drawn as the default.
void setDefaultButton(WindowControl control)
{
    const WindowControl candidates[] = {chooseButton, closeButton};
    for (WindowControl candidate : candidates) {
        const DWORD style = candidate == control ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        SendMessageW(windowControls[candidate], BM_SETSTYLE, style, TRUE);
    }
    defaultButtonId = controlSpecs[control].id;
}

int copiedCount()
{
    int count = 0;
    for (const std::string& copy : shownCopies)
        count += !copy.empty();
    return count;
}

std::string namesWithCopies()
{
    std::string names;
    for (int i = 0; i < installManifestSize; ++i) {
        if (!shownCopies[i].empty())
            names += (names.empty() ? "" : ", ") + std::string(installManifest[i].fileName);
    }
    return names;
}

// Every text that depends on the language or on the last check.
void showTexts()
{
    SetWindowTextW(checkerWindow, pick(windowTitle).c_str());
    setText(folderLabel, pick(gameFolderLabel));
    setText(folderEdit, checkFolder);
    for (const ButtonText& button : buttonTexts)
        setText(button.control, pick(button.text));
    for (int column = 0; column < listColumnCount; ++column) {
        std::wstring title = pick(*columnTitles[column]);
        LVCOLUMNW header = {};
        header.mask = LVCF_TEXT;
        header.pszText = &title[0];
        SendMessageW(windowControls[fileList], LVM_SETCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
    }
    if (checkRunning) {
        setText(summaryText, pick(checkingText));
        setText(hintText, L"");
        showProgress();
    } else if (haveResults) {
        const CheckSummary summary = summarize(shownResults);
        setText(progressText, pick(doneText));
        setText(summaryText, wideFromUtf8(summarySentence(summary, windowLanguage)));
        const std::string copiedNames = namesWithCopies();
        if (!copiedNames.empty())
            setText(hintText, wideFromUtf8(virtualStoreHint(copiedNames, copiedCount(), windowLanguage)));
        else if (summary.count[static_cast<int>(FileState::ok)] == installManifestSize)
            setText(hintText, pick(intactHint));
        else if (looksLikeAnotherFolder(summary))
            setText(hintText, wideFromUtf8(anotherFolderText(windowLanguage)));
        else
            setText(hintText, pick(repairHint));
    }
    fillList();
}

void startCheck()
{
    if (checkRunning)
        return;
    workerFolder = utf8FromWide(checkFolder);
    totalBytes = 0;
    doneBytes = 0;
    for (std::atomic<unsigned long long>& size : readingSizes)
        size = 0;
    checkRunning = true;
    haveResults = false;
    enableActions(false);
    setDefaultButton(closeButton);
    // A disabled button cannot keep the focus.
    SetFocus(windowControls[closeButton]);
    SendMessageW(windowControls[progressBar], PBM_SETPOS, 0, 0);
    setText(progressText, L"");
    showTexts();
    checkThread = CreateThread(nullptr, 0, checkThreadMain, nullptr, 0, nullptr);
    if (checkThread == nullptr) {
        checkRunning = false;
        enableActions(true);
    }
}

void onCheckDone()
{
    // The thread posts this as its last step and ends at once.
    WaitForSingleObject(checkThread, 10000);
    CloseHandle(checkThread);
    checkThread = nullptr;
    for (int i = 0; i < installManifestSize; ++i) {
        shownResults[i] = workerResults[i];
        shownCopies[i] = workerCopies[i];
    }
    checkRunning = false;
    haveResults = true;
    lastStatus = exitStatus(OutputForm::table, shownResults);
    SendMessageW(windowControls[progressBar], PBM_SETPOS, progressRange, 0);
    enableActions(true);
    if (looksLikeAnotherFolder(summarize(shownResults))) {
        setDefaultButton(chooseButton);
        // The focus left on Close while the files were read moves with the
        // default, so that no focused Close can take Enter for itself.
        if (GetFocus() == windowControls[closeButton])
            SetFocus(windowControls[chooseButton]);
    }
    showTexts();
}

bool putOnClipboard(const std::wstring& text)
{
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (memory == nullptr)
        return false;
    void* target = GlobalLock(memory);
    if (target == nullptr) {
        GlobalFree(memory);
        return false;
    }
    memcpy(target, text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(checkerWindow)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    const bool put = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    if (!put)
        GlobalFree(memory);
    CloseClipboard();
    return put;
}

// The status line says whether it worked: a copy leaves nothing else to see.
void copyReport()
{
    if (!haveResults || checkRunning)
        return;
    const std::string report = reportText(utf8FromWide(checkFolder), windowsVersion(), shownResults, shownCopies,
                                          windowLanguage);
    setText(progressText, pick(putOnClipboard(wideFromUtf8(withCrLf(report))) ? copiedText : notCopiedText));
}

enum class Picked { folder, cancelled, unavailable, tooLong };

// The folder being checked as a shell item, to open the dialog at; null
// where the call is missing or the folder is gone.
IShellItem* shellItemOf(const std::wstring& folder)
{
    typedef HRESULT(WINAPI * CreateItemCall)(PCWSTR, IBindCtx*, REFIID, void**);
    const CreateItemCall createItem = reinterpret_cast<CreateItemCall>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"shell32.dll"), "SHCreateItemFromParsingName")));
    IShellItem* item = nullptr;
    if (createItem == nullptr || FAILED(createItem(folder.c_str(), nullptr, IID_IShellItem,
                                                   reinterpret_cast<void**>(&item))))
        return nullptr;
    return item;
}

// The file dialog as a folder picker: a box to type or paste a path into,
// and no limit on the path's length.
Picked pickWithFileDialog(std::wstring* folder)
{
    IFileOpenDialog* dialog = nullptr;
    if (FAILED(CoCreateInstance(CLSID_FileOpenDialog, nullptr, CLSCTX_INPROC_SERVER, IID_IFileOpenDialog,
                                reinterpret_cast<void**>(&dialog))))
        return Picked::unavailable;
    DWORD options = 0;
    dialog->GetOptions(&options);
    dialog->SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM | FOS_PATHMUSTEXIST);
    dialog->SetTitle(pick(browseTitle).c_str());
    if (IShellItem* start = shellItemOf(checkFolder)) {
        dialog->SetFolder(start);
        start->Release();
    }
    Picked picked = Picked::cancelled;
    IShellItem* chosen = nullptr;
    if (SUCCEEDED(dialog->Show(checkerWindow)) && SUCCEEDED(dialog->GetResult(&chosen))) {
        PWSTR path = nullptr;
        if (SUCCEEDED(chosen->GetDisplayName(SIGDN_FILESYSPATH, &path))) {
            *folder = path;
            CoTaskMemFree(path);
            picked = Picked::folder;
        }
        chosen->Release();
    }
    dialog->Release();
    return picked;
}

int CALLBACK browseCallback(HWND dialog, UINT message, LPARAM, LPARAM data)
{
    if (message == BFFM_INITIALIZED)
        SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
    return 0;
}

// The older folder dialog, where the file dialog is missing; its box takes
// a typed path too, but it hands back no path longer than MAX_PATH.
Picked pickWithFolderDialog(std::wstring* folder)
{
    const std::wstring title = pick(browseTitle);
    BROWSEINFOW browse = {};
    browse.hwndOwner = checkerWindow;
    browse.lpszTitle = title.c_str();
    browse.ulFlags = BIF_RETURNONLYFSDIRS | BIF_NEWDIALOGSTYLE | BIF_EDITBOX;
    browse.lpfn = browseCallback;
    browse.lParam = reinterpret_cast<LPARAM>(checkFolder.c_str());
    PIDLIST_ABSOLUTE chosen = SHBrowseForFolderW(&browse);
    if (chosen == nullptr)
        return Picked::cancelled;
    wchar_t path[MAX_PATH];
    const bool found = SHGetPathFromIDListW(chosen, path) != FALSE;
    CoTaskMemFree(chosen);
    if (!found)
        return Picked::tooLong;
    *folder = path;
    return Picked::folder;
}

void chooseFolder()
{
    if (checkRunning)
        return;
    std::wstring folder;
    Picked picked = pickWithFileDialog(&folder);
    if (picked == Picked::unavailable)
        picked = pickWithFolderDialog(&folder);
    if (picked == Picked::tooLong)
        setText(progressText, pick(pathTooLongText));
    if (picked != Picked::folder)
        return;
    checkFolder = folder;
    startCheck();
}

void switchLanguage()
{
    windowLanguage = windowLanguage == Language::german ? Language::english : Language::german;
    showTexts();
}

int screenDpi()
{
    HDC screen = GetDC(nullptr);
    const int dpi = GetDeviceCaps(screen, LOGPIXELSY);
    ReleaseDC(nullptr, screen);
    return dpi > 0 ? dpi : 96;
}

// Every text a column of the list can hold, in both languages.
std::vector<std::string> columnTexts(int column)
{
    std::vector<std::string> texts;
    for (Language language : {Language::german, Language::english}) {
        texts.push_back(inLanguage(*columnTitles[column], language));
        for (int i = 0; column == fileColumn && i < installManifestSize; ++i)
            texts.push_back(installManifest[i].fileName);
        for (int state = 0; state < fileStateCount; ++state) {
            const FileState fileState = static_cast<FileState>(state);
            if (column == stateColumn)
                texts.push_back(stateName(fileState, language));
            for (FileRole role : {FileRole::mod, FileRole::game}) {
                for (bool anotherFolder : {false, true}) {
                    if (column == adviceColumn)
                        texts.push_back(adviceText(fileState, role, anotherFolder, language));
                }
            }
        }
    }
    return texts;
}

// The columns' widths and the list's whole width for them, at a scale.
void measureList(int dpi, HFONT font, int widths[listColumnCount], int* wholeWidth)
{
    HDC screen = GetDC(nullptr);
    const HGDIOBJ old = SelectObject(screen, font);
    *wholeWidth = 2 * MulDiv(GetSystemMetrics(SM_CXEDGE), dpi, screenDpi()) +
                  MulDiv(GetSystemMetrics(SM_CXVSCROLL), dpi, screenDpi());
    for (int column = 0; column < listColumnCount; ++column) {
        int widest = 0;
        for (const std::string& text : columnTexts(column)) {
            const std::wstring wide = wideFromUtf8(text);
            SIZE size = {};
            GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
            widest = std::max(widest, static_cast<int>(size.cx));
        }
        widths[column] = widest + scaledUnits(cellPadding, dpi);
        *wholeWidth += widths[column];
    }
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
}

void layoutControls()
{
    RECT client;
    GetClientRect(checkerWindow, &client);
    ControlRect rects[windowControlCount];
    layoutWindow(client.right, client.bottom, windowDpi, listWidth, rects);
    for (int i = 0; i < windowControlCount; ++i)
        MoveWindow(windowControls[i], rects[i].x, rects[i].y, rects[i].width, rects[i].height, FALSE);
    // Moved controls and the background they leave are drawn anew at once;
    // left to the next paint, the moved buttons stay blank until the mouse
    // passes over them.
    RedrawWindow(checkerWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);

    // The last column takes the room the list has beyond its needs.
    HWND list = windowControls[fileList];
    int rest = rects[fileList].width - listWidth;
    for (int column = 0; column < listColumnCount; ++column) {
        int width = columnWidths[column];
        if (column + 1 == listColumnCount)
            width += std::max(rest, 0);
        SendMessageW(list, LVM_SETCOLUMNWIDTH, column, width);
    }
}

void createControls()
{
    HINSTANCE instance = GetModuleHandleW(nullptr);
    for (int i = 0; i < windowControlCount; ++i) {
        const ControlSpec& spec = controlSpecs[i];
        windowControls[i] = CreateWindowExW(spec.extendedStyle, spec.className, L"", WS_CHILD | WS_VISIBLE | spec.style,
                                            0, 0, 0, 0, checkerWindow,
                                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(spec.id)), instance, nullptr);
        SendMessageW(windowControls[i], WM_SETFONT, reinterpret_cast<WPARAM>(i == summaryText ? summaryFont : uiFont),
                     FALSE);
    }
    SendMessageW(windowControls[progressBar], PBM_SETRANGE32, 0, progressRange);
    HWND list = windowControls[fileList];
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    for (int column = 0; column < listColumnCount; ++column) {
        LVCOLUMNW header = {};
        header.mask = LVCF_TEXT | LVCF_WIDTH;
        header.pszText = const_cast<wchar_t*>(L"");
        header.cx = columnWidths[column];
        SendMessageW(list, LVM_INSERTCOLUMNW, column, reinterpret_cast<LPARAM>(&header));
    }
}

// The message font of the user's settings, in the system's scale, and the
// columns measured in it.
void createFonts()
{
    uiFont = createWindowFont(windowDpi, false);
    summaryFont = createWindowFont(windowDpi, true);
    measureList(windowDpi, uiFont, columnWidths, &listWidth);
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
    case IDOK:
    case closeId:
        DestroyWindow(checkerWindow);
        break;
    }
}

void limitSize(MINMAXINFO* limits)
{
    int width = 0;
    int height = 0;
    minimumClientSize(windowDpi, listWidth, &width, &height);
    RECT frame = {0, 0, width, height};
    AdjustWindowRectEx(&frame, windowStyle, FALSE, WS_EX_CONTROLPARENT);
    limits->ptMinTrackSize.x = frame.right - frame.left;
    limits->ptMinTrackSize.y = frame.bottom - frame.top;
}

LRESULT CALLBACK checkerWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (wParam != SIZE_MINIMIZED)
            layoutControls();
        return 0;
    case WM_GETMINMAXINFO:
        limitSize(reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_COMMAND:
        onCommand(LOWORD(wParam));
        return 0;
    case DM_GETDEFID:
        return MAKELRESULT(defaultButtonId, DC_HASDEFID);
    case progressMessage:
        progressPosted = false;
        showProgress();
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
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = checkerWindowClass;
    return RegisterClassExW(&windowClass) != 0;
}

// Ctrl+C copies the report, as message boxes copy their text, unless the
// folder field has a selection of its own to copy.
bool isCopyChord(const MSG& message)
{
    if (message.message != WM_KEYDOWN || message.wParam != 'C' || GetKeyState(VK_CONTROL) >= 0)
        return false;
    if (message.hwnd == windowControls[folderEdit]) {
        DWORD start = 0;
        DWORD end = 0;
        SendMessageW(message.hwnd, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return start == end;
    }
    return true;
}

int runMessageLoop()
{
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        if (isCopyChord(message)) {
            copyReport();
            continue;
        }
        if (IsDialogMessageW(checkerWindow, &message))
            continue;
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return lastStatus;
}

}  // namespace

HFONT createWindowFont(int dpi, bool bold)
{
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof metrics;
    LOGFONTW font = {};
    if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0)) {
        font = metrics.lfMessageFont;
        font.lfHeight = MulDiv(font.lfHeight, dpi, screenDpi());
    } else {
        font.lfHeight = -MulDiv(9, dpi, 72);
        lstrcpyW(font.lfFaceName, L"Segoe UI");
    }
    if (bold)
        font.lfWeight = FW_BOLD;
    return CreateFontIndirectW(&font);
}

void leastWindowLayout(int dpi, int widths[listColumnCount], ControlRect rects[windowControlCount])
{
    HFONT font = createWindowFont(dpi, false);
    int wholeWidth = 0;
    measureList(dpi, font, widths, &wholeWidth);
    DeleteObject(font);
    int width = 0;
    int height = 0;
    minimumClientSize(dpi, wholeWidth, &width, &height);
    layoutWindow(width, height, dpi, wholeWidth, rects);
}

std::vector<std::string> ownTexts(WindowControl control, Language language)
{
    std::vector<std::string> texts;
    for (const ButtonText& button : buttonTexts) {
        if (button.control == control)
            texts.push_back(inLanguage(button.text, language));
    }
    switch (control) {
    case folderLabel:
        texts.push_back(inLanguage(gameFolderLabel, language));
        break;
    case progressText:
        for (int i = 0; i < installManifestSize; ++i)
            texts.push_back(readingLine(i, language));
        for (const Text* text : {&doneText, &copiedText, &notCopiedText, &pathTooLongText})
            texts.push_back(inLanguage(*text, language));
        break;
    case summaryText:
        texts.push_back(inLanguage(checkingText, language));
        break;
    case hintText:
        texts.push_back(inLanguage(intactHint, language));
        texts.push_back(inLanguage(repairHint, language));
        break;
    case fileList:
        for (const Text* title : columnTitles)
            texts.push_back(inLanguage(*title, language));
        break;
    default:
        break;
    }
    return texts;
}

int runCheckerWindow(const std::string& folder)
{
    checkFolder = wideFromUtf8(absoluteFolder(folder));
    windowLanguage = startLanguage();
    windowDpi = screenDpi();

    INITCOMMONCONTROLSEX controls = {sizeof controls, ICC_LISTVIEW_CLASSES | ICC_PROGRESS_CLASS};
    InitCommonControlsEx(&controls);
    // The folder dialog's new style needs an apartment thread.
    CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    HINSTANCE instance = GetModuleHandleW(nullptr);
    if (!registerCheckerWindowClass(instance))
        return 1;
    createFonts();

    int width = 0;
    int height = 0;
    minimumClientSize(windowDpi, listWidth, &width, &height);
    RECT frame = {0, 0, width + scaledUnits(80, windowDpi), height + scaledUnits(200, windowDpi)};
    AdjustWindowRectEx(&frame, windowStyle, FALSE, WS_EX_CONTROLPARENT);
    checkerWindow = CreateWindowExW(WS_EX_CONTROLPARENT, checkerWindowClass, L"", windowStyle, CW_USEDEFAULT,
                                    CW_USEDEFAULT, frame.right - frame.left, frame.bottom - frame.top, nullptr,
                                    nullptr, instance, nullptr);
    if (checkerWindow == nullptr)
        return 1;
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
    DeleteObject(uiFont);
    DeleteObject(summaryFont);
    CoUninitialize();
    return status;
}
