// Runs module_host in a folder and watches it from this process: every
// message box the host shows is read and answered with OK.
#pragma once

#include <string>
#include <vector>

struct ShownBox {
    std::string caption;
    std::string text;
};

struct HostRun {
    bool ended = false;            // false: it was still running at the deadline and was killed
    unsigned long exitCode = 0;
    std::vector<ShownBox> boxes;
    std::vector<std::string> report;   // the host's report lines
    std::vector<std::string> opened;   // files the recording build tried to open
    unsigned long msFromLastBoxToEnd = 0;
};

struct HostOptions {
    bool underDebugger = false;
    unsigned long deadlineMs = 60000;
};

std::string binFolder();
std::string binFile(const char* name);

// A fresh folder under the temporary folder, and a copy in it of the
// installation the module was built to accept.
std::string newFolder();
std::string newInstallationCopy();
void removeFolder(const std::string& folder);

HostRun runHost(const std::string& folder, const std::string& arguments, HostOptions options = HostOptions());

// Starts a host without watching it; the caller ends it with finishHost.
void* startHost(const std::string& folder, const std::string& arguments);

// Waits up to waitMs for a started host to end and closes its handle. A host
// still running then is killed, so no test leaves one behind; false then.
bool finishHost(void* process, unsigned long waitMs);

std::vector<std::string> readLines(const std::string& path);
