// The installation check of vordhaven-check: every file of the module's
// manifest, digested as the module digests it, several files at once.
// Free of <windows.h>; the few platform calls are in platform.h.
#pragma once

#include <cstdint>
#include <string>

#include "file_digest.h"
#include "install_manifest.h"

enum class FileState { ok, missing, differs, notAFile, tooLarge, unreadable };
constexpr int fileStateCount = 6;

struct FileResult {
    FileState state;
    // The file's digest as chaining words A, B, C, D; meaningful for ok and
    // differs only.
    uint32_t digest[4];
    // Bytes, for a file that was opened (ok, differs, too large).
    unsigned long long size;
    // The file's copy in the user's VirtualStore, which a game under Program
    // Files reads instead of the file when it is not run as administrator:
    // its path ("" where there is none) and what digesting it found.
    std::string copy;
    FileState copyState;
};

struct CheckSummary {
    int count[fileStateCount];
};

// The file was read whole (ok or differs), so its digest is known.
bool wasDigested(const FileResult& result);

// A copy that differs or cannot be read is what the game gets instead of
// the file; one that matches gives it the same bytes and needs nothing.
bool copyNeedsAttention(const FileResult& result);

// The state that counts: the copy's where it needs attention, the file's
// otherwise. Every summary, report and exit status goes by it.
FileState gameState(const FileResult& result);

// What a window shows while the files are digested. The calls come from the
// worker threads; total is the bytes of every file to be read. A file's
// bytes are told as they are read, at least every digestProgressStep, and
// add up to the size it was started with, also when its reading failed.
struct CheckProgress {
    void* context;
    void (*started)(void* context, unsigned long long total);
    void (*fileStarted)(void* context, int index, unsigned long long size);
    void (*bytesRead)(void* context, int index, unsigned long long bytes);
    void (*fileDone)(void* context, int index);
};

// Checks every file of installManifest in folder, and every copy of one in
// the VirtualStore, on up to workerCount threads, the largest files first.
// results[i] belongs to installManifest[i].
void checkInstallation(const std::string& folder, int workerCount, FileResult results[installManifestSize],
                       const CheckProgress* progress = nullptr);

// The number of cores, at least 1.
int processorCount();

CheckSummary summarize(const FileResult results[installManifestSize]);
