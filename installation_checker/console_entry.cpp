// vordhaven-check.com (vordhaven-check on Linux): the console program.
// Explorer hides extensions, so a player double-clicks it as often as the
// windowed vordhaven-check.exe; started so, it hands over to the window.
#include "command_line.h"
#include "dll_search.h"
#include "platform.h"
#include "report.h"

#include <string>

int main(int argc, char** argv)
{
    loadDllsFromSystemFolderOnly();
    const std::string window = windowProgramBeside();
    const ConsoleStart start = {programArguments(argc, argv).size(), onConsoleOfItsOwn(), !window.empty()};
    int status = 0;
    if (handsOverToWindow(start) && runWindowProgram(window, &status))
        return status;
    return runCommandLine(argc, argv);
}
