// Stands in for the game: loads a build of the integrity module the way a
// scenario asks and writes what it sees, line by line, to a report file.
//   module_host REPORT DLL load [RELEASE-EVENT]
//   module_host REPORT DLL load-pc24
//   module_host REPORT DLL cycles COUNT
//   module_host REPORT DLL exit
//   module_host REPORT DLL notify
//   module_host REPORT DLL tamper PROBE-DLL TIMEOUT-MS
//   module_host REPORT DLL preloaded PROBE-DLL
//   module_host REPORT DLL window
// Its own exit code is 3; the module ends it with 0.
#include "module_host.h"
#include "presence_mutex.h"

#include <windows.h>
#include <tlhelp32.h>

#include <float.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* reportPath;

void report(const char* format, ...)
{
    char line[256];
    va_list arguments;
    va_start(arguments, format);
    vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    HANDLE file = CreateFileA(reportPath, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
        OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return;
    DWORD written = 0;
    WriteFile(file, line, static_cast<DWORD>(strlen(line)), &written, nullptr);
    WriteFile(file, "\n", 1, &written, nullptr);
    CloseHandle(file);
}

int threadCount()
{
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    THREADENTRY32 entry;
    entry.dwSize = sizeof entry;
    int count = 0;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == GetCurrentProcessId())
            ++count;
    }
    CloseHandle(snapshot);
    return count;
}

unsigned long handleCount()
{
    using Query = BOOL(WINAPI*)(HANDLE, PDWORD);
    const auto query = reinterpret_cast<Query>(
        reinterpret_cast<void*>(GetProcAddress(GetModuleHandleA("kernel32.dll"), "GetProcessHandleCount")));
    DWORD count = 0;
    if (query != nullptr)
        query(GetCurrentProcess(), &count);
    return count;
}

const char* baseName(const char* path)
{
    const char* name = path;
    for (const char* p = path; *p != '\0'; ++p) {
        if (*p == '\\' || *p == '/')
            name = p + 1;
    }
    return name;
}

int loadScenario(const char* dll, const char* releaseEvent)
{
    const int threadsBefore = threadCount();
    HMODULE module = LoadLibraryA(dll);
    const DWORD error = GetLastError();
    report("loaded %d error %lu threads %d mutex %d", module != nullptr ? 1 : 0,
        module != nullptr ? 0ul : static_cast<unsigned long>(error), threadCount() - threadsBefore,
        mutexPresent() ? 1 : 0);
    if (releaseEvent != nullptr) {
        HANDLE release = OpenEventA(SYNCHRONIZE, FALSE, releaseEvent);
        if (release != nullptr) {
            WaitForSingleObject(release, 60000);
            CloseHandle(release);
        }
    }
    return hostExitCode;
}

struct LowPrecisionLoad {
    const char* dll;
    HMODULE module;
    DWORD error;
};

// A game thread that created a 3D device may run with the x87 unit at 24-bit
// precision; the module is loaded from such a thread.
DWORD WINAPI loadAtLowPrecision(LPVOID parameter)
{
    LowPrecisionLoad& load = *static_cast<LowPrecisionLoad*>(parameter);
    _controlfp(_PC_24, _MCW_PC);
    load.module = LoadLibraryA(load.dll);
    load.error = GetLastError();
    return 0;
}

int lowPrecisionScenario(const char* dll)
{
    const int threadsBefore = threadCount();
    LowPrecisionLoad load = {dll, nullptr, 0};
    HANDLE thread = CreateThread(nullptr, 0, loadAtLowPrecision, &load, 0, nullptr);
    if (thread == nullptr) {
        report("no thread %lu", static_cast<unsigned long>(GetLastError()));
        return hostExitCode;
    }
    WaitForSingleObject(thread, 120000);
    CloseHandle(thread);
    report("loaded %d error %lu threads %d mutex %d", load.module != nullptr ? 1 : 0,
        load.module != nullptr ? 0ul : static_cast<unsigned long>(load.error), threadCount() - threadsBefore,
        mutexPresent() ? 1 : 0);
    return hostExitCode;
}

// The module has been loaded once before the counts are taken, so what it
// keeps for the whole process, and what the system libraries it pulls in
// keep, are part of the baseline.
int cyclesScenario(const char* dll, int cycles)
{
    HMODULE module = LoadLibraryA(dll);
    if (module == nullptr) {
        report("first load failed %lu", static_cast<unsigned long>(GetLastError()));
        return hostExitCode;
    }
    FreeLibrary(module);
    Sleep(300);
    const unsigned long handlesBefore = handleCount();
    const int threadsBefore = threadCount();
    int failures = 0;
    for (int i = 0; i < cycles; ++i) {
        module = LoadLibraryA(dll);
        if (module == nullptr) {
            ++failures;
            continue;
        }
        Sleep(i % 3 == 0 ? 15 : 0);
        FreeLibrary(module);
    }
    // Time for watchdogs that are leaving to be gone, and for one left
    // waiting in an unloaded module (a faulty detach) to wake and crash.
    Sleep(2500);
    report("cycles %d failures %d handles %ld threads %d mapped %d", cycles, failures,
        static_cast<long>(handleCount()) - static_cast<long>(handlesBefore), threadCount() - threadsBefore,
        GetModuleHandleA(baseName(dll)) != nullptr ? 1 : 0);
    return hostExitCode;
}

