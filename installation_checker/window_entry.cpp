// vordhaven-check.exe: the windowed program a player double-clicks. Given an
// option, or started with its output redirected (a launcher's pipe, a file),
// it is the console program instead and writes to the handles it was given.
#include "command_line.h"
#include "window.h"

#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <cstdlib>

namespace {

// A pipe or a file: someone reads what the program writes. A console or
// NUL handed down to it is no reader, and the player gets the window.
bool outputRedirected()
{
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = GetFileType(output);
    return type == FILE_TYPE_PIPE || type == FILE_TYPE_DISK;
}

// Anything but one folder (dropped on the program, or given by a shortcut)
// is for the command line.
bool wantsCommandLine(int argc, wchar_t** argv)
{
    if (argc > 2)
        return true;
    return argc == 2 && (argv[1][0] == L'-' || wcscmp(argv[1], L"/?") == 0);
}

// Typed at a prompt with an option, without redirection: the output goes to
// the prompt's console. The prompt does not wait for a windowed program, so
// it may show its next prompt first; the console program does not have that.
void useParentConsole()
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    freopen("CONOUT$", "w", stdout);
    freopen("CONOUT$", "w", stderr);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (argv == nullptr)
        return 2;
    if (outputRedirected() || wantsCommandLine(argc, argv)) {
        if (!outputRedirected())
            useParentConsole();
        LocalFree(argv);
        return runCommandLine(__argc, __argv);
    }
    std::wstring folder = L".";
    if (argc == 2)
        folder = argv[1];
    LocalFree(argv);
    return runCheckerWindow(folder);
}
