// vordhaven-check: lists every installation file that Vordhaven.dll would
// refuse, not only the first one, with its digest beside the expected one.
#include "check.h"
#include "command_line.h"
#include "platform.h"
#include "report.h"
#include "report_text.h"
#include "texts.h"

#include <string>

namespace {

// A window of its own closes with the program; keep the table open for
// reading. The other forms are read by programs.
int finish(int status, const Options& options)
{
    if (options.form == OutputForm::table)
        pauseOnOwnConsole(inLanguage(pressEnterText, germanUserInterface() ? Language::german : Language::english));
    return status;
}

void reportUnreadFiles(const FileResult results[installManifestSize])
{
    for (int i = 0; i < installManifestSize; ++i) {
        const FileState state = results[i].state;
        if (state != FileState::ok && state != FileState::differs)
            writeStandardError(std::string("vordhaven-check: ") + installManifest[i].fileName + ": " + fileStateText(state) + "\n");
    }
}

// A report that did not reach its reader is a failure of its own: a cut
// manifest must not look like a finished one.
int writeReport(const std::string& text, bool textLines, int status, const Options& options)
{
    std::string reason;
    if (!writeOutput(options.outputFile, text, textLines, reason)) {
        const std::string where = options.outputFile.empty() ? "the output" : options.outputFile;
        writeStandardError("vordhaven-check: " + where + " could not be written: " + reason + "\n");
        return finish(outputFailedStatus, options);
    }
    return finish(status, options);
}

}

int runCommandLine(int argc, char** argv)
{
    Options options;
    std::string error;
    if (!parseArguments(programArguments(argc, argv), options, error)) {
        writeStandardError("vordhaven-check: " + error + "\n" + usageText);
        return finish(usageErrorStatus, options);
    }
    if (options.help)
        return writeReport(usageText, true, 0, options);
    if (options.version)
        return writeReport(versionLine(Language::english) + "\n", true, 0, options);
    const std::string folder = absoluteFolder(options.folder);
    if (!isFolder(folder)) {
        writeStandardError("vordhaven-check: " + options.folder + " is not a folder\n");
        return finish(usageErrorStatus, options);
    }

    static FileResult results[installManifestSize];
    checkInstallation(folder, processorCount(), results);

    const int status = exitStatus(options.form, results);
    if (options.form == OutputForm::manifest) {
        reportUnreadFiles(results);
        return writeReport(manifestText(results), false, status, options);
    }
    if (options.form == OutputForm::json)
        return writeReport(jsonReport(folder, results), true, status, options);
    return writeReport(tableReport(folder, results), true, status, options);
}