int exitScenario(const char* dll)
{
    HMODULE module = LoadLibraryA(dll);
    report("loaded %d", module != nullptr ? 1 : 0);
    // The watchdog is now waiting between two passes when the process ends.
    Sleep(400);
    return 7;
}

DWORD WINAPI idleThread(LPVOID)
{
    return 0;
}

int notifyScenario(const char* dll)
{
    HMODULE module = LoadLibraryA(dll);
    if (module == nullptr) {
        report("load failed");
        return hostExitCode;
    }
    Sleep(100);
    const unsigned long handlesBefore = handleCount();
    const int threadsBefore = threadCount();

    // Thread attach and detach notifications reach the module from these.
    for (int i = 0; i < 16; ++i) {
        HANDLE thread = CreateThread(nullptr, 0, idleThread, nullptr, 0, nullptr);
        WaitForSingleObject(thread, 10000);
        CloseHandle(thread);
    }

    // The module's entry point, called directly with the thread reasons and
    // with a reason the loader never sends.
    const auto base = reinterpret_cast<const BYTE*>(module);
    const auto dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
    const auto nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
    using Entry = BOOL(WINAPI*)(HINSTANCE, DWORD, LPVOID);
    const auto entry = reinterpret_cast<Entry>(
        reinterpret_cast<void*>(const_cast<BYTE*>(base) + nt->OptionalHeader.AddressOfEntryPoint));
    const DWORD reasons[] = {DLL_THREAD_ATTACH, DLL_THREAD_DETACH, 77};
    char results[16] = {};
    for (int i = 0; i < 3; ++i)
        results[i] = entry(module, reasons[i], nullptr) == TRUE ? 'T' : 'F';

    Sleep(100);
    report("results %s handles %ld threads %d mutex %d", results,
        static_cast<long>(handleCount()) - static_cast<long>(handlesBefore), threadCount() - threadsBefore,
        mutexPresent() ? 1 : 0);
    return hostExitCode;
}

int tamperScenario(const char* dll, const char* probe, int timeoutMs)
{
    HMODULE module = LoadLibraryA(dll);
    report("loaded %d", module != nullptr ? 1 : 0);
    Sleep(4 * timeoutMs);
    report("absent-ok");
    const DWORD start = GetTickCount();
    report("probe %d", LoadLibraryA(probe) != nullptr ? 1 : 0);
    while (GetTickCount() - start < static_cast<DWORD>(20 * timeoutMs)) {
        Sleep(25);
        report("waited %lu", static_cast<unsigned long>(GetTickCount() - start));
    }
    report("survived");
    return hostExitCode;
}

// A module listed as a tampering one is in the process before the load.
int preloadedScenario(const char* dll, const char* probe)
{
    report("probe %d", LoadLibraryA(probe) != nullptr ? 1 : 0);
    HMODULE module = LoadLibraryA(dll);
    report("loaded %d", module != nullptr ? 1 : 0);
    return hostExitCode;
}

// Like a game, the loading thread has a window of its own, which a
// task-modal message box disables while it is shown.
int windowScenario(const char* dll)
{
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = "ModuleHostWindow";
    RegisterClassA(&windowClass);
    HWND window = CreateWindowExA(0, windowClass.lpszClassName, "module host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
        200, 100, nullptr, nullptr, windowClass.hInstance, nullptr);
    report("window %d", window != nullptr ? 1 : 0);
    HMODULE module = LoadLibraryA(dll);
    report("loaded %d", module != nullptr ? 1 : 0);
    return hostExitCode;
}

}

int main(int argc, char** argv)
{
    if (argc < 4)
        return 2;
    reportPath = argv[1];
    const char* dll = argv[2];
    const char* scenario = argv[3];
    if (strcmp(scenario, "load-pc24") == 0)
        return lowPrecisionScenario(dll);
    if (strcmp(scenario, "load") == 0)
        return loadScenario(dll, argc > 4 ? argv[4] : nullptr);
    if (strcmp(scenario, "cycles") == 0 && argc > 4)
        return cyclesScenario(dll, atoi(argv[4]));
    if (strcmp(scenario, "exit") == 0)
        return exitScenario(dll);
    if (strcmp(scenario, "notify") == 0)
        return notifyScenario(dll);
    if (strcmp(scenario, "preloaded") == 0 && argc > 4)
        return preloadedScenario(dll, argv[4]);
    if (strcmp(scenario, "window") == 0)
        return windowScenario(dll);
    if (strcmp(scenario, "tamper") == 0 && argc > 5)
        return tamperScenario(dll, argv[4], atoi(argv[5]));
    return 2;
}
