// How vordhaven-check reads its command line and how it was started. Free
// of <windows.h>; used by the platform layer too, so it needs nothing else.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

enum class OutputForm { table, json, manifest };

struct Options {
    OutputForm form;
    bool help;
    bool version;
    std::string folder;
    // Empty: standard output.
    std::string outputFile;
};

// The arguments after the program's name. False on a usage error, with the
// reason in error.
bool parseArguments(const std::vector<std::string>& arguments, Options& options, std::string& error);

extern const char usageText[];

// Exit statuses besides those of exitStatus.
constexpr int usageErrorStatus = 2;
constexpr int outputFailedStatus = 3;

// Windows PowerShell 5.1 passes a quoted path that ends in a backslash, such
// as "C:\Game\", so that the program reads C:\Game" instead: the quote
// becomes the backslash again. No Windows name holds a quote.
std::string withoutShellQuote(const std::string& argument);

// How the console program was started. Double-clicked in Explorer, it is
// alone on a console of its own and has no arguments: the player is better
// served by the window, in their language, when it lies beside. A prompt or
// a script shares its console or gives arguments, a launcher gives pipes or
// a console without a window: they keep the table and its exit status.
struct ConsoleStart {
    size_t argumentCount;
    bool consoleOfItsOwn;
    bool windowProgramBeside;
};

bool handsOverToWindow(const ConsoleStart& start);
