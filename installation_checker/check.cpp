#include "check.h"

#include "platform.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

FileResult withState(FileState state)
{
    FileResult result = {};
    result.state = state;
    return result;
}

struct Job {
    int index;
    FILE* stream;
    unsigned long long size;
    bool copy;  // the file's copy in the VirtualStore, not the file
};

FileState stateOfUnopened(PathKind kind)
{
    switch (kind) {
    case PathKind::missing:
        return FileState::missing;
    case PathKind::folder:
    case PathKind::other:
        return FileState::notAFile;
    default:
        return FileState::unreadable;
    }
}

// What opening a file found, before any of it is read; a job for a file to
// be read.
FileState openedState(const OpenedFile& file)
{
    if (file.kind != PathKind::regularFile)
        return stateOfUnopened(file.kind);
    if (file.size > largestDigestedSize) {
        fclose(file.stream);
        return FileState::tooLarge;
    }
    return FileState::ok;
}

// Opens every file and every copy in the VirtualStore first and settles
// those that need no reading; the others become jobs that hold their open
// stream.
std::vector<Job> openFiles(const std::string& folder, FileResult results[installManifestSize])
{
    std::vector<Job> jobs;
    for (int i = 0; i < installManifestSize; ++i) {
        const std::string path = installFilePath(folder, installManifest[i].fileName);
        const OpenedFile file = openForDigest(path);
        results[i] = withState(openedState(file));
        if (file.kind == PathKind::regularFile)
            results[i].size = file.size;
        if (results[i].state == FileState::ok)
            jobs.push_back({i, file.stream, file.size, false});

        results[i].copy = virtualStoreCopyOf(path);
        if (results[i].copy.empty())
            continue;
        const OpenedFile copy = openForDigest(results[i].copy);
        // Gone since it was found: the game reads the file again.
        if (copy.kind == PathKind::missing) {
            results[i].copy.clear();
            continue;
        }
        results[i].copyState = openedState(copy);
        if (results[i].copyState == FileState::ok)
            jobs.push_back({i, copy.stream, copy.size, true});
    }
    return jobs;
}

// One file's reading, as the window hears of it.
struct FileProgress {
    const CheckProgress* progress;
    int index;
    unsigned long long told;
};

void tellBytesRead(void* context, unsigned long long bytes)
{
    FileProgress* file = static_cast<FileProgress*>(context);
    file->told += bytes;
    file->progress->bytesRead(file->progress->context, file->index, bytes);
}

// As the module checks one file, with buffer (digestBufferSize bytes) as the
// stream's buffer. Closes the stream.
FileResult checkFile(FILE* stream, const uint32_t expected[4], char* buffer, const DigestProgress* progress)
{
    const FileDigest file = digestOpenFile(stream, buffer, progress);
    fclose(stream);
    FileResult result = withState(FileState::unreadable);
    result.size = file.size;
    if (file.outcome == FileDigestOutcome::tooLarge)
        result.state = FileState::tooLarge;
    else if (file.outcome == FileDigestOutcome::digest) {
        std::copy(file.words, file.words + 4, result.digest);
        result.state = sameDigest(file.words, expected) ? FileState::ok : FileState::differs;
    }
    return result;
}

// A file and its copy may be read on two threads at once: each writes only
// its own fields of the result.
void keepResult(const Job& job, const FileResult& read, FileResult& result)
{
    if (job.copy) {
        result.copyState = read.state;
        return;
    }
    result.state = read.state;
    std::copy(read.digest, read.digest + 4, result.digest);
    result.size = read.size;
}

void runJobs(const std::vector<Job>& jobs, std::atomic<size_t>& next, FileResult results[installManifestSize],
             const CheckProgress* progress)
{
    std::vector<char> buffer(digestBufferSize);
    for (size_t j = next++; j < jobs.size(); j = next++) {
        const Job& job = jobs[j];
        const uint32_t* expected = installManifest[job.index].expectedWords;
        if (progress == nullptr) {
            keepResult(job, checkFile(job.stream, expected, buffer.data(), nullptr), results[job.index]);
            continue;
        }
        progress->fileStarted(progress->context, job.index, job.size);
        FileProgress file = {progress, job.index, 0};
        const DigestProgress reads = {&file, tellBytesRead};
        keepResult(job, checkFile(job.stream, expected, buffer.data(), &reads), results[job.index]);
        // The tail below a step, and what a failed or shortened read left
        // untold, so that the bar still ends at the total.
        if (file.told < job.size)
            progress->bytesRead(progress->context, job.index, job.size - file.told);
        progress->fileDone(progress->context, job.index);
    }
}

}

bool wasDigested(const FileResult& result)
{
    return result.state == FileState::ok || result.state == FileState::differs;
}

bool copyNeedsAttention(const FileResult& result)
{
    return !result.copy.empty() && result.copyState != FileState::ok;
}

FileState gameState(const FileResult& result)
{
    return copyNeedsAttention(result) ? result.copyState : result.state;
}

void checkInstallation(const std::string& folder, int workerCount, FileResult results[installManifestSize],
                       const CheckProgress* progress)
{
    fillMd5Constants();
    std::vector<Job> jobs = openFiles(folder, results);
    // Largest first: the longest digest starts at once, the small files fill
    // the other workers' time around it.
    std::stable_sort(jobs.begin(), jobs.end(), [](const Job& x, const Job& y) { return x.size > y.size; });
    if (progress != nullptr) {
        unsigned long long total = 0;
        for (const Job& job : jobs)
            total += job.size;
        progress->started(progress->context, total);
    }

    std::atomic<size_t> next{0};
    const int helpers = std::min(std::max(workerCount, 1), static_cast<int>(jobs.size())) - 1;
    std::vector<std::thread> threads;
    for (int t = 0; t < helpers; ++t)
        threads.emplace_back(runJobs, std::cref(jobs), std::ref(next), results, progress);
    runJobs(jobs, next, results, progress);
    for (std::thread& thread : threads)
        thread.join();
}

int processorCount()
{
    const unsigned count = std::thread::hardware_concurrency();
    return count == 0 ? 1 : static_cast<int>(count);
}

CheckSummary summarize(const FileResult results[installManifestSize])
{
    CheckSummary summary = {};
    for (int i = 0; i < installManifestSize; ++i)
        ++summary.count[static_cast<int>(gameState(results[i]))];
    return summary;
}
