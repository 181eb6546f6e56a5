#include "window_check.h"

#include "advice.h"
#include "check.h"
#include "report.h"
#include "wide_text.h"
#include "window_state.h"
#include "window_texts.h"

#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <string>

namespace {

HANDLE checkThread;

// Written by the check's workers, read by the window.
FileResult workerResults[installManifestSize];
std::string workerFolder;
std::atomic<unsigned long long> totalBytes;
std::atomic<unsigned long long> doneBytes;
// One more than the size of each file being read, 0 for the others.
std::atomic<unsigned long long> readingSizes[installManifestSize];
// A progress message waits in the queue: the workers post no other.
std::atomic<bool> progressPosted;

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
    PostMessageW(checkerWindow, checkDoneMessage, 0, 0);
    return 0;
}

void enableActions(bool enable)
{
    const WindowControl actions[] = {chooseButton, copyButton, recheckButton};
    for (WindowControl control : actions)
        EnableWindow(windowControls[control], enable);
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

// Enter presses this button; it is drawn as the default.
void setDefaultButton(WindowControl control)
{
    const WindowControl candidates[] = {chooseButton, closeButton};
    for (WindowControl candidate : candidates) {
        const DWORD style = candidate == control ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
        SendMessageW(windowControls[candidate], BM_SETSTYLE, style, TRUE);
    }
    defaultButtonId = GetDlgCtrlID(windowControls[control]);
}

// The bar and, during a check, the largest file still being read.
void showProgress()
{
    const unsigned long long total = totalBytes;
    const unsigned long long done = std::min<unsigned long long>(doneBytes, total);
    const int position = total == 0 ? 0 : static_cast<int>(done * progressRange / total);
    SendMessageW(windowControls[progressBar], PBM_SETPOS, position, 0);
    const int index = largestFileBeingRead();
    if (checkRunning && index >= 0) {
        readingIndex = index;
        showReadingLine();
    }
}

}  // namespace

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
    readingIndex = -1;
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

void onProgressPosted()
{
    progressPosted = false;
    showProgress();
}

void onCheckDone()
{
    // The thread posts this as its last step and ends at once.
    WaitForSingleObject(checkThread, 10000);
    CloseHandle(checkThread);
    checkThread = nullptr;
    for (int i = 0; i < installManifestSize; ++i)
        shownResults[i] = workerResults[i];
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
