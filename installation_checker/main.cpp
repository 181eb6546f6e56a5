// vordhaven-check: lists every installation file that Vordhaven.dll would
// refuse, not only the first one, with its digest beside the expected one.
#include "check.h"
#include "command_line.h"
#include "platform.h"
#include "report.h"

#include <cstdio>
#include <string>

namespace {

// A window of its own closes with the program; keep it open for reading.
int finish(int status)
{
    // The prompt is flushed by hand because it has to be visible before getchar starts to wait.
    if (ownsConsoleWindow()) {
        fputs("\nPress Enter to close this window.\n", stdout);
        fflush(stdout);
        // Reads up to Enter, however much was typed before it. End of input ends the wait too, so
        // a closed input cannot hold the program here.
        for (int c = getchar(); c != '\n' && c != EOF; c = getchar()) {
        }
    }
    return status;
}

// Goes to standard error, so that standard output carries the manifest alone. A file that differs
// is passed over: a manifest records what is there and does not judge it.
void reportUnreadFiles(const FileResult results[installManifestSize])
{
    for (int i = 0; i < installManifestSize; ++i) {
        const FileState state = results[i].state;
        if (state != FileState::ok && state != FileState::differs)
            fprintf(stderr, "vordhaven-check: %s: %s\n", installManifest[i].fileName, fileStateText(state));
    }
}

}

// Status 2 means that no check ran, for bad arguments or a path that is no folder; after a check
// exitStatus decides between 0 and 1. Each return passes through finish, so that even an error
// message can be read.
int runCommandLine(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!parseArguments(argc, argv, options, error)) {
        fprintf(stderr, "vordhaven-check: %s\n%s", error.c_str(), usageText);
        return finish(2);
    }
    if (options.help) {
        fputs(usageText, stdout);
        return finish(0);
    }
    if (inspectPath(options.folder).kind != PathKind::folder) {
        fprintf(stderr, "vordhaven-check: %s is not a folder\n", options.folder.c_str());
        return finish(2);
    }

    static FileResult results[installManifestSize];
    checkInstallation(options.folder, processorCount(), results);

    const std::string folder = absoluteFolder(options.folder);
    if (options.form == OutputForm::manifest) {
        useBinaryStandardOutput();
        fputs(manifestText(results).c_str(), stdout);
        reportUnreadFiles(results);
    } else if (options.form == OutputForm::json) {
        fputs(jsonReport(systemTextToUtf8(folder), results).c_str(), stdout);
    } else {
        fputs(tableReport(folder, results).c_str(), stdout);
    }
    fflush(stdout);
    return finish(exitStatus(options.form, results));
}
