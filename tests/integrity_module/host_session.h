// Runs module_host in a folder and watches it from this process: every
// message box the host shows is read and answered with OK.
#pragma once

#include "module_host.h"
#include "test_folders.h"

#include <string>
#include <vector>

struct ShownBox {
    std::string caption;
    std::string text;
};

// How a box looked, read from the box itself while it was shown.
struct BoxLook {
    bool owned = false;             // it has an owner window
    std::string buttons;            // the texts of its visible buttons, each followed by ';'
    bool icon = false;              // it shows an icon
    int disabledHostWindows = 0;    // the host's other visible top-level windows that are disabled
};

struct HostRun {
    bool ended = false;            // false: it did not start, or was still running at the deadline and was killed
    unsigned long exitCode = 0;
    std::vector<ShownBox> boxes;
    std::vector<BoxLook> looks;        // one for each box
    std::vector<std::string> report;   // the host's report lines
    std::vector<std::string> opened;   // files the recording build tried to open
    unsigned long msFromLastBoxToEnd = 0;
};

struct HostOptions {
    bool underDebugger = false;
    unsigned long deadlineMs = 60000;
};

// A file next to the test program.
std::string binFile(const char* name);

// A fresh folder under the temporary folder with a copy in it of the
// installation the module was built to accept; removeFolder ends it. "" when
// the folder or the copy could not be made.
std::string newInstallationCopy();

HostRun runHost(const std::string& folder, const std::string& arguments, HostOptions options = HostOptions());

// Starts a host without watching it; the caller ends it with finishHost.
void* startHost(const std::string& folder, const std::string& arguments);

// Waits up to waitMs for a started host to end and closes its handle. A host
// still running then is killed, so no test leaves one behind; false then.
bool finishHost(void* process, unsigned long waitMs);

std::vector<std::string> readLines(const std::string& path);
