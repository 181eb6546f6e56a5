// vordhaven-check.exe: the windowed program a player double-clicks. Given an
// option, or started with its output redirected (a launcher's pipe, a file),
// it is the console program instead and writes to the handles it was given.
#include "command_line.h"
#include "dll_search.h"
#include "platform.h"
#include "wide_text.h"
#include "window.h"

#include <windows.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A pipe, a file or a device such as NUL: a script or a launcher takes the
// output. A console handed down to it (a prompt's start) has no reader but
// the player, who gets the window, as from Explorer, which hands down none.
bool outputRedirected()
{
    HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE)
        return false;
    const DWORD type = GetFileType(output);
    DWORD mode = 0;
    return type == FILE_TYPE_PIPE || type == FILE_TYPE_DISK || (type == FILE_TYPE_CHAR && !GetConsoleMode(output, &mode));
}

// Anything but one folder (dropped on the program, or given by a shortcut)
// is for the command line.
bool wantsCommandLine(const std::vector<std::string>& arguments)
{
    if (arguments.size() > 1)
        return true;
    return arguments.size() == 1 && (arguments[0].compare(0, 1, "-") == 0 || arguments[0] == "/?");
}

// Typed at a prompt with an option, without redirection: the output goes to
// the prompt's console. The prompt does not wait for a windowed program, so
// it may show its next prompt first; the console program does not have that.
void useParentConsole()
{
    if (!AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    if (console == INVALID_HANDLE_VALUE)
        return;
    SetStdHandle(STD_OUTPUT_HANDLE, console);
    SetStdHandle(STD_ERROR_HANDLE, console);
}

// A file dropped on the program, or named by a shortcut, stands for the
// folder that holds it; a folder, or a path that names nothing, is checked
// as given.
std::string folderToCheck(const std::string& argument)
{
    const DWORD attributes = GetFileAttributesW(wideFromUtf8(argument).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return argument;
    const size_t slash = argument.find_last_of("\\/");
    if (slash == std::string::npos)
        return argument.size() > 2 && argument[1] == ':' ? argument.substr(0, 2) : ".";
    // The root keeps its backslash: "C:" alone is the current folder there.
    const bool root = slash == 0 || (slash == 2 && argument[1] == ':');
    return argument.substr(0, root ? slash + 1 : slash);
}

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    loadDllsFromSystemFolderOnly();
    const std::vector<std::string> arguments = programArguments(__argc, __argv);
    if (outputRedirected())
        return runCommandLine(__argc, __argv);
    if (wantsCommandLine(arguments)) {
        useParentConsole();
        return runCommandLine(__argc, __argv);
    }
    return runCheckerWindow(arguments.empty() ? "." : folderToCheck(arguments[0]));
}
