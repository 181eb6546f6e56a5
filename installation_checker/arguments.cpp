/*
 * Reads the command line in one pass, left to right, and stops at the first usage error. The small
 * functions after the parser repair a quoted path and decide whether the window takes over.
 */
#include "arguments.h"

const char usageText[] =
    "usage: vordhaven-check [--json | --manifest] [--output FILE] [GAME_FOLDER]\n"
    "       vordhaven-check --version\n"
    "Checks the 32 files that Vordhaven.dll verifies in GAME_FOLDER (default: the\n"
    "current folder) and lists every file that is missing or differs.\n"
    "  --json      the result as one JSON document\n"
    "  --manifest  the folder's digests as md5sum lines, for -DVORDHAVEN_MANIFEST\n"
    "  --output FILE  write to FILE (UTF-8) instead of the standard output\n"
    "  --version   the release and the installation this build accepts\n"
    "Exit status: 0 all files ok, 1 a file is not ok, 2 usage error, 3 the output\n"
    "could not be written (a full disk, a closed pipe).\n";

bool parseArguments(const std::vector<std::string>& arguments, Options& options, std::string& error)
{
    // Set before any check can fail: runCommandLine still reads options.form after a usage error.
    options = {OutputForm::table, false, false, ".", ""};
    bool folderGiven = false;
    bool formGiven = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument == "--help" || argument == "-h" || argument == "/?") {
            // The loop goes on, so a later unknown option still makes the call fail.
            options.help = true;
        } else if (argument == "--version") {
            options.version = true;
        } else if (argument == "--output") {
            // An empty name is refused because an empty outputFile means standard output; the test
            // for a second --output relies on that too.
            if (i + 1 == arguments.size() || arguments[i + 1].empty()) {
                error = "--output needs a file name";
                return false;
            }
            if (!options.outputFile.empty()) {
                error = "only one --output can be given";
                return false;
            }
            // Takes the next argument as it stands and skips it: "--output --json" writes to a
            // file named --json.
            options.outputFile = arguments[++i];
        } else if (argument == "--json" || argument == "--manifest") {
            // Giving the same form twice is refused as well.
            if (formGiven) {
                error = "--json and --manifest cannot be combined";
                return false;
            }
            formGiven = true;
            options.form = argument == "--json" ? OutputForm::json : OutputForm::manifest;
        } else if (argument.size() > 1 && argument[0] == '-') {
            error = "unknown option " + argument;
            return false;
        } else if (folderGiven) {
            error = "only one game folder can be checked at a time";
            return false;
        } else {
            // A lone "-" and an empty argument also arrive here and count as the folder.
            options.folder = argument;
            folderGiven = true;
        }
    }
    return true;
}

std::string withoutShellQuote(const std::string& argument)
{
    // A quote on its own stays as it is, since no path precedes it.
    if (argument.size() < 2 || argument.back() != '"')
        return argument;
    return argument.substr(0, argument.size() - 1) + "\\";
}

bool handsOverToWindow(const ConsoleStart& start)
{
    return start.argumentCount == 0 && start.consoleOfItsOwn && start.windowProgramBeside;
}
