// The installation check of vordhaven-check: every file of the module's
// manifest, digested as the module digests it, several files at once.
// Free of <windows.h>; the few platform calls are in platform.h.
#pragma once

#include <cstdint>
#include <string>

#include "verification.h"

enum class FileState { ok, missing, differs, notAFile, tooLarge, unreadable };
constexpr int fileStateCount = 6;

struct FileResult {
    FileState state;
    // The file's digest as chaining words A, B, C, D; meaningful for ok and
    // differs only.
    uint32_t digest[4];
};

struct CheckSummary {
    int count[fileStateCount];
};

const char* fileStateText(FileState state);

// The 32 hex digits md5sum prints for a digest given as chaining words.
std::string hexDigest(const uint32_t words[4]);

// Checks every file of installManifest in folder, on up to workerCount
// threads, the largest files first. results[i] belongs to installManifest[i].
void checkInstallation(const std::string& folder, int workerCount, FileResult results[installManifestSize]);

// The number of cores, at least 1.
int processorCount();

CheckSummary summarize(const FileResult results[installManifestSize]);
