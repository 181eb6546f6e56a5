/*
 * Builds the report from the shared results and the Windows version, puts it on the clipboard and
 * writes the outcome to the status line. While a check runs, or before there are results, it does
 * nothing and leaves the status line alone.
 */
#include "window_report.h"

#include "report_text.h"
#include "wide_text.h"
#include "window_state.h"
#include "window_texts.h"

#include <cstring>
#include <string>

namespace {

// The version Windows itself reports; GetVersionEx answers for the program's
// manifest instead.
std::string windowsVersion()
{
    typedef LONG(WINAPI * RtlGetVersionCall)(OSVERSIONINFOW*);
    OSVERSIONINFOW info = {};
    // RtlGetVersion tells by this size which form of the structure it was given; it returns 0 for
    // success.
    info.dwOSVersionInfoSize = sizeof info;
    const RtlGetVersionCall getVersion = reinterpret_cast<RtlGetVersionCall>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "RtlGetVersion")));
    if (getVersion == nullptr || getVersion(&info) != 0)
        return "unknown";
    return std::to_string(info.dwMajorVersion) + "." + std::to_string(info.dwMinorVersion) + "." +
           std::to_string(info.dwBuildNumber);
}

bool putOnClipboard(const std::wstring& text)
{
    const size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // The clipboard takes movable memory. It is filled before the clipboard is opened, so a
    // failure up to there leaves the old contents in place.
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
    // Once SetClipboardData succeeds the memory belongs to the system and must not be freed here;
    // after a failure it is still ours.
    if (!put)
        GlobalFree(memory);
    CloseClipboard();
    return put;
}

}  // namespace

void copyReport()
{
    if (!haveResults || checkRunning)
        return;
    const std::string report = reportText(utf8FromWide(checkFolder), windowsVersion(), shownResults, windowLanguage);
    setText(progressText, pick(putOnClipboard(wideFromUtf8(withCrLf(report))) ? copiedText : notCopiedText));
}
