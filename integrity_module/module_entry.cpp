#include "module_entry.h"

#include "presence_mutex_name.h"
#include "protection.h"
#include "stop_event.h"
#include "verification.h"
#include "watchdog_start.h"

HANDLE presenceMutex;
HANDLE stopEvent;

// How the watchdog ends safely. The module has no exports, so nothing can
// ask it to stop before the host's FreeLibrary; and by the time the detach
// notification arrives it is too late to stop the thread safely: waiting for
// it under the loader lock deadlocks (its exit needs that lock), and not
// waiting lets it run on in code that is about to be unmapped.
// So the thread owns a reference to the module, taken here at attach before
// the thread exists. While the watchdog runs, the host's FreeLibrary only
// drops the host's own reference and returns at once; the module stays
// mapped. When a wait ends other than by time-out, the thread gives the
// reference back with FreeLibraryAndExitThread, which releases the module
// and ends the thread without returning into it. Detach therefore runs only
// once the thread is past its last wait: either it has released its
// reference, or the process is exiting and the system has already ended
// every other thread. Closing stopEvent there can never pull it from under
// a wait, and detach never waits for anything.
static HMODULE watchdogModuleReference;

unsigned __stdcall watchdogThread(void*)
{
    for (;;) {
        runProtectionPass();
        if (WaitForSingleObject(stopEvent, watchdogTimeoutMs) != WAIT_TIMEOUT)
            break;
    }
    FreeLibraryAndExitThread(watchdogModuleReference, 0);
    return 0;
}

static BOOL attachModule()
{
    presenceMutex = CreateMutexA(nullptr, FALSE, presenceMutexName);
    prepareProtectionData();
    runProtectionPass();
    // Under the loader lock, a changed file still gets its message boxes and
    // ends the process: the check runs inside the load itself, and the game
    // must not start on a changed installation.
    verifyInstallation();

    stopEvent = createStopEvent();
    if (stopEvent == nullptr) {
        // The loader refuses the module, so the presence mark goes now; left
        // open it would claim a module that is not loaded. The runtime's DLL
        // start-up still runs the detach handling after a refused attach:
        // the handle is cleared so that detach finds nothing to close again.
        if (presenceMutex != nullptr)
            CloseHandle(presenceMutex);
        presenceMutex = nullptr;
        return FALSE;
    }

    if (!GetModuleHandleExA(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
            reinterpret_cast<LPCSTR>(&watchdogThread), &watchdogModuleReference))
        return TRUE;
    const uintptr_t thread = startWatchdogThread(watchdogThread);
    if (thread == 0) {
        // The module is loaded, only without its watchdog. The reference
        // meant for the thread stays taken: giving it back would be a call
        // into the loader from inside its notification, which the platform's
        // DLL rules forbid. The module then stays mapped until the process
        // ends.
        return TRUE;
    }
    // The thread runs on its own; the module keeps no handle of it.
    CloseHandle(reinterpret_cast<HANDLE>(thread));
    return TRUE;
}

static void detachModule()
{
    if (presenceMutex != nullptr)
        CloseHandle(presenceMutex);
    if (stopEvent != nullptr)
        CloseHandle(stopEvent);
}

// The loader lock is held here: nothing below waits for another thread.
extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD reason, LPVOID)
{
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        return attachModule();
    case DLL_PROCESS_DETACH:
        detachModule();
        return TRUE;
    default:
        return TRUE;
    }
}
