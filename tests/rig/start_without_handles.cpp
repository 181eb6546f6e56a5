// Starts a program as Explorer does: without standard handles, so that it
// cannot take a handle of the caller's for a script's output. Used by the
// screenshot tool, which starts programs from a shell.
// Usage: start_without_handles PROGRAM [ARGUMENTS...]; ends once it started.
#include "process_start.h"

#include <windows.h>

int main()
{
    // The command line after this program's own name, quoted or not.
    const wchar_t* line = GetCommandLineW();
    const bool quoted = *line == L'"';
    for (++line; *line != L'\0' && (quoted ? *line != L'"' : *line != L' '); ++line) {
    }
    if (quoted && *line == L'"')
        ++line;
    while (*line == L' ')
        ++line;
    if (*line == L'\0')
        return 2;
    PROCESS_INFORMATION process;
    if (!startProcess(line, L"", 0, nullptr, &process))
        return 3;
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
